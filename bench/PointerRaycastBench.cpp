// Raycasts of one frame against a scene shaped like the game's main screen: figures in a world
// group drawn by a camera, an interface canvas with a list of item slots, and a popup canvas of
// closed popups kept across scenes. A frame is N raycasts (presses, releases, script look-ups)
// and one look-up of the layers for drawing; no GL is involved. The second argument 1 marks the
// trees changed before every look-up, so each one walks the scenes again: that is what every
// raycast cost before the layers were kept for the frame.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Time.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/PointerInput.h"
#include "platform/scene/RenderLayer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"

namespace {
using namespace pelloria;

constexpr glm::vec2 kScreen{1920, 1080};

Element& Box(Element& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    Element& e = parent.CreateChild(name);
    e.anchoredPosition = position;
    e.sizeDelta = size;
    return e;
}

void BuildMainScreen() {
    auto& sm = SceneManager::Instance();
    sm.Clear();
    Element& camera = sm.ActiveScene().CreateRoot("MainCamera");
    camera.usesRect = false;
    camera.AddComponent<Camera>().renderRoots = {"World/figures"};
    Element& world = sm.ActiveScene().CreateRoot("World");
    world.usesRect = false;
    Element& figures = world.CreateChild("figures");
    figures.usesRect = false;
    for (int f = 0; f < 10; ++f) {
        Element& figure = figures.CreateChild("figure" + std::to_string(f));
        figure.usesRect = false;
        for (int p = 0; p < 20; ++p) figure.CreateChild("part" + std::to_string(p)).usesRect = false;
    }
    Element& main = sm.ActiveScene().CreateRoot("MainCanvas");
    main.AddComponent<Canvas>();
    Element& list = Box(main, "list", {0, 0}, {1600, 900});
    for (int s = 0; s < 60; ++s) {
        Element& slot = Box(list, "slot" + std::to_string(s), {(s % 10) * 150.0f - 700, 400 - (s / 10) * 150.0f}, {140, 140});
        slot.AddComponent<TouchArea>();
        for (int c = 0; c < 5; ++c) Box(slot, "piece" + std::to_string(c), {0, 0}, {100, 100});
    }
    Element& popups = sm.ActiveScene().CreateRoot("PopupCanvas");
    popups.AddComponent<Canvas>().sortingOrder = 10;
    for (int p = 0; p < 12; ++p) {
        Element& popup = Box(popups, "popup" + std::to_string(p), {0, 0}, {1200, 800});
        popup.AddComponent<TouchArea>();
        for (int c = 0; c < 40; ++c) Box(popup, "child" + std::to_string(c), {0, 0}, {100, 100});
        popup.SetActive(false);
    }
    sm.KeepAcrossScenes(popups);
    (void)CollectLayers(kScreen);  // lays the canvases out over the screen
}

void BM_RaycastsPerFrame(benchmark::State& state) {
    const int raycasts = static_cast<int>(state.range(0));
    const bool walkEveryTime = state.range(1) != 0;
    BuildMainScreen();
    auto& input = PointerInput::Instance();
    input.SetScreenSize(kScreen);
    const glm::vec2 onASlot = kScreen * 0.5f + glm::vec2(-550, 250);
    if (!input.Raycast(onASlot)) {
        state.SkipWithError("the point misses the slots");
        return;
    }
    for (auto _ : state) {
        Time::BeginFrame(1.0f / 60.0f);
        for (int i = 0; i < raycasts; ++i) {
            if (walkEveryTime) SceneManager::NoteTreeChanged();
            benchmark::DoNotOptimize(input.Raycast(onASlot));
        }
        if (walkEveryTime) SceneManager::NoteTreeChanged();
        benchmark::DoNotOptimize(CollectLayers(kScreen));
    }
    SceneManager::Instance().Clear();
}
BENCHMARK(BM_RaycastsPerFrame)
    ->ArgsProduct({{1, 4, 16}, {0, 1}})
    ->ArgNames({"raycasts", "walkEveryTime"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
