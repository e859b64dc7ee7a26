// Kills a writer of the save store with SIGKILL at random moments, then opens the store again:
// the balance must be one that was committed (never behind a reported commit, at most the one
// commit in flight ahead of it), every purchase must be whole (paid, owned and marked new) or
// absent, no value may be damaged, and no thumbnail may be torn.
//   save_crash_driver [--cycles N] [--seed S]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "save/EncryptedSaveVariables.h"
#include "platform/prefs/Preferences.h"
#include "save/SaveData.h"
#include "save/SaveFiles.h"

namespace pelloria {
namespace {

// A thumbnail whose every byte follows from its sequence number and whose length is in its header,
// so a torn or mixed file is recognised.
std::vector<std::uint8_t> Thumbnail(std::uint32_t seq) {
    const std::uint32_t size = 12 + (seq * 7919u) % 60000u;
    std::vector<std::uint8_t> bytes(size);
    std::memcpy(bytes.data(), "PLRT", 4);
    std::memcpy(bytes.data() + 4, &seq, 4);
    std::memcpy(bytes.data() + 8, &size, 4);
    std::uint32_t x = seq * 2654435761u + 1;
    for (std::uint32_t i = 12; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        bytes[i] = static_cast<std::uint8_t>(x >> 16);
    }
    return bytes;
}

bool IsWholeThumbnail(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "PLRT", 4) != 0) return false;
    std::uint32_t seq = 0;
    std::memcpy(&seq, bytes.data() + 4, 4);
    return bytes == Thumbnail(seq);
}

// The writer buys parts of its own, none of them in any table, one new id at a time and always
// at the same price: whatever the kill interrupted, the cookies plus the price of every part owned
// must come to the starting balance.
constexpr int kFirstPart = 900000;
constexpr int kPartPrice = 7;
// A store is started afresh after this many purchases, so the enciphered block stays the size of
// a real player's: as many as the starting cookies pay for, since a balance below 0 is damage.
constexpr int kPurchasesPerStore = EncryptedSaveVariables::StartingCookie / kPartPrice;

int OwnedParts(const SaveData& save) {
    return static_cast<int>(std::distance(save.PurchasedItems().lower_bound(kFirstPart), save.PurchasedItems().end()));
}

void Report(int fd, const std::string& line) {
    const std::string text = line + "\n";
    [[maybe_unused]] const ssize_t n = ::write(fd, text.data(), text.size());
}

// The writer, as fast as it can: clover credits (each one a commit), part purchases (a debit, the
// part and its new mark in one change) and thumbnail saves. Each commit is reported once it is done.
[[noreturn]] void Writer(const std::string& dir, const SaveSettings& settings, int reportFd) {
    Log::SetMinimumLevel(LogLevel::Error);
    auto prefs = Preferences::Open(dir);
    if (!prefs) _exit(3);
    SaveData save(*prefs, dir, settings);
    save.Load();
    std::uint32_t seq = static_cast<std::uint32_t>(save.variables.Clover.Value());
    int owned = OwnedParts(save);
    Report(reportFd, "C " + std::to_string(save.variables.Clover.Value()));
    Report(reportFd, "P " + std::to_string(owned));
    for (;;) {
        save.Credit(MoneyType::Clover, 1);
        Report(reportFd, "C " + std::to_string(save.variables.Clover.Value()));
        // A spender checks the balance first; once it is spent, only clovers change until the
        // store is started afresh.
        if (save.variables.Cookie.Value() >= kPartPrice) {
            {
                auto change = save.BeginChange();
                save.Debit(MoneyType::Cookie, kPartPrice);
                save.PurchaseItem(kFirstPart + owned, true);
            }
            Report(reportFd, "P " + std::to_string(++owned));
        }
        // A thumbnail costs a synced file and a synced folder, far more than a commit: written
        // now and then, so that most kills land among the commits.
        if (++seq % 20 == 0) {
            SaveData::Character c;
            c.slotId = 0;
            c.thumbnail = Thumbnail(seq);
            save.SaveCharacterSlot(c);  // committed with the next balance change
        }
        if (seq % 50 == 0) {
            SaveData::Background b;
            b.slotId = save.Backgrounds().empty() ? 0 : save.Backgrounds().front()->slotId;
            b.thumbnail = Thumbnail(seq);
            save.SaveBackgroundSlot(b);
        }
    }
}

struct Cycle {
    long long lastReported = -1;
    long long lastPurchases = -1;
    std::string failure;
};

