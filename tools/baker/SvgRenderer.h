#pragma once
// Renders one SVG file with librsvg and cairo into a straight-alpha RGBA image.
#include <optional>
#include <string>

#include "Image.h"

namespace pelloria::baker {

struct SvgRender {
    // The document's viewBox in its own units (for character art: rig pixels).
    double viewX = 0;
    double viewY = 0;
    double viewWidth = 0;
    double viewHeight = 0;
    // The viewBox drawn at the requested scale: ceil(viewWidth * scale) by ceil(viewHeight * scale).
    Image image;
};

// Pictures drawn by a program (the cast's figures, drawn from the rig by pelloria-cast) are named in
// a drawing as <image href="figure:NAME" .../> and read from FOLDER/NAME.png when the drawing is
// rendered, so the drawing stays text and the figures are never stored beside it. Empty: none (a
// figure then draws nothing, with a warning).
void SetFigureFolder(const std::string& folder);

// Renders the whole viewBox at `scale` pixels per unit. A file without a viewBox uses its width and
// height. Errors (missing file, parse error, no size) are logged with the file name and give none.
std::optional<SvgRender> RenderSvgFile(const std::string& path, double scale);
std::optional<SvgRender> RenderSvgText(const std::string& text, double scale, const std::string& nameForErrors);

// Renders the drawing's visible content scaled to fit a box of boxWidth x boxHeight pixels less
// `padding` on every side, centred (icons drawn in place on the full rig canvas become equal tiles).
std::optional<SvgRender> RenderSvgFileFitted(const std::string& path, int boxWidth, int boxHeight, int padding);

}  // namespace pelloria::baker
