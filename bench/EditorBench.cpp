// The dressing room's editor, headless at 1280 x 720 on the game's rig, tables and layouts: opening
// it on a new character, switching to the sub-category with the most parts, and one part change,
// each through to the next drawn frame. Reports the main thread's CPU time (our code and the
// driver's submission; the rasteriser's threads are not counted) and the frame's draw calls.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>

#include "GlTestContext.h"
#include "TempDir.h"
#include "app/FrameComponents.h"
#include "app/MessageBox.h"
#include "app/Popup.h"
#include "character/ColorVariationManager.h"
#include "character/Parts.h"
#include "data/PartsData.h"
#include "data/Tables.h"
#include "editor/CategoryButtons.h"
#include "editor/CharacterEditor.h"
#include "editor/EditorComponents.h"
#include "editor/PartsItemSelector.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/i18n/Localization.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/DrawContext.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "save/SaveData.h"
#include "save/SaveSettings.h"

namespace {
using namespace pelloria;

// Each benchmark builds its own Room, calls Open once and then Frame for every step it draws. Open
// fills process-wide singletons (catalog, fonts, scene, templates) and the destructor empties the
// scene, templates and fonts again, so the next benchmark can build a new Room. Member order
// matters: members are destroyed from the bottom up, so the renderer goes while the GL context
// still exists, and the save goes before the preferences it was built on, which go before their
// folder.
struct Room {
    GlTestContext gl{1280, 720};
    test::TempDir dir;
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<SaveData> save;
    std::unique_ptr<Renderer> renderer;
    std::string error;

    // Returns false at the first step that fails, with the reason left in error for the caller to
    // pass to SkipWithError. The steps build on one another: assets and tables first, then
    // component types and templates, then the save, and last the scene made from them.
    bool Open() {
        if (!gl.Ok()) return Fail(gl.Error());
        if (!AssetCatalog::Instance().Load(PELLORIA_ASSET_DIR, error)) return false;
        (void)Localization::Instance().LoadAll(std::string(PELLORIA_ASSET_DIR) + "/locale");
        Fonts::Load(PELLORIA_ASSET_DIR);
        Log::StartCapture();
        // The file name without its extension picks the table, so PartsData.csv loads as
        // PartsData. Directory order is unspecified, so the tables may arrive in any order, and a
        // file that cannot be read is passed over.
        for (const auto& entry : std::filesystem::directory_iterator(std::string(PELLORIA_ASSET_DIR) + "/tables"))
            if (auto text = ReadTextFile(entry.path().string())) LoadTableByName(entry.path().stem().string(), *text);
        ColorVariationManager::Instance().Initialize();
        Log::StopCapture();
        // The JSON further down names its components by strings such as "Camera" and "Canvas", so
        // the types are registered before the first Add.
        RegisterSceneComponents();
        RegisterUiComponents();
        RegisterFrameComponents();
        RegisterEditorComponents();
        for (const CatalogEntry* e : AssetCatalog::Instance().WithLabel("ui")) AssetCatalog::Instance().LoadEntry(*e);
        for (const CatalogEntry* e : AssetCatalog::Instance().WithLabel("templates")) AssetCatalog::Instance().LoadEntry(*e);
        auto settings = SaveSettings::Load(&error);
        if (!settings) return false;
        prefs = Preferences::Open(dir.Path());
        // The store lives in this Room's temporary folder, which keeps the benchmark's save apart
        // from a player's.
        save = std::make_unique<SaveData>(*prefs, dir.Path(), *settings);
        save->Load();
        renderer = Renderer::Create();
        // The camera finds what it draws by name: "popupWorld" here must match the root that the
        // next call adds.
        Add(R"({"name":"popupCamera","position":[0,0],"components":[
            {"type":"Camera","z":-9.35,"clear":true,"renderRoots":["popupWorld"]},{"type":"RenderTextureCamera"}]})");
        Add(R"({"name":"popupWorld","position":[0,0],"children":[
            {"name":"editorCharacter","active":false,"position":[0,-4.75],"scale":[0.0094,0.0094]}]})");
        Add(R"({"name":"popupCanvas","rect":{"anchor":[0.5,0.5],"size":[1920,1080]},"components":[{"type":"Canvas"}],
            "children":[{"template":"CharacterEditor"},{"template":"MessageBoxYesNo"},{"template":"MessageBox"}]})");
        PopupManager::Instance()->Initialize();
        // The benchmarks dereference CharacterEditor::Instance() without a test of their own and
        // rely on this check.
        return CharacterEditor::Instance() != nullptr || Fail("no editor in the layouts");
    }
    // The result is always false, so a caller can store the reason and leave in one return, also
    // behind an || as in Open.
    bool Fail(const std::string& why) {
        error = why;
        return false;
    }
    // Malformed JSON makes parse throw. Finish comes after AddRoot, when the tree already hangs in
    // the active scene.
    static void Add(const char* json) {
        Element& e = SceneManager::Instance().ActiveScene().AddRoot(Templates::Build(nlohmann::json::parse(json), "bench"));
        Templates::Finish(e);
    }
    // One frame of the loop, drawn and finished, so the next one starts clean.
    int Frame() {
        // The step is a fixed 1/60 s, not measured time, so animations advance equally per frame
        // however slow the machine is.
        Time::BeginFrame(1.0f / 60.0f);
        SceneManager::Instance().Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
        TweenManager::Instance().Tick(Time::DeltaTime(), Time::UnscaledDeltaTime());
        SceneManager::Instance().LateUpdate(Time::DeltaTime());
        DrawContext::DrawLayers(*renderer, {1280, 720}, {0.96f, 0.93f, 0.96f, 1});
        // Flushing here charges the work to the frame that caused it, and the draw calls are read
        // only afterwards.
        renderer->Flush();
        return renderer->DrawCalls();
    }
    // This body runs before any member is destroyed, so elements and fonts are released while the
    // renderer and GL context are alive. It also runs when Open gave up early.
    ~Room() {
        SceneManager::Instance().Clear();
        Templates::Instance().Clear();
        Fonts::Shutdown();
    }
};

