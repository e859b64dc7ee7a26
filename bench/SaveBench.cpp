// What one balance change costs with a well-stocked player (2,000 owned items, 500 owned colour
// variations): re-serialise and re-encipher the block, commit it with a full sync. Beside it, the
// same content written as one plain JSON file with fsync, as a whole-file save would do, and one
// purchase (debit and part) inside a change and outside one, with the commits each costs.
// Each benchmark reports the median of single operations as "median_us".
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "save/SaveData.h"
#include "save/SaveJson.h"

namespace pelloria {
namespace {

struct TempFolder {
    std::string path;
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelloria-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void ReportMedian(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::nth_element(micros.begin(), micros.begin() + static_cast<long>(micros.size() / 2), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
}

void FillStore(SaveData& save) {
    Log::SetMinimumLevel(LogLevel::Error);
    for (int i = 0; i < 2000; ++i) save.PurchaseItem(100000 + i, false);
    for (int i = 0; i < 500; ++i) save.ObtainVariationColor(200000 + i);
}

void BM_BalanceChange(benchmark::State& state) {
    TempFolder dir;
    auto prefs = Preferences::Open(dir.path);
    auto settings = SaveSettings::Load();
    if (!prefs || !settings) {
        state.SkipWithError("no store or no save key");
        return;
    }
    SaveData save(*prefs, dir.path, *settings);
    save.Load();
    FillStore(save);
    std::vector<double> micros;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        save.Credit(MoneyType::Cookie, 1);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["block_chars"] = static_cast<double>(prefs->GetString("EncryptedData").size());
    ReportMedian(state, micros);
}
BENCHMARK(BM_BalanceChange)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The worst case: every change alters the number of digits, so the whole list after the balances
// shifts and is enciphered again.
void BM_BalanceChangeAcrossDigitCount(benchmark::State& state) {
    TempFolder dir;
    auto prefs = Preferences::Open(dir.path);
    auto settings = SaveSettings::Load();
    if (!prefs || !settings) {
        state.SkipWithError("no store or no save key");
        return;
    }
    SaveData save(*prefs, dir.path, *settings);
    save.Load();
    FillStore(save);
    save.Debit(MoneyType::Cookie, save.variables.Cookie.Value() - 9);
    std::vector<double> micros;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (save.variables.Cookie.Value() == 9) {
            save.Credit(MoneyType::Cookie, 1);
        } else {
            save.Debit(MoneyType::Cookie, 1);
        }
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    ReportMedian(state, micros);
}
BENCHMARK(BM_BalanceChangeAcrossDigitCount)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// One purchase of a part: the debit of its price and the part itself (with its new mark). Inside a
// change both land in one commit; outside, each is its own, so the player's action costs two
// syncs and a kill between them leaves the cookies paid and the part missing.
void Purchase(benchmark::State& state, bool inChange) {
    TempFolder dir;
    auto prefs = Preferences::Open(dir.path);
    auto settings = SaveSettings::Load();
    if (!prefs || !settings) {
        state.SkipWithError("no store or no save key");
        return;
    }
    SaveData save(*prefs, dir.path, *settings);
    save.Load();
    FillStore(save);
    int nextPart = 300000;
    const std::uint64_t commitsBefore = prefs->CommitCount();
    std::vector<double> micros;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (inChange) {
            auto change = save.BeginChange();
            save.Debit(MoneyType::Cookie, 100);
            save.PurchaseItem(nextPart++, true);
        } else {
            save.Debit(MoneyType::Cookie, 100);
            save.PurchaseItem(nextPart++, true);
        }
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["commits_per_purchase"] =
        static_cast<double>(prefs->CommitCount() - commitsBefore) / static_cast<double>(state.iterations());
    ReportMedian(state, micros);
}
void BM_PurchaseInsideChange(benchmark::State& state) { Purchase(state, true); }
void BM_PurchaseOutsideChange(benchmark::State& state) { Purchase(state, false); }
BENCHMARK(BM_PurchaseInsideChange)->Unit(benchmark::kMicrosecond)->Iterations(1000);
BENCHMARK(BM_PurchaseOutsideChange)->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BM_WholeJsonFileWithFsync(benchmark::State& state) {
    TempFolder dir;
    std::vector<int> items, colors;
    for (int i = 0; i < 2000; ++i) items.push_back(100000 + i);
    for (int i = 0; i < 500; ++i) colors.push_back(200000 + i);
    int cookie = EncryptedSaveVariables::StartingCookie;
    const std::string path = dir.path + "/save.json";
    const std::string temp = path + ".tmp";
    std::vector<double> micros;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        EncryptedSaveVariables variables(EncryptedSaveVariables::StartingClover, ++cookie,
                                         EncryptedSaveVariables::StartingDyeingPotion);
        variables.PurchasedItems = std::move(items);
        variables.VariationColors = std::move(colors);
        const std::string text = SaveJson::ToJson(variables);
        items = std::move(*variables.PurchasedItems);
        colors = std::move(*variables.VariationColors);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) || ::fsync(fd) != 0) {
            state.SkipWithError("cannot write the file");
            if (fd >= 0) ::close(fd);
            break;
        }
        ::close(fd);
        std::filesystem::rename(temp, path);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    ReportMedian(state, micros);
}
BENCHMARK(BM_WholeJsonFileWithFsync)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The cipher and JSON work alone, without the commit.
void BM_EncipherBlockOnly(benchmark::State& state) {
    TempFolder dir;
    auto prefs = Preferences::Open(dir.path);
    auto settings = SaveSettings::Load();
    if (!prefs || !settings) {
        state.SkipWithError("no store or no save key");
        return;
    }
    SaveData save(*prefs, dir.path, *settings);
    save.Load();
    FillStore(save);
    for (auto _ : state) benchmark::DoNotOptimize(save.EncryptedBlockText());
}
BENCHMARK(BM_EncipherBlockOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelloria

BENCHMARK_MAIN();
