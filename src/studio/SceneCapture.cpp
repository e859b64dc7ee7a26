/*
 * Draws an element's subtree off screen and reads the pixels back as an image. Both captures find
 * a renderer, create a target and go through DrawInto; one fills the target, the other first
 * paints the bands and then draws into a centred area. DrawInto changes the live element's scale
 * for the length of the draw, so nothing else should read or change that scale meanwhile. A failed
 * step gives no image.
 */
#include "studio/SceneCapture.h"

#include <algorithm>
#include <memory>

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Application.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/DrawContext.h"
#include "platform/scene/Element.h"
#include "studio/SceneRules.h"

namespace pelloria {

namespace {

// A renderer created here belongs to the caller's `own`, which must outlive the returned pointer.
// The application's renderer is only borrowed.
Renderer* FindRenderer(std::unique_ptr<Renderer>& own) {
    if (Renderer* r = Application::Instance().GetRenderer()) return r;
    // Tools and tests without a window still have GL: a renderer of their own for the capture.
    own = Renderer::Create();
    return own.get();
}

// Draws the subtree into `target`'s viewport `area` (pixels from the top-left).
bool DrawInto(Renderer& renderer, RenderTarget& target, PixelRect area, Element& root, float keepWidth) {
    // Drawn at the picture's scale: the element is scaled up for the draw and put back after.
    const glm::vec3 savedScale = root.localScale;
    const Rect local = root.LocalRect();
    if (local.width <= 0 || local.height <= 0) return false;
    // Picture height over the element's drawn height: 1080 pixels for an element 540 high at scale
    // 1 gives 2. The absolute value keeps a flipped element from turning the factor negative.
    const float k = static_cast<float>(area.height) / (local.height * std::fabs(savedScale.y));
    root.localScale = savedScale * k;
    const glm::mat3 m = root.LocalMatrix();
    // All four corners go through the matrix, so the bounds hold for a mirrored or turned element
    // too, where a corner's minimum and maximum may swap.
    glm::vec2 lo{1e30f}, hi{-1e30f};
    for (glm::vec2 p : {local.Min(), local.Max(), glm::vec2(local.x, local.y + local.height), glm::vec2(local.x + local.width, local.y)}) {
        const glm::vec2 w = glm::vec2(m * glm::vec3(p, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    // Trimmed equally from both sides: keeping 0.5 of a width of 1000 cuts 250 from each.
    const float cut = (hi.x - lo.x) * (1.0f - keepWidth) / 2.0f;
    PassDesc pass;
    pass.target = &target;
    pass.viewport = area;
    pass.projection = OrthoProjection(lo.x + cut, hi.x - cut, lo.y, hi.y);
    renderer.BeginPass(pass);
    DrawContext ctx(renderer, pass.projection);
    ctx.DrawTree(root);
    renderer.EndPass();
    root.localScale = savedScale;
    return true;
}

}  // namespace

std::optional<Image> CaptureElement(Element& root, glm::ivec2 size, float keepWidth) {
    std::unique_ptr<Renderer> own;
    Renderer* renderer = FindRenderer(own);
    if (!renderer) {
        Log::Error("Studio: no renderer to draw the picture with");
        return std::nullopt;
    }
    auto target = RenderTarget::Create(size.x, size.y);
    if (!target) return std::nullopt;
    // The lower clamp leaves the projection some width even when the caller asks for 0.
    if (!DrawInto(*renderer, *target, PixelRect{0, 0, size.x, size.y}, root, std::clamp(keepWidth, 0.01f, 1.0f)))
        return std::nullopt;
    return target->ReadPixels();
}

std::optional<Image> CaptureElementFitted(Element& root, glm::ivec2 size, Rgba8 band) {
    std::unique_ptr<Renderer> own;
    Renderer* renderer = FindRenderer(own);
    if (!renderer) {
        Log::Error("Studio: no renderer to draw the picture with");
        return std::nullopt;
    }
    auto target = RenderTarget::Create(size.x, size.y);
    if (!target) return std::nullopt;
    const Rect local = root.LocalRect();
    // Absolute scales, because the fit needs lengths and a mirrored element has a negative x
    // scale.
    const glm::vec4 fit = scene::ThumbnailFit({local.width * std::fabs(root.localScale.x), local.height * std::fabs(root.localScale.y)},
                                              glm::vec2(size));
    PassDesc clear;
    clear.target = target.get();
    clear.clearColor = glm::vec4(band.r, band.g, band.b, band.a) / 255.0f;
    // This empty pass paints the whole target in the band colour; the pass in DrawInto covers only
    // the fitted area.
    renderer->BeginPass(clear);
    renderer->EndPass();
    // Viewport rows count from the top; the fit's from the bottom.
    const PixelRect area{static_cast<int>(std::lround(fit.x)),
                         static_cast<int>(std::lround(size.y - fit.y - fit.w)),
                         static_cast<int>(std::lround(fit.z)), static_cast<int>(std::lround(fit.w))};
    if (!DrawInto(*renderer, *target, area, root, 1.0f)) return std::nullopt;
    return target->ReadPixels();
}

}  // namespace pelloria
