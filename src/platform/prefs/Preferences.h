#pragma once
// The game's key-value store: integers and texts by key in one SQLite file ("prefs.db") in the
// data directory. Writes wait in memory until Save(), which commits them all in one durable
// transaction; reads see pending writes, so the game never notices the delay.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pelloria {

class Preferences {
public:
    using Value = std::variant<std::int64_t, std::string>;

    // Opens (creating if needed) dataDir/prefs.db. On failure returns null and, if `error` is given,
    // a message naming the file and the cause.
    static std::unique_ptr<Preferences> Open(const std::string& dataDir, std::string* error = nullptr);
    // A store that lives only as long as this object, for a run whose data directory cannot hold
    // one: the game still plays, and nothing reaches a disk. Null only when SQLite itself fails.
    static std::unique_ptr<Preferences> OpenInMemory(std::string* error = nullptr);

    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, const std::string& defaultValue = "") const;
    // The stored value as it is (integer or text), none when the key is absent.
    std::optional<Value> Get(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    // Every key, committed or pending, in key order.
    std::vector<std::string> Keys() const;

    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    // Deletes every key (committed at the next Save()).
    void DeleteAll();

    // Commits everything pending in one transaction. False (and logged) when the commit failed;
    // the pending writes are then kept for the next attempt.
    [[nodiscard]] bool Save();
    bool HasPending() const { return !pending_.empty() || deleteAll_; }

    const std::string& Path() const { return path_; }
    // False for a store from OpenInMemory: what it holds is gone when the game ends.
    bool IsPersistent() const { return persistent_; }
    // Transactions committed by Save() so far: one per flush that had something to write.
    std::uint64_t CommitCount() const { return commitCount_; }

private:
    Preferences() = default;
    static std::unique_ptr<Preferences> OpenFile(std::string path, bool persistent, std::string* error);
    std::optional<Value> ReadCommitted(std::string_view key) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* keys_ = nullptr;
    // Pending writes: a value, or none for a deletion.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool deleteAll_ = false;
    bool persistent_ = true;
    std::uint64_t commitCount_ = 0;
};

}  // namespace pelloria
