// One frame of an interface screen: the main scene's popup layer with a question box open,
// updated and drawn headless at 1280 x 720. Reports CPU time per frame and draw calls.
#include <benchmark/benchmark.h>

#include "GlTestContext.h"
#include "app/FrameComponents.h"
#include "app/MessageBox.h"
#include "app/Popup.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Time.h"
#include "platform/i18n/Localization.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/DrawContext.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace {
using namespace pelloria;

// Sets up the interface without tables, save or editor, then times whole frames only. The GL
// context is declared before the renderer and therefore outlives it, and each failed check returns
// before the loop starts.
void BM_InterfaceFrame(benchmark::State& state) {
    GlTestContext gl(1280, 720);
    if (!gl.Ok()) {
        state.SkipWithError(gl.Error().c_str());
        return;
    }
    std::string error;
    if (!AssetCatalog::Instance().Load(PELLORIA_ASSET_DIR, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    (void)Localization::Instance().LoadAll(std::string(PELLORIA_ASSET_DIR) + "/locale");
    Fonts::Load(PELLORIA_ASSET_DIR);
    RegisterSceneComponents();
    RegisterUiComponents();
    RegisterFrameComponents();
    // Loaded before the layer is built, since its children refer to their templates by name.
    for (const CatalogEntry* e : AssetCatalog::Instance().WithLabel("ui")) AssetCatalog::Instance().LoadEntry(*e);
    for (const CatalogEntry* e : AssetCatalog::Instance().WithLabel("templates")) AssetCatalog::Instance().LoadEntry(*e);
    auto renderer = Renderer::Create();
    Element& layer = SceneManager::Instance().ActiveScene().AddRoot(Templates::Build(nlohmann::json::parse(R"({
        "name":"popupCanvas","rect":{"anchor":[0.5,0.5],"size":[1920,1080]},"components":[{"type":"Canvas"}],
        "children":[{"template":"MessageBoxYesNo"},{"template":"MessageBox"},{"template":"Loading"}]})"), "bench"));
    Templates::Finish(layer);
    // Runs once the boxes are in the scene, and before the question is opened.
    PopupManager::Instance()->Initialize();
    // Opened once outside the loop, so the cost of opening is left out and the timed frames show a
    // box that stays up.
    MessageBoxYesNo::Instance()->Open("Put on the starry cloak for 120 cookies?", nullptr, nullptr);
    int drawCalls = 0;
    for (auto _ : state) {
        // The same frame order as the editor benchmark's: update, tweens, late update, draw,
        // flush. Late update therefore sees the values the tweens have just set.
        Time::BeginFrame(1.0f / 60.0f);
        SceneManager::Instance().Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
        TweenManager::Instance().Tick(Time::DeltaTime(), Time::UnscaledDeltaTime());
        SceneManager::Instance().LateUpdate(Time::DeltaTime());
        DrawContext::DrawLayers(*renderer, {1280, 720}, {0.96f, 0.93f, 0.96f, 1});
        renderer->Flush();
        drawCalls = renderer->DrawCalls();
    }
    state.counters["draw_calls"] = drawCalls;
    // The scene and fonts are singletons that outlive this function, so they are emptied by hand
    // while the local renderer and GL context still exist.
    SceneManager::Instance().Clear();
    Fonts::Shutdown();
}
// Process CPU time adds up all threads, so the software rasteriser's workers count here, unlike in
// the editor benchmark, which reports the main thread alone.
BENCHMARK(BM_InterfaceFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
