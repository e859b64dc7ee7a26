// The studio with 20 dressed characters and 30 placed objects, built from the shipped layouts and
// art through the studio's own classes: one frame is the scene's update (figures idling and
// blinking, the selection frame following, panels laid out) and its draw through the batching
// renderer, at a tiny screen so the software rasteriser's fill time stays out of the figure.
// Counters: draw calls per frame. A second benchmark drags the selected character for a frame and
// counts the heap allocations the drag itself makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <set>

#include "GlTestContext.h"
#include "TempDir.h"
#include "app/AssetLoader.h"
#include "app/FrameComponents.h"
#include "app/Popup.h"
#include "character/ColorVariationManager.h"
#include "data/BackgroundData.h"
#include "data/PartsData.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/DrawContext.h"
#include "platform/scene/PointerInput.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Widgets.h"
#include "save/SaveData.h"
#include "save/SaveSettings.h"
#include "studio/Entity.h"
#include "studio/ObjectManipulation.h"
#include "studio/Studio.h"
#include "studio/StudioComponents.h"

namespace {
// Counts from every thread. Relaxed order is enough because only the total matters and no other
// data is published through it.
std::atomic<long> gAllocations{0};
}  // namespace

// Replaces the global operator new for the whole program, so allocations made by the engine and
// libraries through it count as well; direct malloc calls do not. The default array form forwards
// here. A request for 0 bytes becomes 1, because malloc(0) may return null while new must return a
// valid pointer or throw.
void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both the plain and the sized delete
// must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace pelloria {
namespace {

constexpr int kCharacters = 20;
constexpr int kObjects = 30;
constexpr glm::ivec2 kScreen{192, 108};

// One game step without drawing. Time is set first because the later calls read its deltas, tweens
// run between Update and LateUpdate, and destroyed elements are flushed last, after everything
// else has run.
void Frame() {
    Time::BeginFrame(1.0f / 60.0f);
    PointerInput::Instance().BeginFrame();
    auto& sm = SceneManager::Instance();
    sm.Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
    TweenManager::Instance().Tick(Time::DeltaTime(), Time::UnscaledDeltaTime());
    sm.LateUpdate(Time::DeltaTime());
    sm.FlushDestroyed();
}

// Member order matters: the context is made first and destroyed last, so it outlives the renderer,
// and the temporary folder outlives the preferences and save opened in it.
struct StudioScene {
    GlTestContext context{kScreen.x, kScreen.y};
    test::TempDir dir;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<SaveData> save;
    Studio* studio = nullptr;

