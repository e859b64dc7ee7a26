/*
 * Exercises a key-value store kept in an SQLite file, and checks what has reached the disk through
 * a second, read-only connection. Tests make changes, read them back through the same object while
 * they are pending, then call Save and look at the file again. Comparing these two views is what
 * tells a pending change from a committed one. Other cases cover opens that must fail, a store
 * held in memory and the count of commits.
 */
#include "platform/prefs/Preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempDir.h"
#include "platform/core/Log.h"

namespace pelloria {
namespace {

// Reads one value's SQLite type straight from the file, as another process would see it.
std::string CommittedType(const std::string& dbPath, const std::string& key) {
    sqlite3* db = nullptr;
    std::string type = "missing";
    // A read-only open does not create a file, so a path with no database leaves "missing" instead
    // of making an empty one.
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        // typeof names the storage class SQLite holds, so the answer does not depend on how
        // Preferences converts values.
        sqlite3_prepare_v2(db, "SELECT typeof(value) FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // The text belongs to the statement and dies with sqlite3_finalize, so it is copied into
        // the string first. No row for the key leaves "missing".
        if (sqlite3_step(stmt) == SQLITE_ROW) type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    // SQLite can hand back a handle even when opening fails, so the close stands outside the if;
    // closing a null handle does nothing.
    sqlite3_close(db);
    return type;
}

class PreferencesTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so tests do not share a folder, while repeated
    // Open calls within one test reach the same store.
    test::TempDir dir;
    std::unique_ptr<Preferences> Open() {
        std::string error;
        auto p = Preferences::Open(dir.Path(), &error);
        EXPECT_TRUE(p) << error;
        return p;
    }
};

TEST_F(PreferencesTest, PendingWritesAreReadableButReachTheFileOnlyOnSave) {
    auto prefs = Open();
    prefs->SetInt("LastEpisodeId", 105);
    prefs->SetString("PlayerName", "Mira");
    EXPECT_TRUE(prefs->HasPending());
    EXPECT_EQ(prefs->GetInt("LastEpisodeId"), 105);
    EXPECT_EQ(prefs->GetString("PlayerName"), "Mira");
    EXPECT_EQ(CommittedType(prefs->Path(), "LastEpisodeId"), "missing");

    ASSERT_TRUE(prefs->Save());
    EXPECT_FALSE(prefs->HasPending());
    EXPECT_EQ(CommittedType(prefs->Path(), "LastEpisodeId"), "integer");
    EXPECT_EQ(CommittedType(prefs->Path(), "PlayerName"), "text");

    // The first store is released before the second opens, so the values read below can only have
    // come from the file.
    prefs.reset();
    auto again = Open();
    EXPECT_EQ(again->GetInt("LastEpisodeId"), 105);
    EXPECT_EQ(again->GetString("PlayerName"), "Mira");
}

TEST_F(PreferencesTest, DefaultsForMissingKeysAndForValuesOfTheOtherKind) {
    auto prefs = Open();
    prefs->SetInt("n", -7);
    prefs->SetString("s", "12");
    ASSERT_TRUE(prefs->Save());
    struct Case {
        const char* key;
        int intDefault;
        int expectedInt;
        const char* stringDefault;
        const char* expectedString;
    } cases[] = {
        {"n", 3, -7, "d", "d"},      // an integer is not a text
        {"s", 3, 3, "d", "12"},      // a text is not an integer, even when it reads like one
        {"absent", 9, 9, "x", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(prefs->GetInt(c.key, c.intDefault), c.expectedInt) << c.key;
        EXPECT_EQ(prefs->GetString(c.key, c.stringDefault), c.expectedString) << c.key;
    }
    EXPECT_TRUE(prefs->HasKey("n"));
    EXPECT_FALSE(prefs->HasKey("absent"));
}

TEST_F(PreferencesTest, DeletionsAndOverwritesArePendingLikeWrites) {
    auto prefs = Open();
    prefs->SetString("a", "1");
    prefs->SetString("b", "2");
    prefs->SetInt("c", 3);
    ASSERT_TRUE(prefs->Save());

    prefs->DeleteKey("a");
    prefs->SetInt("b", 20);  // a text replaced by an integer
    prefs->SetString("d", "");
    EXPECT_FALSE(prefs->HasKey("a"));
    // Keys merges pending changes with saved ones: a, b and c were saved, a is deleted and d
    // added, which leaves b, c and d.
    EXPECT_EQ(prefs->Keys(), (std::vector<std::string>{"b", "c", "d"}));
    // The deletion has not been saved, so the file still holds the old text although HasKey
    // already says no.
    EXPECT_EQ(CommittedType(prefs->Path(), "a"), "text");
    ASSERT_TRUE(prefs->Save());
    EXPECT_EQ(CommittedType(prefs->Path(), "a"), "missing");
    EXPECT_EQ(CommittedType(prefs->Path(), "b"), "integer");
    EXPECT_TRUE(prefs->HasKey("d"));  // an empty text is still a value

    // Order matters here: the wipe covers b, c and d, while e is set after it and must survive the
    // same Save.
    prefs->DeleteAll();
    prefs->SetInt("e", 1);
    EXPECT_EQ(prefs->Keys(), (std::vector<std::string>{"e"}));
    ASSERT_TRUE(prefs->Save());
    EXPECT_EQ(Open()->Keys(), (std::vector<std::string>{"e"}));
}

TEST_F(PreferencesTest, OpenNamesTheFileAndTheCauseWhenItCannotOpen) {
    const std::string notADb = dir.Path() + "/garbage";
    std::filesystem::create_directories(notADb);
    {
        // The unnamed stream closes at the end of the statement, so the bytes are on disk before
        // Open reads them. A run of 'x' lacks the header an SQLite file starts with.
        std::ofstream(notADb + "/prefs.db") << std::string(4096, 'x');
    }
    // A plain file takes the place of the parent folder, so "blocked/inner" cannot be created or
    // entered.
    const std::string blocked = dir.Path() + "/blocked";
    std::ofstream(blocked) << "a file where a folder should be";

    for (const std::string& d : {notADb, blocked + "/inner"}) {
        std::string error;
        Log::StartCapture();
        auto prefs = Preferences::Open(d, &error);
        Log::StopCapture();
        EXPECT_FALSE(prefs) << d;
        EXPECT_NE(error.find(d), std::string::npos) << error;
        EXPECT_NE(error.find("prefs.db: "), std::string::npos) << error;
    }
}

TEST_F(PreferencesTest, AStoreInMemoryFollowsTheSameRulesAndTouchesNoDisk) {
    std::string error;
    auto memory = Preferences::OpenInMemory(&error);
    ASSERT_TRUE(memory) << error;
    EXPECT_FALSE(memory->IsPersistent());
    EXPECT_TRUE(Open()->IsPersistent());

    memory->SetInt("LastEpisodeId", 105);
    memory->SetString("PlayerName", "Mira");
    EXPECT_TRUE(memory->HasPending());
    ASSERT_TRUE(memory->Save());
    EXPECT_FALSE(memory->HasPending());
    memory->DeleteKey("PlayerName");
    // The deletion gets a Save of its own, so Keys below shows that a removal also lasts in a
    // store without a file.
    ASSERT_TRUE(memory->Save());
    EXPECT_EQ(memory->GetInt("LastEpisodeId"), 105);
    EXPECT_EQ(memory->Keys(), (std::vector<std::string>{"LastEpisodeId"}));

    // Each store in memory is its own: nothing is shared through a file.
    auto other = Preferences::OpenInMemory();
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->Keys().empty());
    // The store in memory still has a Path, but no file may appear there, even after two saves.
    EXPECT_FALSE(std::filesystem::exists(memory->Path()));
}

TEST_F(PreferencesTest, OnlyASaveWithSomethingToWriteCountsAsACommit) {
    auto prefs = Open();
    EXPECT_EQ(prefs->CommitCount(), 0u);
    ASSERT_TRUE(prefs->Save());  // nothing pending
    EXPECT_EQ(prefs->CommitCount(), 0u);
    prefs->SetInt("a", 1);
    prefs->SetInt("b", 2);
    ASSERT_TRUE(prefs->Save());
    // Two changes written by one Save count as one commit, not two.
    EXPECT_EQ(prefs->CommitCount(), 1u);
}

}  // namespace
}  // namespace pelloria
