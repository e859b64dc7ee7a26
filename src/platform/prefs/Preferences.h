#pragma once
// The game's key-value store: integers and texts by key in one SQLite file ("prefs.db") in the
// data directory. Writes wait in memory until Save(), which commits them all in one durable
// transaction; reads see pending writes, so the game never notices the delay.
//
// Faults. A value that cannot be read is never taken for an absent one: Find() tells them apart,
// and the store keeps the first failure (ReadError()). Until it is repaired (Recover()) such a
// store commits nothing, so what could not be read is never replaced by defaults. A commit that
// fails keeps its writes pending and names its cause (Fault()); the frame tries again after a
// pause that grows (SaveIfDue()). Nothing here ever waits for another program's lock.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/prefs/StoreFault.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pelloria {

class Preferences {
public:
    using Value = std::variant<std::int64_t, std::string>;
    using SteadyTime = std::chrono::steady_clock::time_point;

    // The pause before the first retry of a failed commit, doubled after each failure up to the
    // longest one.
    static constexpr double FirstRetrySeconds = 0.25;
    static constexpr double LongestRetrySeconds = 8.0;

    // One look-up: a value, none for an absent key, or the reason it could not be read.
    struct Lookup {
        std::optional<Value> value;
        std::string error;
        bool Failed() const { return !error.empty(); }
    };

    // What a repair kept aside and brought back.
    struct Recovery {
        std::string keptAs;                  // the damaged file's copy (its -wal and -shm beside it)
        std::vector<std::string> recovered;  // keys read and written into the fresh store
        std::vector<std::string> lost;       // keys of the damaged store whose value could not be read
        bool unnamedLost = false;            // part of the file could not be walked: keys unknown
        std::string cause;                   // why the store was found damaged
    };

    // Opens (creating if needed) dataDir/prefs.db. On failure returns null and, if given, a message
    // naming the file and the cause, and the cause's kind.
    static std::unique_ptr<Preferences> Open(const std::string& dataDir, std::string* error = nullptr,
                                             StoreFault* fault = nullptr);
    // As Open, and the whole file is read once (CheckReadable): a file that is no database any more
    // (random bytes, cut short) or that cannot be read whole is kept aside and a fresh store is
    // made of what still reads (LastRecovery()). The damaged file itself is never written: when it
    // cannot be kept aside or the fresh store not written, this fails like Open.
    static std::unique_ptr<Preferences> OpenOrRecover(const std::string& dataDir, std::string* error = nullptr,
                                                      StoreFault* fault = nullptr);
    // A store that lives only as long as this object, for a run whose data directory cannot hold
    // one: the game still plays, and nothing reaches a disk. Null only when SQLite itself fails.
    static std::unique_ptr<Preferences> OpenInMemory(std::string* error = nullptr);

    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, const std::string& defaultValue = "") const;
    // The stored value as it is (integer or text), a pending write first.
    Lookup Find(std::string_view key) const;
    // As Find, none both when the key is absent and when it could not be read.
    std::optional<Value> Get(std::string_view key) const { return Find(key).value; }
    bool HasKey(std::string_view key) const;
    // Every key, committed or pending, in key order (as far as they can be read).
    std::vector<std::string> Keys() const;

    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    // Deletes every key (committed at the next Save()).
    void DeleteAll();

    // ---- Reading faults and repair ----
    // The first read that failed since the store opened or was repaired; empty while all worked.
    const std::string& ReadError() const { return readError_; }
    StoreFault ReadFault() const { return readFault_; }
    // Reads the whole file (its structure and every row), once per opening. False, with
    // ReadError() set, when any of it cannot be read.
    [[nodiscard]] bool CheckReadable();
    // Keeps the file aside as "prefs.db.damaged-YYYYMMDD-HHMMSS" (a counter added rather than
    // replace an older copy), reads it row by row and replaces it by a fresh store of everything
    // that could be read. Pending writes stay pending. On failure the damaged file is left as it
    // was and the store still commits nothing.
    [[nodiscard]] bool Recover(std::string* error = nullptr, StoreFault* fault = nullptr);
    // The last repair of this store, none if it was never repaired.
    const std::optional<Recovery>& LastRecovery() const { return recovery_; }

    // ---- Commits ----
    // Commits everything pending in one transaction, now. False when the commit failed; the
    // pending writes are then kept for the next attempt.
    [[nodiscard]] bool Save();
    // As Save, but after a failed commit only once the pause before the next attempt is over
    // (false until then). The frame calls this.
    bool SaveIfDue(SteadyTime now);
    bool HasPending() const { return !pending_.empty() || deleteAll_; }
    // Why the last commit failed; None once one worked.
    StoreFault Fault() const { return fault_; }
    const std::string& FaultCause() const { return faultCause_; }

    const std::string& Path() const { return path_; }
    // False for a store from OpenInMemory: what it holds is gone when the game ends.
    bool IsPersistent() const { return persistent_; }
    // Transactions committed by Save() so far: one per flush that had something to write.
    std::uint64_t CommitCount() const { return commitCount_; }

private:
    Preferences() = default;
    static std::unique_ptr<Preferences> OpenFile(std::string path, bool persistent, std::string* error,
                                                 StoreFault* fault);
    [[nodiscard]] bool Connect(std::string* error, StoreFault* fault);
    // Closes the connection; without a checkpoint, nothing of the WAL moves into the file.
    void Disconnect(bool checkpoint);
    Lookup ReadCommitted(std::string_view key) const;
    void NoteReadFailure(const std::string& what, int rc) const;
    bool Commit(SteadyTime now);
    bool CommitFailed(StoreFault fault, const std::string& cause, SteadyTime now);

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

    // Reads are const, yet a failed one must be remembered.
    mutable std::string readError_;
    mutable StoreFault readFault_ = StoreFault::None;
    bool checkedWhole_ = false;  // CheckReadable found every page and row readable

    StoreFault fault_ = StoreFault::None;
    std::string faultCause_;
    double retryDelay_ = 0.0;
    SteadyTime nextAttempt_{};
    int failedCommits_ = 0;
    unsigned loggedFaults_ = 0;  // one bit per fault kind: the log tells each cause once
    bool faultLogged_ = false;   // this run of failures was logged, so its end is too

    std::optional<Recovery> recovery_;
};

}  // namespace pelloria