    StudioScene() {
        Log::SetMinimumLevel(LogLevel::Error);
        renderer = Renderer::Create();
        // Component types are registered before any tree is built, since the templates name their
        // components by strings such as "Canvas".
        RegisterSceneComponents();
        RegisterUiComponents();
        RegisterFrameComponents();
        RegisterStudioComponents();
        std::string error;
        if (!AssetCatalog::Instance().Load(PELLORIA_ASSET_DIR, error)) Log::Error(error);
        bool loaded = false;
        AssetLoader::Instance()->Initialize([&] { loaded = true; });
        // Loading reports its end through the callback, so frames are run until the flag is set.
        // The cap of 100,000 frames keeps a load that never finishes from hanging the benchmark.
        for (int i = 0; i < 100000 && !loaded; ++i) Frame();
        // All templates are added before the tree below is built, because its children refer to
        // them by name. One that fails to parse is left out.
        for (const auto& f : std::filesystem::directory_iterator(std::string(PELLORIA_ASSET_DIR) + "/templates"))
            if (auto data = ParseTemplate(f.path().stem().string(), f.path().string(), error))
                Templates::Instance().Add(std::move(*data));
        auto settings = SaveSettings::Load(&error);
        prefs = Preferences::Open(dir.Path());
        save = std::make_unique<SaveData>(*prefs, dir.Path(), *settings);
        save->Load();
        auto tree = Templates::Build(nlohmann::json::parse(
            R"({"name":"popupCanvas","rect":{"anchor":[0.5,0.5],"size":[1920,1080]},"components":[{"type":"Canvas"}],
                "children":[{"template":"Studio"},{"template":"ScreenShotOrShare"},{"template":"MessageBoxYesNo"}]})"),
            "bench.json");
        Element& root = SceneManager::Instance().ActiveScene().AddRoot(std::move(tree));
        // Finishing comes after the tree has joined the active scene, and before the popup manager
        // and the studio are used.
        Templates::Finish(root);
        PopupManager::Instance()->Initialize();
        studio = Studio::Instance();
        studio->Open(false);
        // Twenty different dressed characters, standing apart across the stage.
        Random::Seed(1);
        // Each character starts its walk through the parts table 7 rows further on and wraps
        // round: character 2 begins at row 14 modulo the table size. The first part met of each
        // sub type is worn, later ones are skipped, and Deco is left out.
        for (int i = 0; i < kCharacters; ++i) {
            SaveData::Character record;
            record.slotId = i;
            std::set<PartsSubType> worn;
            for (int k = 0; k < PartsData::Size(); ++k) {
                const PartsData& p = PartsData::At((k + i * 7) % PartsData::Size());
                if (p.PartsSubType() == PartsSubType::Deco || !worn.insert(p.PartsSubType()).second) continue;
                record.partIds.push_back(p.TypeId());
            }
            Entity* e = studio->AddCharacter(record);
            // Two rows of ten: character 13 stands at x = -800 + 3 * 160 = -320, y = -250.
            if (e) e->GetElement().anchoredPosition = {-800.0f + static_cast<float>(i % 10) * 160.0f, i < 10 ? 150.0f : -250.0f};
        }
        int placed = 0;
        for (const BackgroundData& row : BackgroundData::All()) {
            if (row.BackgroundType() == BackgroundType::BackgroundImage || placed == kObjects) continue;
            Entity* e = studio->background->AddObject(row.TypeId());
            if (e) e->GetElement().anchoredPosition = {-900.0f + static_cast<float>(placed % 10) * 190.0f, -400.0f + static_cast<float>(placed / 10) * 300.0f};
            // Counts rows tried, even when AddObject gives null, so a failed object leaves its
            // place empty. Places run ten to a row: number 12 is at x = -900 + 2 * 190 = -520, y =
            // -400 + 300 = -100.
            ++placed;
        }
        // Touching the first character selects it, so the selection frame is part of the measured
        // frames and the drag has a selected target.
        if (!studio->placedCharacters.empty()) studio->OnEntityTouched(*studio->placedCharacters.front());
        // Pages decoded and uploaded, texts drawn: the frames after the first few.
        for (int i = 0; i < 30; ++i) {
            Frame();
            Draw();
        }
    }

    int Draw() {
        DrawContext::DrawLayers(*renderer, kScreen, glm::vec4(0, 0, 0, 1));
        return renderer->DrawCalls();
    }
};

// Built on first use and shared by both benchmarks, so the long set-up runs once even when the
// library calls a benchmark function several times. Changes made by one run stay for the next.
StudioScene& TheScene() {
    static StudioScene scene;
    return scene;
}

void FrameOfTheStudio(benchmark::State& state) {
    StudioScene& s = TheScene();
    int drawCalls = 0;
    for (auto _ : state) {
        Frame();
        drawCalls = s.Draw();
    }
    // The value from the last frame, not an average. The two counts below come from the scene
    // itself, so they show what was really placed.
    state.counters["draw_calls"] = drawCalls;
    state.counters["characters"] = static_cast<double>(s.studio->placedCharacters.size());
    state.counters["objects"] = static_cast<double>(s.studio->background->entities.size());
}
BENCHMARK(FrameOfTheStudio)->Unit(benchmark::kMicrosecond);

// The drag of a selected character, one pointer move a frame: what the drag handler itself costs.
void DragOfACharacter(benchmark::State& state) {
    StudioScene& s = TheScene();
    Entity* dragged = s.studio->placedCharacters.front();
    auto* drag = dragged->GetElement().Find<DragHandler>();
    PointerEvent e;
    e.position = dragged->GetElement().WorldPosition();
    // The press and the start of the drag are sent once, before timing, so the loop measures moves
    // alone.
    drag->OnPointerDown(e);
    drag->OnBeginDrag(e);
    long allocations = 0;
    float t = 0;
    for (auto _ : state) {
        t += 1.0f;
        // Moves the pointer back and forth: in the first twenty steps, t from 1 to 9 adds 9, 10 to
        // 19 takes off 10, and 20 adds 1, which brings it back to the start.
        e.position.x += (static_cast<int>(t) % 20 < 10) ? 1.0f : -1.0f;
        const long before = gAllocations.load();
        drag->OnDrag(e);
        // Only the handler call lies between the two readings. Each pass overwrites the result, so
        // the counter shows the last drag, after any first-time allocations of earlier ones.
        allocations = gAllocations.load() - before;
    }
    drag->OnEndDrag(e);
    state.counters["allocations_per_drag"] = static_cast<double>(allocations);
}
BENCHMARK(DragOfACharacter)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace pelloria
BENCHMARK_MAIN();
