// pelloria-bake: turns the vector art under art/ into the atlases and the character skeleton under
// assets/, or draws a preview of the baked character.
#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>
#include <optional>
#include <sstream>

#include "Atlas.h"
#include "Bake.h"
#include "Preview.h"
#include "SvgRenderer.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;
using namespace pelloria;

namespace {
// Accepts the text only if the number uses all of it: "12" parses, while "12x", " 12" and an empty
// string give none. std::from_chars ignores the locale, so the decimal separator is always a
// point.
template <typename T>
std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Bakes the game's vector art into atlases and the character skeleton."};
    std::string assetDir = PELLORIA_ASSET_DIR;
    // The default art folder sits beside the built-in asset folder; passing --assets does not move
    // it.
    std::string artDir = (fs::path(PELLORIA_ASSET_DIR).parent_path() / "art").generic_string();
    std::string only;
    std::string preview;
    std::string parts, frames, expression, contact, view, wardrobe;
    baker::PreviewOptions options;
    app.add_option("--art", artDir, "folder of the art sources");
    app.add_option("--assets", assetDir, "asset folder to write into (and to read the preview from)");
    app.add_option("--only", only, "bake only this atlas folder, or \"character\"");
    std::string except;
    app.add_option("--except", except, "bake everything but this atlas folder");
    app.add_option("--preview", preview, "draw the baked character into this PNG instead of baking");
    app.add_option("--parts", parts, "preview: comma-separated part ids to wear");
    app.add_option("--frames", frames, "preview: comma-separated ANIMATION:TIME frames drawn side by side (\"setup\" for the setup pose)");
    app.add_option("--expression", expression, "preview: attachment shown in the expression slot");
    app.add_option("--skin", options.skinColor, "preview: skin colour RRGGBB");
    app.add_option("--hair", options.hairColorA, "preview: hair colour A RRGGBB");
    app.add_option("--hair2", options.hairColorB, "preview: hair colour B RRGGBB");
    app.add_option("--zoom", options.zoom, "preview: pixels per rig pixel");
    app.add_option("--view", view, "preview: LEFT,BOTTOM,RIGHT,TOP of the rig to draw (skeleton space, y up), e.g. -150,680,150,960 for the face");
    app.add_option("--contact-sheet", contact, "draw every region of the baked atlas NAME on labelled sheets OUT.png (give --preview OUT)");
    app.add_option("--wardrobe-sheets", wardrobe,
                   "draw every part worn by the figure, one sheet a sub-type, and every pose and expression: STEM_NN_SubType.png, STEM_poses.png, STEM_expressions.png");
    bool pack = false;
    std::string figures;
    app.add_option("--figures", figures, "folder of the figures drawn by pelloria-cast --figures, for drawings that name them (href=\"figure:NAME\")");
    app.add_flag("--pack", pack, "pack the pages of the atlases already baked (all, or --only NAME) without baking the drawings again");
    // On a parse error or --help this macro returns from main with CLI11's exit code, so nothing
    // below runs.
    CLI11_PARSE(app, argc, argv);

    // Must come before any mode that renders drawings, because the renderer looks the folder up at
    // that moment.
    baker::SetFigureFolder(figures);
    // The modes are tested in a fixed order and the first match wins: pack, wardrobe sheets,
    // contact sheet, preview, then baking. Exit code 1 means the work failed, 2 that an option
    // value was unusable.
    if (pack) {
        bool ok = true;
        for (const auto& entry : fs::directory_iterator(fs::path(assetDir) / "atlases")) {
            if (entry.path().extension() != ".json") continue;
            const std::string stem = entry.path().stem().string();
            // stem() removes only the last extension, so "icons.sd.json" gives "icons.sd"; --only
            // icons therefore selects both that file and "icons.json".
            if (!only.empty() && stem != only && stem != only + ".sd") continue;
            // The call stands left of && so that the remaining atlases are still packed after one
            // fails.
            ok = baker::PackBakedAtlas(entry.path().parent_path().string(), stem) && ok;
        }
        return ok ? 0 : 1;
    }

