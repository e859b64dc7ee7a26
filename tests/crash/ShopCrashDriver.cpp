// Kills a player of the shop with SIGKILL at random moments while they buy currency packs and draw
// from the gacha, then starts the game's crediting again as the next run does and checks: nothing
// paid is lost (every receipt the store wrote is credited), nothing is credited twice, the balances
// come to exactly the packs credited less the draws recorded, and every part drawn is owned. Every
// fifth player stops right after a receipt is written, before the game has heard of it.
//   shop_crash_driver [--cycles N] [--seed S]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "character/ColorVariationManager.h"
#include "data/Tables.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/Preferences.h"
#include "platform/services/LocalPurchases.h"
#include "save/SaveData.h"
#include "shop/GachaHistory.h"
#include "shop/GachaManager.h"
#include "shop/StorePacks.h"

namespace pelloria {
namespace {

// Runs repeated cycles in which a forked child buys and draws against a save folder until it is
// killed, and the parent then judges what was left on disk. The child's only channel back is a
// pipe carrying one line per written receipt and a final "D". After each kill the parent opens the
// same folder through Recover, which credits waiting receipts, and Check compares that State with
// the one taken before the fork. Each cycle therefore needs a fresh baseline State, and the tables
// must be loaded before the first fork because the children inherit them.
const char* const kProducts[] = {"com.pelloria.game.cookie_1", "com.pelloria.game.cookie_2",
                                 "com.pelloria.game.clover_1", "com.pelloria.game.dyeingpotion_3"};
// Each player does at most this many things, so one cycle's draws fit in the kept history.
constexpr int kActionsPerPlayer = 8;
// A fresh player now and then, before the pools run dry.
constexpr int kCyclesPerPlayer = 40;

// The receipts file lives in the player's own folder, so a receipt written by a killed child is
// found by the parent's later Recover on the same folder.
std::unique_ptr<LocalPurchases> Store(const std::string& dir) {
    return std::make_unique<LocalPurchases>(std::string(PELLORIA_ASSET_DIR) + "/store/products.json",
                                            dir + "/purchases.json");
}

// Called only after the receipt is recorded, so a kill in between can leave a written receipt
// unreported, but a reported one was always written first.
void Report(int fd, const std::string& line) {
    const std::string text = line + "\n";
    [[maybe_unused]] const ssize_t n = ::write(fd, text.data(), text.size());
}

// Runs in the child and never returns: it leaves by _exit or is killed, so no destructor gets a
// chance to tidy up or commit late. Exit codes 3 and 4 come back to RunCycle as failures, while 0
// is the planned stop.
[[noreturn]] void Player(const std::string& dir, const SaveSettings& settings, int reportFd, unsigned seed,
                         bool stopAfterReceipt) {
    Log::SetMinimumLevel(LogLevel::Error);
    auto prefs = Preferences::Open(dir);
    if (!prefs) _exit(3);
    SaveData save(*prefs, dir, settings);
    save.Load();
    auto store = Store(dir);
    // What every start does before the player can tap anything.
    StoreCredit::CreditPending(*store, save);
    GachaManager gacha;
    gacha.Build(save);
    // The game's own random numbers and the choice of actions both follow the one seed, so a
    // printed player seed repeats the same choices, though not the exact moment of the kill.
    Random::Seed(seed);
    std::mt19937 pick(seed);
    for (int i = 0; i < kActionsPerPlayer; ++i) {
        // An action the balance cannot pay for is simply skipped: with 850 cookies and no free
        // draw due, the default case does nothing and still uses up one of the eight turns.
        switch (pick() % 4) {
            case 0: {
                const auto receipt = store->RecordReceipt(kProducts[pick() % std::size(kProducts)]);
                if (!receipt) _exit(4);
                Report(reportFd, "R " + receipt->transactionId);
                // Exits with 0 so that RunCycle does not count it as a failure; the receipt stays
                // uncredited until Recover picks it up.
                if (stopAfterReceipt) _exit(0);
                StoreCredit::Credit(*store, save, *receipt);
                break;
            }
            case 1:
                if (save.variables.Cookie.Value() >= 100) gacha.DrawOnce(0, 100, false);
                break;
            case 2:
                if (save.variables.Cookie.Value() >= 2700) gacha.DrawTen(1 + static_cast<int>(pick() % 2), 300, 2700);
                break;
            default:
                if (GachaManager::IsFreeDrawDue(save)) gacha.DrawOnce(0, 100, true);
                else if (save.variables.Cookie.Value() >= 900) gacha.DrawTen(0, 100, 900);
        }
    }
    Report(reportFd, "D");
    // Stays alive after the last action so that even a finished player ends by SIGKILL with its
    // store still open.
    for (;;) ::pause();
}

// Everything Check compares, taken once before a cycle and once after it.
struct State {
    int cookies = 0, clovers = 0, potions = 0;
    std::vector<std::string> credited;
    std::vector<GachaHistory::Entry> history;
    std::set<int> owned;
};

// Opens the store as the next run does (crediting what waits) and reads what the checks need.
std::optional<State> Recover(const std::string& dir, const SaveSettings& settings, std::string& failure) {
    auto prefs = Preferences::Open(dir);
    if (!prefs) {
        failure = "the store does not open";
        return std::nullopt;
    }
    SaveData save(*prefs, dir, settings);
    save.Load();
    if (!save.DamagedValues().empty()) {
        failure = "damaged: " + save.DamagedValues()[0].key + ": " + save.DamagedValues()[0].cause;
        return std::nullopt;
    }
    auto store = Store(dir);
    StoreCredit::CreditPending(*store, save);
    // CreditPending has just run, so a receipt still waiting here would stay paid for but
    // uncredited.
    if (!store->PendingReceipts().empty()) {
        failure = std::to_string(store->PendingReceipts().size()) + " receipt(s) still unfinished after the start";
        return std::nullopt;
    }
    State s;
    s.cookies = save.variables.Cookie.Value();
    s.clovers = save.variables.Clover.Value();
    s.potions = save.variables.DyeingPotion.Value();
    s.history = GachaHistory::Entries(save);
    s.owned = save.PurchasedItems();
    const std::string text = prefs->GetString("CreditedPurchases", "[]");
    for (const auto& id : nlohmann::json::parse(text, nullptr, false)) s.credited.push_back(id.get<std::string>());
    // The state is still returned when this fails, so RunCycle has to look at the failure text as
    // well as at the empty optional.
    if (!prefs->Save()) failure = "the store cannot be written";
    return s;
}

std::string Check(const State& before, const State& after, const std::vector<std::string>& receipts) {
    const std::set<std::string> old(before.credited.begin(), before.credited.end());
    std::set<std::string> seen;
    // Movements expected since the earlier state: packs newly credited add to them, and new draws
    // take from the cookies.
    long long cookies = 0, clovers = 0, potions = 0;
    for (const std::string& id : after.credited) {
        // Tested before the skip below, so a transaction credited in an earlier cycle and again in
        // this one is caught too.
        if (!seen.insert(id).second) return "transaction " + id + " credited twice";
        if (old.contains(id)) continue;
        // The product is the part of the id before '#': "com.pelloria.game.cookie_1#7" gives
        // "com.pelloria.game.cookie_1". An id without '#' is looked up whole.
        const auto pack = StorePackOf(id.substr(0, id.find('#')));
        if (!pack) return "credited transaction " + id + " names no pack";
        (pack->type == MoneyType::Cookie ? cookies : pack->type == MoneyType::Clover ? clovers : potions) += pack->amount;
    }
    for (const std::string& r : receipts)
        if (!seen.contains(r)) return "the purchase " + r + " was paid for and never credited";
    // Relies on the history ending with its highest serial. If the last one before was 12, only
    // entries from 13 on are charged; with no history the count starts above 0.
    const std::int64_t lastSerial = before.history.empty() ? 0 : before.history.back().serial;
    for (const auto& e : after.history) {
        if (e.serial <= lastSerial) continue;
        cookies -= e.price;
        if (!after.owned.contains(e.partsId)) return "drawn part " + std::to_string(e.partsId) + " is not owned";
    }
    // For example, with 500 cookies before, one new 1000 pack and one draw recorded at 100, the
    // expected movement is 900, so the balance must be 1400.
    if (after.cookies - before.cookies != cookies)
        return "cookies moved by " + std::to_string(after.cookies - before.cookies) + ", packs less draws say " +
               std::to_string(cookies);
    if (after.clovers - before.clovers != clovers) return "clovers moved by " + std::to_string(after.clovers - before.clovers);
    if (after.potions - before.potions != potions) return "potions moved by " + std::to_string(after.potions - before.potions);
    return "";
}

struct Tally {
    int killedMidway = 0;
    int receipts = 0;
};

// Returns an empty string when the cycle passed, otherwise the reason it failed.
std::string RunCycle(const std::string& dir, const SaveSettings& settings, int killAfterUs, unsigned seed,
                     bool stopAfterReceipt, const State& before, Tally& tally) {
    int fds[2];
    if (::pipe(fds) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        ::close(fds[0]);
        // Does not return, so the child never runs the parent's code below.
        Player(dir, settings, fds[1], seed, stopAfterReceipt);
    }
    ::close(fds[1]);
    std::vector<std::string> receipts;
    std::string pending;
    bool done = false;
    auto drain = [&](int timeoutMs) {
        pollfd p{fds[0], POLLIN, 0};
        char buffer[4096];
        while (::poll(&p, 1, timeoutMs) > 0) {
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            // Once the child is gone, poll keeps reporting the hang-up and read returns 0; without
            // this break the loop would never end.
            if (n <= 0) break;
            pending.append(buffer, static_cast<std::size_t>(n));
            // A read may stop in the middle of a line, so only text up to a newline is taken and
            // the rest waits in pending for the next read.
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                if (line.rfind("R ", 0) == 0) receipts.push_back(line.substr(2));
                if (line == "D") done = true;
            }
        }
    };
    // The deadline counts from the fork, so a short one can strike while the player is still
    // opening its store. The loop below polls without sleeping to keep the kill close to the
    // chosen microsecond.
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(killAfterUs);
    while (!done && std::chrono::steady_clock::now() < until) drain(0);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Lines written just before the kill are still in the pipe, and a receipt missed here would
    // not be checked.
    drain(0);
    ::close(fds[0]);
    // Players who reported "D" or were meant to stop after a receipt are left out.
    tally.killedMidway += done || stopAfterReceipt ? 0 : 1;
    tally.receipts += static_cast<int>(receipts.size());
    // A player ended by SIGKILL has not exited in this sense, so only its own error codes land
    // here.
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) return "the player failed (exit " + std::to_string(WEXITSTATUS(status)) + ")";
    std::string failure;
    const auto after = Recover(dir, settings, failure);
    if (!after) return failure;
    if (!failure.empty()) return failure;
    return Check(before, *after, receipts);
}

