// Puts the game's store in the states the end-to-end scripts play against:
//   store-fault-tool credit DATADIR COOKIES          a player with balances of their own
//   store-fault-tool damage DB KEY                   one page of KEY's value overwritten
//   store-fault-tool noise DB BYTES SEED             random bytes in place of the file
//   store-fault-tool cut DB BYTES                    the file cut short
//   store-fault-tool hold DB LOG KEY -- GAME ARGS    another program holds the store's write lock
//       until the game's log says a commit was turned away, then lets go; succeeds when KEY is
//       committed while the game still runs (the game is then asked to quit)
//   store-fault-tool lock-folder DATADIR -- GAME ARGS   the game runs while another copy has the folder
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "StoreDamage.h"
#include "platform/core/Log.h"
#include "platform/prefs/DataFolderLock.h"
#include "platform/prefs/Preferences.h"
#include "save/SaveData.h"

namespace {
using namespace pelloria;
using Steady = std::chrono::steady_clock;

int Fail(const std::string& message) {
    std::fprintf(stderr, "store-fault-tool: %s\n", message.c_str());
    return 1;
}

pid_t Start(char** argv) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execv(argv[0], argv);
        std::perror("execv");
        _exit(127);
    }
    return pid;
}

// The child's exit status, or -1 while it runs.
int Poll(pid_t pid, bool wait) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, wait ? 0 : WNOHANG);
    if (done != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool HasCommitted(const std::string& db, const std::string& key) {
    sqlite3* c = nullptr;
    bool found = false;
    if (sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(c, "SELECT 1 FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            found = sqlite3_step(stmt) == SQLITE_ROW;
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(c);
    return found;
}

int Hold(const std::string& db, const std::string& log, const std::string& key, char** game) {
    sqlite3* c = nullptr;
    if (sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        sqlite3_exec(c,
                     "PRAGMA journal_mode=WAL; CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value);"
                     "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES('Holder', 1);",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        return Fail("cannot lock " + db + ": " + sqlite3_errmsg(c));
    }
    const pid_t pid = Start(game);
    const auto deadline = Steady::now() + std::chrono::seconds(60);
    bool turnedAway = false;
    while (Steady::now() < deadline && Poll(pid, false) < 0) {
        if (ReadText(log).find("in use by another program") != std::string::npos) {
            turnedAway = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The game plays on for a while with the lock held, then the other program lets go.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    sqlite3_exec(c, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(c);
    if (!turnedAway) {
        ::kill(pid, SIGKILL);
        Poll(pid, true);
        return Fail("the game never said that its commit was turned away by the lock");
    }
    const auto released = Steady::now();
    bool committed = false;
    int status = -1;
    while (Steady::now() < released + std::chrono::seconds(30) && (status = Poll(pid, false)) < 0) {
        if (HasCommitted(db, key)) {
            committed = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (status < 0) {
        ::kill(pid, committed ? SIGTERM : SIGKILL);
        status = Poll(pid, true);
    }
    if (!committed) return Fail("\"" + key + "\" was not committed while the game ran, after the lock went");
    const double seconds = std::chrono::duration<double>(Steady::now() - released).count();
    std::printf("committed %.2f s after the lock went\n", seconds);
    return status;
}

int LockFolder(const std::string& dir, char** game) {
    std::unique_ptr<DataFolderLock> lock;
    std::string error;
    if (DataFolderLock::Acquire(dir, lock, &error) != DataFolderLock::Result::Acquired) return Fail(error);
    return Poll(Start(game), true);
}

int Credit(const std::string& dir, int cookies) {
    auto prefs = Preferences::Open(dir);
    auto settings = SaveSettings::Load();
    if (!prefs || !settings) return Fail("cannot open the store in " + dir);
    SaveData save(*prefs, dir, *settings);
    save.Load();
    save.Credit(MoneyType::Cookie, cookies);
    return prefs->HasPending() ? Fail("the credit was not committed") : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetMinimumLevel(LogLevel::Warning);
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto gameAfter = [&](std::size_t at) -> char** {
        return argc > static_cast<int>(at) + 2 && args[at] == "--" ? argv + at + 2 : nullptr;
    };
    if (args.size() == 3 && args[0] == "credit") return Credit(args[1], std::atoi(args[2].c_str()));
    if (args.size() == 3 && args[0] == "damage") {
        return test::DamagePageOf(args[1], args[2]) ? 0 : Fail("no page of \"" + args[2] + "\" found in " + args[1]);
    }
    if (args.size() == 4 && args[0] == "noise") {
        test::FillWithNoise(args[1], std::stoul(args[2]), static_cast<unsigned>(std::stoul(args[3])));
        return 0;
    }
    if (args.size() == 3 && args[0] == "cut") {
        test::CutShort(args[1], std::stoull(args[2]));
        return 0;
    }
    if (args.size() > 5 && args[0] == "hold" && gameAfter(4)) return Hold(args[1], args[2], args[3], gameAfter(4));
    if (args.size() > 3 && args[0] == "lock-folder" && gameAfter(2)) return LockFolder(args[1], gameAfter(2));
    return Fail("usage: see the head of StoreFaultTool.cpp");
}