// The sub-type with the most parts in the table, and the main category it belongs to.
std::pair<int, int> LargestSubCategory() {
    std::map<PartsSubType, int> counts;
    for (const PartsData& p : PartsData::All()) ++counts[p.PartsSubType()];
    std::pair<int, int> best{0, 0};
    // Starting below zero lets even a sub-type without parts become the first best. The strict
    // comparison keeps the earlier one on a tie: counts of 12, 30, 30 choose the second.
    int most = -1;
    for (int main = 0; main < PartsSubTypes::kMainTypeCount; ++main) {
        const auto subs = PartsSubTypes::SubTypes[static_cast<std::size_t>(main)];
        for (std::size_t i = 0; i < subs.size(); ++i)
            if (counts[subs[i]] > most) {
                most = counts[subs[i]];
                // The second value is the position within the main category's list, not the
                // PartsSubType value, because the caller uses it as an index into subButtons.
                best = {main, static_cast<int>(i)};
            }
    }
    return best;
}

void BM_OpenEditor(benchmark::State& state) {
    Room room;
    if (!room.Open()) return state.SkipWithError(room.error.c_str());
    CharacterEditor& editor = *CharacterEditor::Instance();
    int drawCalls = 0;
    for (auto _ : state) {
        editor.Open(0, nullptr, 0);
        drawCalls = room.Frame();
        // Closing the editor and drawing the closed state are needed so that the next pass opens
        // it afresh, but they are not part of the figure. The closing frame's draw calls are
        // dropped, so the counter shows the open editor.
        state.PauseTiming();
        editor.Close();
        room.Frame();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = drawCalls;
}
BENCHMARK(BM_OpenEditor)->Unit(benchmark::kMillisecond);

void BM_SwitchToLargestSubCategory(benchmark::State& state) {
    Room room;
    if (!room.Open()) return state.SkipWithError(room.error.c_str());
    CharacterEditor& editor = *CharacterEditor::Instance();
    editor.Open(0, nullptr, 0);
    PartsItemSelector& selector = *editor.itemSelector;
    // Looked up before the loop, so the scan over the parts table is not timed.
    const auto [main, sub] = LargestSubCategory();
    int drawCalls = 0;
    for (auto _ : state) {
        // Going back to the Face category, with a frame to settle it, gives every timed pass the
        // same starting point.
        state.PauseTiming();
        selector.MainButton(PartsMainType::Face)->Select();
        room.Frame();
        state.ResumeTiming();
        // The main category is chosen first because the sub button's index counts within it.
        selector.MainButton(static_cast<PartsMainType>(main))->Select();
        selector.subButtons[static_cast<std::size_t>(sub)]->Select();
        drawCalls = room.Frame();
    }
    state.counters["draw_calls"] = drawCalls;
    // The last pass ends on the largest sub-category, so this is the number of slots listed there.
    state.counters["slots"] = static_cast<double>(selector.ListedSlots().size());
}
BENCHMARK(BM_SwitchToLargestSubCategory)->Unit(benchmark::kMillisecond);

void BM_ChangeOnePart(benchmark::State& state) {
    Room room;
    if (!room.Open()) return state.SkipWithError(room.error.c_str());
    CharacterEditor& editor = *CharacterEditor::Instance();
    editor.Open(0, nullptr, 0);
    PartsItemSelector& selector = *editor.itemSelector;
    selector.SelectParts(108001);
    room.Frame();
    bool other = false;
    int drawCalls = 0;
    for (auto _ : state) {
        selector.ChangePartsItem(other ? 108002 : 108001, 0);
        // Flipping the flag makes the passes apply 108001, 108002, 108001 and so on, so
        // consecutive passes never ask for the same part.
        other = !other;
        drawCalls = room.Frame();
    }
    state.counters["draw_calls"] = drawCalls;
}
BENCHMARK(BM_ChangeOnePart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