// Every purchase is whole or absent: the parts owned are the first n of the writer's ids, each
// carries its new mark, and the cookies paid for exactly n of them.
std::string CheckPurchases(const SaveData& save, long long lastReported) {
    const int owned = OwnedParts(save);
    for (int i = 0; i < owned; ++i) {
        if (!save.PurchasedItems().contains(kFirstPart + i)) {
            return "part " + std::to_string(kFirstPart + i) + " missing among " + std::to_string(owned) + " owned";
        }
    }
    for (auto it = save.NewPartsItems().lower_bound(kFirstPart); it != save.NewPartsItems().end(); ++it) {
        if (!save.PurchasedItems().contains(*it)) return "part " + std::to_string(*it) + " marked new but not owned";
    }
    const int marked = static_cast<int>(
        std::distance(save.NewPartsItems().lower_bound(kFirstPart), save.NewPartsItems().end()));
    if (marked != owned) return std::to_string(owned) + " parts owned, " + std::to_string(marked) + " marked new";
    const long long paid = EncryptedSaveVariables::StartingCookie - static_cast<long long>(save.variables.Cookie.Value());
    if (paid != static_cast<long long>(kPartPrice) * owned) {
        return std::to_string(owned) + " parts owned but " + std::to_string(paid) + " cookies paid";
    }
    if (lastReported >= 0 && (owned < lastReported || owned > lastReported + 1)) {
        return std::to_string(owned) + " parts owned after the last reported purchase, the " +
               std::to_string(lastReported) + "th";
    }
    return "";
}

Cycle RunCycle(const std::string& dir, const SaveSettings& settings, int killAfterMs) {
    Cycle result;
    int fds[2];
    if (::pipe(fds) != 0) return {-1, -1, "pipe failed"};
    const pid_t pid = ::fork();
    if (pid < 0) return {-1, -1, "fork failed"};
    if (pid == 0) {
        ::close(fds[0]);
        Writer(dir, settings, fds[1]);
    }
    ::close(fds[1]);
    std::string pending;
    auto drain = [&](int timeoutMs) {
        pollfd p{fds[0], POLLIN, 0};
        char buffer[4096];
        while (::poll(&p, 1, timeoutMs) > 0) {
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            pending.append(buffer, static_cast<std::size_t>(n));
            std::size_t end;
            while ((end = pending.find('\n')) != std::string::npos) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                if (line.rfind("C ", 0) == 0) result.lastReported = std::atoll(line.c_str() + 2);
                if (line.rfind("P ", 0) == 0) result.lastPurchases = std::atoll(line.c_str() + 2);
            }
        }
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(killAfterMs);
    while (std::chrono::steady_clock::now() < until) drain(1);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    drain(0);
    ::close(fds[0]);
    auto failed = [&](std::string why) {
        result.failure = std::move(why);
        return result;
    };
    if (!WIFSIGNALED(status)) return failed("the writer ended by itself (status " + std::to_string(status) + ")");

    auto prefs = Preferences::Open(dir);
    if (!prefs) return failed("the store does not open after the kill");
    {
        SaveData save(*prefs, dir, settings);
        save.Load();
        if (!save.DamagedValues().empty()) {
            return failed("damaged after the kill: " + save.DamagedValues()[0].key + ": " + save.DamagedValues()[0].cause);
        }
        const long long balance = save.variables.Clover.Value();
        if (result.lastReported >= 0 && (balance < result.lastReported || balance > result.lastReported + 1)) {
            return failed("balance " + std::to_string(balance) + " after the last reported commit of " +
                          std::to_string(result.lastReported));
        }
        if (std::string why = CheckPurchases(save, result.lastPurchases); !why.empty()) return failed(why);
        for (const char* name : {"Character0.png", "Background1.png"}) {
            if (auto bytes = SaveFiles::Read(dir + "/" + name); bytes && !IsWholeThumbnail(*bytes)) {
                return failed(std::string("torn thumbnail ") + name);
            }
        }
        if (const auto& slot = save.CharacterSlots()[0]; slot && !IsWholeThumbnail(slot->thumbnail)) {
            return failed("torn thumbnail in the character record");
        }
        if (OwnedParts(save) < kPurchasesPerStore) return result;
    }
    prefs->DeleteAll();
    if (!prefs->Save()) return failed("the store cannot be started afresh");
    return result;
}

}  // namespace
}  // namespace pelloria

int main(int argc, char** argv) {
    using namespace pelloria;
    int cycles = 30;
    unsigned seed = std::random_device{}();
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--cycles") cycles = std::atoi(argv[i + 1]);
        if (std::string(argv[i]) == "--seed") seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    }
    Log::SetMinimumLevel(LogLevel::Warning);
    std::string error;
    const auto settings = SaveSettings::Load(&error);
    if (!settings) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::string dir = (std::filesystem::temp_directory_path() / "pelloria-crash-XXXXXX").string();
    if (!::mkdtemp(dir.data())) return 2;

    std::printf("seed %u, %d kill cycles\n", seed, cycles);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfter(5, 250);
    int passed = 0, failed = 0;
    for (int i = 0; i < cycles; ++i) {
        const int ms = killAfter(random);
        const Cycle c = RunCycle(dir, *settings, ms);
        if (c.failure.empty()) {
            ++passed;
        } else {
            ++failed;
            std::printf("cycle %d (killed after %d ms, last reported %lld, %lld purchases): %s\n", i + 1, ms,
                        c.lastReported, c.lastPurchases, c.failure.c_str());
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
