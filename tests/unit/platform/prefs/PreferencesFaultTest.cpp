// The store under faults: reads that fail, damaged files, commits that fail, and locks.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "FaultingVfs.h"
#include "StoreDamage.h"
#include "TempDir.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/prefs/DataFolderLock.h"
#include "platform/prefs/Preferences.h"

namespace pelloria {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A text of `pages` pages whose every part is different, so any piece of it is found once.
std::string LongText(char tag, int pages) {
    std::string text;
    // Multiplying i by a fixed number gives a different number in each piece. The text stops at
    // the first piece that reaches the wanted size, so it may run over by part of one piece.
    for (int i = 0; static_cast<int>(text.size()) < pages * 4096; ++i) text += tag + std::to_string(i * 7919) + ",";
    return text;
}

// What another program reading the file sees.
std::optional<Preferences::Value> Committed(const std::string& dbPath, const std::string& key) {
    // A connection of its own sees only what has been committed, so pending writes of the
    // Preferences under test do not show. The result is empty if the file cannot be opened, the
    // query fails or the key has no row.
    sqlite3* db = nullptr;
    std::optional<Preferences::Value> value;
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        // If the file is damaged this leaves stmt null; the calls below then return an error or do
        // nothing, and the result stays empty.
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            // The column keeps the type it was stored with, so a number and its text form compare
            // as different values.
            if (sqlite3_column_type(stmt, 0) == SQLITE_INTEGER) {
                value = Preferences::Value(static_cast<std::int64_t>(sqlite3_column_int64(stmt, 0)));
            } else {
                value = Preferences::Value(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
            }
        }
        sqlite3_finalize(stmt);
    }
    // SQLite usually hands out a handle even when opening fails, so it is closed on both paths.
    sqlite3_close(db);
    return value;
}

// The log is captured because the faults here are logged on purpose. The clock is fixed because
// the name of a kept-aside copy is built from the time, which lets the tests spell that name out.
class PreferencesFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::StartCapture();
        Clock::Set(*Clock::ParseLocal("2026-05-01 09:00:00"));
    }
    void TearDown() override {
        Log::StopCapture();
        Clock::UseSystemClock();
    }
    std::unique_ptr<Preferences> Open() {
        std::string error;
        auto p = Preferences::Open(dir.Path(), &error);
        // EXPECT, not ASSERT: GoogleTest's ASSERT macros return without a value and so fit only
        // functions that return void.
        EXPECT_TRUE(p) << error;
        return p;
    }
    // A closed store of a few small values and two values of several pages each.
    void MakeStore() {
        // The store is a local, so it is closed when this returns and the tests can damage the
        // file with no connection open on it.
        auto prefs = Open();
        prefs->SetString("EncryptedData", "block");
        prefs->SetInt("LastEpisodeId", 105);
        prefs->SetString("Character0", LongText('a', 4));
        prefs->SetString("Character1", LongText('b', 4));
        ASSERT_TRUE(prefs->Save());
    }
    std::string Db() const { return dir.Path() + "/prefs.db"; }

    test::TempDir dir;
};

// ---- Reads ----

TEST_F(PreferencesFaultTest, AReadThatFailsIsNeverTakenForAnAbsentValue) {
    MakeStore();
    struct Case {
        int code;
        StoreFault fault;
    } cases[] = {
        {SQLITE_IOERR_READ, StoreFault::DeviceError},
        {SQLITE_CORRUPT, StoreFault::Damaged},
    };
    for (const Case& c : cases) {
        // An SQLite connection takes its VFS when it is opened, so the faulting one has to exist
        // first. Being declared first, it is also destroyed after the connection that uses it.
        test::FaultingVfs vfs;
        auto prefs = Open();
        vfs.faults.read = {.after = 0, .times = -1, .code = c.code};
        const Preferences::Lookup read = prefs->Find("LastEpisodeId");
        EXPECT_TRUE(read.Failed()) << c.code;
        EXPECT_FALSE(read.value);
        // A missing key and a failed read both give no value; Failed and ReadFault are what tell
        // them apart.
        EXPECT_FALSE(prefs->Find("NoSuchKey").value);
        EXPECT_EQ(prefs->ReadFault(), c.fault);
        EXPECT_NE(prefs->ReadError().find("prefs.db"), std::string::npos) << prefs->ReadError();

        // Whatever the game made of the missing value is not written over the stored one.
        vfs.Clear();
        prefs->SetInt("LastEpisodeId", 101);
        EXPECT_FALSE(prefs->Save());
        EXPECT_EQ(prefs->Fault(), c.fault);
        EXPECT_TRUE(prefs->HasPending());
        EXPECT_EQ(Committed(Db(), "LastEpisodeId"), Preferences::Value(std::int64_t{105}));
    }
}

