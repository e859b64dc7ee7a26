// The gacha on the game's tables: building the pools for a new player, and a ten-draw committed
// to a real save store (parts, charge and history in one change, flushed).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TempDir.h"
#include "character/ColorVariationManager.h"
#include "data/Tables.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/Preferences.h"
#include "save/SaveData.h"
#include "save/SaveSettings.h"
#include "shop/GachaManager.h"

namespace pelloria {
namespace {

// The lambda fills a function-local static, so the tables are read once per process, whichever
// benchmark asks first. A failure is kept too: later calls return the same false without reading
// again.
bool LoadTables() {
    static const bool ok = [] {
        Log::SetMinimumLevel(LogLevel::Error);
        for (const auto& entry : std::filesystem::directory_iterator(std::string(PELLORIA_ASSET_DIR) + "/tables")) {
            const auto text = ReadTextFile(entry.path().string());
            if (!text || !LoadTableByName(entry.path().stem().string(), *text)) return false;
        }
        // Waits until every table is in, since a failed file returns before this point.
        ColorVariationManager::Instance().Initialize();
        return true;
    }();
    return ok;
}

// Members are destroyed in reverse order, so save goes before the prefs it was built on, and both
// go before the folder they were opened in.
struct Store {
    test::TempDir dir;
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<SaveData> save;
    Store() {
        std::string error;
        const auto settings = SaveSettings::Load(&error);
        prefs = Preferences::Open(dir.Path());
        save = std::make_unique<SaveData>(*prefs, dir.Path(), *settings);
        save->Load();
    }
};

void BM_BuildPools(benchmark::State& state) {
    if (!LoadTables()) return state.SkipWithError("tables");
    Store store;
    GachaManager gacha;
    for (auto _ : state) {
        // The same store serves every iteration, so each pass builds from an unchanged save.
        gacha.Build(*store.save);
        benchmark::DoNotOptimize(gacha.ItemIds().data());
    }
}
BENCHMARK(BM_BuildPools);

void BM_TenDrawCommitted(benchmark::State& state) {
    if (!LoadTables()) return state.SkipWithError("tables");
    Random::Seed(7);
    auto store = std::make_unique<Store>();
    GachaManager gacha;
    gacha.Build(*store->save);
    for (auto _ : state) {
        // 900 matches the last argument of DrawTen below, and ten is the number of items a draw
        // needs. Renewing the store happens with the clock stopped.
        if (gacha.ItemIds().size() < 10 || store->save->variables.Cookie.Value() < 900) {
            state.PauseTiming();
            store = std::make_unique<Store>();
            store->save->Credit(MoneyType::Cookie, 1'000'000);
            // DrawTen takes no save, so the pools must be built on the new store before the next
            // draw.
            gacha.Build(*store->save);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(gacha.DrawTen(0, 100, 900).ids.size());
    }
}
BENCHMARK(BM_TenDrawCommitted)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelloria

BENCHMARK_MAIN();