bool LoadTables() {
    for (const auto& entry : std::filesystem::directory_iterator(std::string(PELLORIA_ASSET_DIR) + "/tables")) {
        const auto text = ReadTextFile(entry.path().string());
        // The table's name is its file name without the extension; the first file that cannot be
        // read or loaded stops the start.
        if (!text || !LoadTableByName(entry.path().stem().string(), *text)) return false;
    }
    ColorVariationManager::Instance().Initialize();
    return true;
}

}  // namespace
}  // namespace pelloria

int main(int argc, char** argv) {
    using namespace pelloria;
    int cycles = 30;
    unsigned seed = std::random_device{}();
    // Options are read in pairs, so a last option without a value is ignored and keeps its
    // default.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--cycles") cycles = std::atoi(argv[i + 1]);
        if (std::string(argv[i]) == "--seed") seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    }
    Log::SetMinimumLevel(LogLevel::Error);
    std::string error;
    const auto settings = SaveSettings::Load(&error);
    if (!settings || !LoadTables()) {
        std::fprintf(stderr, "cannot start: %s\n", settings ? "the tables do not load" : error.c_str());
        return 2;
    }
    std::string dir = (std::filesystem::temp_directory_path() / "pelloria-shop-crash-XXXXXX").string();
    // mkdtemp replaces the X's inside dir itself, so from here on dir names the folder created.
    if (!::mkdtemp(dir.data())) return 2;
    std::printf("seed %u, %d kill cycles\n", seed, cycles);
    std::mt19937 random(seed);
    // Microseconds: a player does its eight things in a few milliseconds.
    std::uniform_int_distribution<int> killAfter(200, 15000);
    int passed = 0, failed = 0;
    Tally tally;
    std::string failure;
    auto state = Recover(dir, *settings, failure);
    for (int i = 0; i < cycles && state; ++i) {
        // At i = 40, 80 and so on the folder is emptied but kept, and the baseline is taken again
        // so the new player is not compared with the old one's balances.
        if (i > 0 && i % kCyclesPerPlayer == 0) {
            std::error_code ec;
            for (const auto& f : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(f.path(), ec);
            state = Recover(dir, *settings, failure);
            if (!state) break;
        }
        const int us = killAfter(random);
        const unsigned playerSeed = random();
        // i % 5 == 4 picks the cycles printed as 5, 10, 15 and so on.
        const std::string why = RunCycle(dir, *settings, us, playerSeed, i % 5 == 4, *state, tally);
        if (why.empty()) {
            ++passed;
        } else {
            ++failed;
            std::printf("cycle %d (killed after %d us, player seed %u): %s\n", i + 1, us, playerSeed, why.c_str());
        }
        // Taken again even after a failed cycle, so one wrong balance is not reported again by the
        // cycles that follow.
        state = Recover(dir, *settings, failure);
    }
    if (!state) {
        std::printf("the store could not be read: %s\n", failure.c_str());
        ++failed;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::printf("%d passed, %d failed (%d killed in the middle of their purchases and draws, %d receipts)\n", passed,
                failed, tally.killedMidway, tally.receipts);
    return failed == 0 ? 0 : 1;
}