// The damage goes unnoticed by Open, which succeeds; CheckReadable finds it. Recover then keeps
// the damaged file under another name and builds a fresh store from the values that can still be
// read.
TEST_F(PreferencesFaultTest, ADamagedPageLosesOnlyTheValueOnIt) {
    MakeStore();
    ASSERT_TRUE(test::DamagePageOf(Db(), "Character0"));
    // Taken before the store is opened, so the kept copy is compared with the file exactly as it
    // was found.
    const std::vector<char> damaged = test::ReadBytes(Db());

    auto prefs = Open();
    EXPECT_FALSE(prefs->CheckReadable());
    EXPECT_EQ(prefs->ReadFault(), StoreFault::Damaged);
    // Written before Recover and never committed, so it is in neither list below, yet it has to
    // carry over into the fresh store.
    prefs->SetInt("Pending", 1);
    std::string error;
    ASSERT_TRUE(prefs->Recover(&error)) << error;

    const auto& recovery = prefs->LastRecovery();
    ASSERT_TRUE(recovery);
    EXPECT_EQ(recovery->keptAs, Db() + ".damaged-20260501-090000");
    EXPECT_EQ(test::ReadBytes(recovery->keptAs), damaged);
    EXPECT_EQ(recovery->recovered, (std::vector<std::string>{"Character1", "EncryptedData", "LastEpisodeId"}));
    EXPECT_EQ(recovery->lost, (std::vector<std::string>{"Character0"}));
    EXPECT_FALSE(recovery->unnamedLost);

    // The fresh store holds what was read, reads whole, and commits again, pending writes included.
    EXPECT_TRUE(prefs->ReadError().empty());
    EXPECT_TRUE(prefs->CheckReadable());
    EXPECT_EQ(prefs->GetString("Character1"), LongText('b', 4));
    EXPECT_FALSE(prefs->HasKey("Character0"));
    EXPECT_EQ(prefs->GetInt("Pending"), 1);
    ASSERT_TRUE(prefs->Save());
    // Closed and opened again so the keys come from the disk and not from memory.
    prefs.reset();
    EXPECT_EQ(Open()->Keys(), (std::vector<std::string>{"Character1", "EncryptedData", "LastEpisodeId", "Pending"}));
}

// The clock stands still, so all three rounds ask for the same name. Later copies get -2 and -3
// and do not overwrite an earlier one, which may be the player's only copy of lost values.
TEST_F(PreferencesFaultTest, AKeptAsideCopyIsNeverReplaced) {
    std::vector<std::vector<char>> copies;
    for (int round = 0; round < 3; ++round) {
        MakeStore();
        ASSERT_TRUE(test::DamagePageOf(Db(), "Character0"));
        copies.push_back(test::ReadBytes(Db()));
        auto prefs = Open();
        ASSERT_FALSE(prefs->CheckReadable());
        ASSERT_TRUE(prefs->Recover());
    }
    const std::string base = Db() + ".damaged-20260501-090000";
    EXPECT_EQ(test::ReadBytes(base), copies[0]);
    EXPECT_EQ(test::ReadBytes(base + "-2"), copies[1]);
    EXPECT_EQ(test::ReadBytes(base + "-3"), copies[2]);
}