    // Only the options bound directly to `options` (skin, hair colours and zoom) have an effect
    // here; the part, frame, expression and view strings are transferred further down, for the
    // preview alone.
    if (!wardrobe.empty()) return baker::RenderWardrobeSheets(assetDir, options, wardrobe) ? 0 : 1;

    if (!contact.empty()) {
        if (preview.empty()) {
            Log::Error("--contact-sheet needs --preview OUT (the sheet is OUT.png, OUT_2.png, ...)");
            return 2;
        }
        std::string stem = preview;
        // The sheet writer adds its own endings, so "out.png" is cut to "out". The size test keeps
        // a bare ".png" from becoming an empty stem.
        if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".png") == 0) stem.resize(stem.size() - 4);
        return baker::RenderContactSheets(fs::path(assetDir) / "atlases" / (contact + ".json"), stem) ? 0 : 1;
    }

    if (!preview.empty()) {
        std::stringstream ps(parts);
        for (std::string item; std::getline(ps, item, ',');) {
            // Stray commas are harmless: "3,,7" wears parts 3 and 7.
            if (item.empty()) continue;
            auto id = ParseNumber<int>(item);
            if (!id) {
                Log::Error("--parts: \"" + item + "\" is not a part id");
                return 2;
            }
            options.parts.push_back(*id);
        }
        options.expression = expression;
        if (!view.empty()) {
            std::stringstream vs(view);
            std::size_t i = 0;
            // i counts the numbers stored so far. A bad item breaks out before the increment, so
            // both "0,0,x,9" and "0,0,5" end with i below 4 and are refused by the check after the
            // loop.
            for (std::string item; std::getline(vs, item, ',') && i < 4; ++i) {
                auto n = ParseNumber<double>(item);
                if (!n) break;
                options.view[i] = *n;
            }
            // The order check keeps the view's width and height positive: -150,680,150,960 passes
            // as a view 300 wide and 280 high.
            if (i != 4 || options.view[2] <= options.view[0] || options.view[3] <= options.view[1]) {
                Log::Error("--view needs LEFT,BOTTOM,RIGHT,TOP with LEFT < RIGHT and BOTTOM < TOP");
                return 2;
            }
        }
        if (!frames.empty()) {
            // The default list already holds one setup-pose frame, which would otherwise be drawn
            // ahead of the requested ones.
            options.frames.clear();
            std::stringstream fs2(frames);
            for (std::string item; std::getline(fs2, item, ',');) {
                baker::PreviewFrame f;
                // The last colon separates the time, so an animation name may itself contain
                // colons. Without one, substr takes the whole item and the time stays 0:
                // "walk:0.5" is walk at 0.5 seconds, "walk" is its start.
                const auto colon = item.rfind(':');
                f.animation = item.substr(0, colon);
                // PreviewFrame marks the setup pose with an empty animation name, so the word is
                // translated here.
                if (f.animation == "setup") f.animation.clear();
                if (colon != std::string::npos) {
                    auto t = ParseNumber<double>(item.substr(colon + 1));
                    if (!t) {
                        Log::Error("--frames: \"" + item + "\" needs ANIMATION:SECONDS");
                        return 2;
                    }
                    f.time = *t;
                }
                options.frames.push_back(f);
            }
        }
        return baker::RenderPreview(assetDir, options, preview) ? 0 : 1;
    }
    bool ok = false;
    // --except matters only in a full bake; once --only is given it is not consulted. "character"
    // is a reserved value because its art lies outside the atlases folder and its bake also writes
    // to the skeleton folder.
    if (only.empty()) ok = baker::BakeAll(artDir, assetDir, except);
    else if (only == "character") ok = baker::BakeCharacter(fs::path(artDir) / "character", fs::path(assetDir) / "atlases", fs::path(assetDir) / "skeleton");
    else ok = baker::BakeAtlasFolder(fs::path(artDir) / "atlases" / only, fs::path(assetDir) / "atlases");
    if (!ok) Log::Error("baking failed");
    return ok ? 0 : 1;
}