// Here the file itself may not open as a database, so OpenOrRecover has to do the recovery before
// it can return a store. How much can be read back differs by case, so the test does not ask for
// particular keys.
TEST_F(PreferencesFaultTest, AFileThatIsNoDatabaseIsKeptAsideAndStartedAfresh) {
    struct Case {
        const char* name;
        void (*damage)(const std::string& path);
    } cases[] = {
        {"random bytes", [](const std::string& p) { test::FillWithNoise(p, 20000, 7); }},
        {"cut in its first page", [](const std::string& p) { test::CutShort(p, 1000); }},
        {"cut in half", [](const std::string& p) { test::CutShort(p, fs::file_size(p) / 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder between cases, or the copy kept by the case before would take the
        // name and its store would be the one damaged.
        for (const auto& f : fs::directory_iterator(dir.Path())) fs::remove(f.path());
        MakeStore();
        test::CheckpointAndRead(Db(), "EncryptedData");
        c.damage(Db());
        const std::vector<char> damaged = test::ReadBytes(Db());

        std::string error;
        StoreFault fault = StoreFault::None;
        auto prefs = Preferences::OpenOrRecover(dir.Path(), &error, &fault);
        ASSERT_TRUE(prefs) << error;
        ASSERT_TRUE(prefs->LastRecovery());
        const auto& recovery = *prefs->LastRecovery();
        EXPECT_EQ(test::ReadBytes(recovery.keptAs), damaged);
        // Nothing that reads wrong is brought back as a value.
        for (const std::string& key : recovery.recovered) {
            // Each value brought back must equal what a separate connection reads from the damaged
            // copy under the same key.
            EXPECT_EQ(prefs->Get(key), Committed(recovery.keptAs, key)) << key;
        }
        EXPECT_TRUE(prefs->CheckReadable());
        prefs->SetInt("LastEpisodeId", 102);
        EXPECT_TRUE(prefs->Save());
    }
}

// Keeping the damaged file comes before starting afresh. If it cannot be kept whole, no store is
// returned, the file stays byte for byte as it was, and no partial copy is left in the folder.
TEST_F(PreferencesFaultTest, AFileThatCannotBeKeptAsideIsLeftAsItIs) {
    MakeStore();
    test::FillWithNoise(Db(), 20000, 3);
    const std::vector<char> damaged = test::ReadBytes(Db());
    // Its shared-memory file cannot be copied (a folder stands in its place), so the file cannot be
    // kept aside whole.
    fs::create_directories(Db() + "-shm");
    std::string error;
    StoreFault fault = StoreFault::None;
    EXPECT_FALSE(Preferences::OpenOrRecover(dir.Path(), &error, &fault));
    EXPECT_EQ(fault, StoreFault::Damaged);
    EXPECT_NE(error.find("aside"), std::string::npos) << error;
    EXPECT_EQ(test::ReadBytes(Db()), damaged);
    for (const auto& f : fs::directory_iterator(dir.Path())) {
        EXPECT_EQ(f.path().filename().string().find("damaged"), std::string::npos) << f.path();
    }
}

// ---- Commits ----

TEST_F(PreferencesFaultTest, AFailedCommitKeepsTheChangeNamesItsCauseAndLogsItOnce) {
    MakeStore();
    using Faults = test::FaultingVfs::Faults;
    struct Case {
        const char* name;
        void (*arm)(Faults&);
        StoreFault fault;
    } cases[] = {
        {"disk full", [](Faults& f) { f.write = {.after = 0, .times = -1, .code = SQLITE_FULL}; }, StoreFault::NoSpace},
        {"failing sync", [](Faults& f) { f.sync = {.after = 0, .times = -1, .code = SQLITE_IOERR_FSYNC}; },
         StoreFault::DeviceError},
        {"read-only file", [](Faults& f) { f.readOnly = true; }, StoreFault::NotAllowed},
        {"locked", [](Faults& f) { f.lock = {.after = 0, .times = -1, .code = SQLITE_BUSY}; }, StoreFault::Busy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the store for the same reason as in the read test: the connection is
        // opened through it and closed before it goes.
        test::FaultingVfs vfs;
        vfs.faults.only = "prefs.db";
        // A file that may only be read is so from its opening; the other faults come later.
        if (c.fault == StoreFault::NotAllowed) c.arm(vfs.faults);
        auto prefs = Open();
        c.arm(vfs.faults);
        // A new capture for each case, so the lines counted below come from this fault alone.
        Log::StartCapture();
        prefs->SetInt("LastEpisodeId", 106);
        for (int attempt = 0; attempt < 20; ++attempt) EXPECT_FALSE(prefs->Save());
        const std::string log = Log::StopCapture();
        EXPECT_EQ(prefs->Fault(), c.fault);
        EXPECT_TRUE(prefs->HasPending());
        EXPECT_EQ(prefs->GetInt("LastEpisodeId"), 106);
        std::size_t lines = 0;
        // Each search starts one character past the last hit, so the loop counts every place where
        // the text occurs.
        for (std::size_t at = log.find("not written"); at != std::string::npos; at = log.find("not written", at + 1)) {
            ++lines;
        }
        EXPECT_EQ(lines, 1u) << log;
        EXPECT_NE(log.find(std::string(FaultName(c.fault))), std::string::npos) << log;

        vfs.Clear();
        if (c.fault == StoreFault::NotAllowed) prefs = [&] {
            // The file may be written again; a connection made while it could not stays read-only.
            auto reopened = Open();
            reopened->SetInt("LastEpisodeId", 106);
            return reopened;
        }();
        EXPECT_TRUE(prefs->Save());
        EXPECT_EQ(prefs->Fault(), StoreFault::None);
        EXPECT_EQ(Committed(Db(), "LastEpisodeId"), Preferences::Value(std::int64_t{106}));
        // Puts 105 back so that 106 is a real change in the next case too, and shows that commits
        // go on working after the first good one.
        prefs->SetInt("LastEpisodeId", 105);
        EXPECT_TRUE(prefs->Save());
    }
}

// BEGIN IMMEDIATE takes SQLite's write lock and holds it until COMMIT, so the save in between is
// turned away as Busy while the change stays pending.
TEST_F(PreferencesFaultTest, AnotherProgramsLockTurnsACommitAwayAtOnceAndTheNextOneLands) {
    MakeStore();
    auto prefs = Open();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(Db().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE prefs SET value = 'other' WHERE key = 'EncryptedData';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    prefs->SetInt("LastEpisodeId", 107);
    EXPECT_FALSE(prefs->Save());
    EXPECT_EQ(prefs->Fault(), StoreFault::Busy);
    // Reads go on while the other program holds its lock.
    EXPECT_EQ(prefs->GetString("EncryptedData"), "block");
    // Comes from the pending write, as the file still holds the old number.
    EXPECT_EQ(prefs->GetInt("LastEpisodeId"), 107);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(prefs->Save());
    EXPECT_EQ(prefs->Fault(), StoreFault::None);
    EXPECT_EQ(Committed(Db(), "LastEpisodeId"), Preferences::Value(std::int64_t{107}));
    // The late commit writes its own key only, so the other program's change to a different key is
    // kept.
    EXPECT_EQ(Committed(Db(), "EncryptedData"), Preferences::Value(std::string("other")));
}

// SaveIfDue is handed the time, so the test walks through 40 seconds of retries without sleeping.
TEST_F(PreferencesFaultTest, TheFrameRetriesAFailedCommitAfterAPauseThatGrows) {
    MakeStore();
    test::FaultingVfs vfs;
    vfs.faults.only = "prefs.db";
    auto prefs = Open();
    vfs.faults.lock = {.after = 0, .times = -1, .code = SQLITE_BUSY};
    prefs->SetInt("LastEpisodeId", 108);
    const auto t0 = std::chrono::steady_clock::now();
    // Adding a duration of doubles to a steady_clock time would give another time type, so the
    // seconds are first cast to the clock's own duration.
    auto at = [&](double seconds) {
        return t0 + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    };
    // Seconds after the first failure, and whether a commit is tried then: 0.25 s, doubling to 8 s.
    const struct {
        double time;
        bool tried;
    } steps[] = {
        {0.0, true},   {0.2, false},  {0.25, true},  {0.7, false}, {0.75, true},  {1.7, false},
        {1.75, true},  {3.75, true},  {7.7, false},  {7.75, true}, {15.7, false}, {15.75, true},
        {23.7, false}, {23.75, true}, {31.75, true},
    };
    for (const auto& step : steps) {
        // Both a failed try and a skipped one return false. The number of refused locks tells them
        // apart, as it grows only when a commit really reaches for the file.
        const int before = vfs.failedLocks;
        EXPECT_FALSE(prefs->SaveIfDue(at(step.time)));
        EXPECT_EQ(vfs.failedLocks > before, step.tried) << step.time;
    }
    vfs.Clear();
    // The last try was at 31.75 and the pause stays at 8 s, so the next is due at 39.75. The fault
    // is already gone at 39.7, but the pause is still kept.
    EXPECT_FALSE(prefs->SaveIfDue(at(39.7)));
    EXPECT_TRUE(prefs->SaveIfDue(at(39.75)));
    EXPECT_FALSE(prefs->HasPending());
    // A store that works commits on every frame that has something pending.
    prefs->SetInt("LastEpisodeId", 109);
    EXPECT_TRUE(prefs->SaveIfDue(at(39.76)));
}

// ---- One copy of the game per data folder ----

TEST_F(PreferencesFaultTest, OnlyOneHolderOfADataFolderAtATime) {
    std::unique_ptr<DataFolderLock> first, second;
    ASSERT_EQ(DataFolderLock::Acquire(dir.Path(), first), DataFolderLock::Result::Acquired);
    std::string error;
    EXPECT_EQ(DataFolderLock::Acquire(dir.Path(), second, &error), DataFolderLock::Result::HeldElsewhere);
    EXPECT_FALSE(second);
    EXPECT_NE(error.find(dir.Path()), std::string::npos) << error;
    first.reset();
    EXPECT_EQ(DataFolderLock::Acquire(dir.Path(), second), DataFolderLock::Result::Acquired);
}

}  // namespace
}  // namespace pelloria
