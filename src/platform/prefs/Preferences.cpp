/*
 * Keeps keyed integers and texts in a SQLite table, with an overlay of pending writes in front of
 * it. A look-up asks the overlay first, then the prepared SELECT; a commit plays the overlay into
 * the table inside one transaction and empties it only after COMMIT succeeds. Opening goes through
 * Connect(), which sets up the table before it prepares the statements, and Disconnect() undoes
 * both. Two separate fault states steer control: readError_ blocks commits until Recover() clears
 * it, while fault_ only delays the next SaveIfDue(). Recover() closes the connection before it
 * touches the file, then connects anew.
 */
#include "platform/prefs/Preferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <limits>
#include <set>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/prefs/StoreSalvage.h"

namespace pelloria {
namespace {

// Resets a statement when it goes out of scope, so an early return never leaves it mid-step.
struct StatementScope {
    explicit StatementScope(sqlite3_stmt* s) : stmt(s) {}
    ~StatementScope() {
        // A SELECT left on a row would also keep its read transaction open, and with it an old
        // snapshot that stops a WAL checkpoint from finishing.
        sqlite3_reset(stmt);
        // A reset keeps the bound values, so they are cleared apart; this frees SQLite's copies of
        // the key and text.
        sqlite3_clear_bindings(stmt);
    }
    sqlite3_stmt* stmt;
};

// The length is passed because a string_view need not end in a zero byte. SQLITE_TRANSIENT makes
// SQLite take its own copy, so the caller's text may go away before the step. Parameter indexes
// start at 1.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Returns a null pointer constant so that a function returning a unique_ptr can log, fill both
// optional outputs and fail in one return statement.
std::nullptr_t OpenFailed(const std::string& path, const std::string& cause, StoreFault kind, std::string* error,
                          StoreFault* fault) {
    const std::string message = "Cannot open preferences " + path + ": " + cause;
    Log::Error(message);
    if (error) *error = message;
    if (fault) *fault = kind;
    return nullptr;
}

// A step that another connection's momentary lock turned away is tried again at once a few times:
// in WAL mode readers meet such a lock only for an instant (a checkpoint, a recovery).
int StepRead(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    for (int retry = 0; retry < 3 && (rc == SQLITE_BUSY || rc == SQLITE_LOCKED); ++retry) {
        // The reset puts the statement back at its start but keeps its bindings, so a look-up
        // still asks for the same key. A walk over many rows starts again from the first one,
        // which its caller must bear.
        sqlite3_reset(stmt);
        rc = sqlite3_step(stmt);
    }
    return rc;
}

// One bit per kind, so a kind with the value 3 gives 8. The enum's values must stay below the
// number of bits in an unsigned.
unsigned FaultBit(StoreFault fault) { return 1u << static_cast<unsigned>(fault); }

}  // namespace

std::unique_ptr<Preferences> Preferences::Open(const std::string& dataDir, std::string* error, StoreFault* fault) {
    namespace fs = std::filesystem;
    const std::string path = (fs::path(dataDir) / "prefs.db").string();
    std::error_code ec;
    // A directory that already exists is no error here, so later runs pass straight through.
    fs::create_directories(dataDir, ec);
    if (ec) {
        return OpenFailed(path, "cannot create the data directory (" + ec.message() + ")",
                          ec == std::errc::no_space_on_device ? StoreFault::NoSpace
                          : ec == std::errc::permission_denied || ec == std::errc::read_only_file_system
                              ? StoreFault::NotAllowed
                              : StoreFault::Unavailable,
                          error, fault);
    }
    return OpenFile(path, true, error, fault);
}

std::unique_ptr<Preferences> Preferences::OpenOrRecover(const std::string& dataDir, std::string* error,
                                                        StoreFault* fault) {
    StoreFault kind = StoreFault::None;
    std::string openError;
    if (auto prefs = Open(dataDir, &openError, &kind)) {
        // Open() alone proves little about the rows: damage deeper in the file shows only once
        // every page and row has been read.
        if (prefs->CheckReadable()) return prefs;
        if (prefs->ReadFault() == StoreFault::Busy) {
            // Held by another program, not damaged: nothing to repair, and nothing to read either.
            if (error) *error = prefs->ReadError();
            if (fault) *fault = StoreFault::Busy;
            return nullptr;
        }
        // Repairs through the same object, so the caller gets a store already connected to the
        // fresh file. On failure the message tells what hindered the repair, while the kind below
        // stays Damaged.
        if (prefs->Recover(error, fault)) return prefs;
        if (fault) *fault = StoreFault::Damaged;
        return nullptr;
    }
    if (error) *error = openError;
    if (fault) *fault = kind;
    // A full disk, a missing permission or a lock says nothing about the file's content, so only
    // Damaged goes on to a repair that replaces the file.
    if (kind != StoreFault::Damaged) return nullptr;
    // Not even a database: there is no connection to it to repair through.
    std::unique_ptr<Preferences> prefs(new Preferences());
    // This object never went through Connect(), so the state Recover() relies on is set by hand:
    // the path, and a read fault of Damaged, which keeps it from taking the failure for a passing
    // one. persistent_ is already true by default.
    prefs->path_ = (std::filesystem::path(dataDir) / "prefs.db").string();
    prefs->readError_ = openError;
    prefs->readFault_ = StoreFault::Damaged;
    if (!prefs->Recover(error, fault)) {
        if (fault) *fault = StoreFault::Damaged;
        return nullptr;
    }
    return prefs;
}

std::unique_ptr<Preferences> Preferences::OpenInMemory(std::string* error) {
    // SQLite takes the name ":memory:" for a private database without a file; persistent set to
    // false makes Recover() refuse it.
    return OpenFile(":memory:", false, error, nullptr);
}

std::unique_ptr<Preferences> Preferences::OpenFile(std::string path, bool persistent, std::string* error,
                                                   StoreFault* fault) {
    std::unique_ptr<Preferences> prefs(new Preferences());
    prefs->path_ = std::move(path);
    prefs->persistent_ = persistent;
    if (!prefs->Connect(error, fault)) return nullptr;
    return prefs;
}

bool Preferences::Connect(std::string* error, StoreFault* fault) {
    auto fail = [&](const std::string& cause, int rc) {
        // The kind is worked out before Disconnect(), since the system error belongs to the handle
        // that is about to close. The cause is already a string of its own by then.
        const StoreFault kind = FaultOfSqlite(rc, db_ ? sqlite3_system_errno(db_) : 0);
        Disconnect(false);
        OpenFailed(path_, cause, kind, error, fault);
        return false;
    };
    // SQLite may hand back a handle even when opening fails; it carries the message and still has
    // to be closed, which fail() does. NOMUTEX leaves out SQLite's lock on the connection, so two
    // threads must not use this object at once.
    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) return fail(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc), rc);
    // The frame never waits for another program's lock: a busy store is tried again on a later frame.
    sqlite3_busy_timeout(db_, 0);
    // WAL with a full sync per commit: a committed change survives a crash or power loss, and a
    // torn write can never leave a half-updated store. (A store in memory keeps its own journal.)
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value);";
    char* message = nullptr;
    // Opening reads nothing yet, so a file that is no database is first noticed here. The value
    // column has no declared type, so SQLite converts nothing: the text "42" comes back as text
    // and the number 42 as an integer.
    if (sqlite3_exec(db_, setup, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string cause = message ? message : sqlite3_errmsg(db_);
        // The message from sqlite3_exec is the caller's to free, hence the copy into cause first;
        // freeing null does nothing.
        sqlite3_free(message);
        return fail(cause, sqlite3_extended_errcode(db_));
    }
    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&select_, "SELECT value FROM prefs WHERE key = ?1"},
        {&upsert_, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&remove_, "DELETE FROM prefs WHERE key = ?1"},
        {&keys_, "SELECT key FROM prefs ORDER BY key"},
    };
    // Runs after the setup because preparing a statement fails while its table does not exist. If
    // one fails, the ones already prepared are finalized by Disconnect(), and the rest are still
    // null.
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
            return fail(sqlite3_errmsg(db_), sqlite3_extended_errcode(db_));
        }
    }
    if (persistent_ && sqlite3_db_readonly(db_, "main") == 1) {
        // SQLite opens a file it may not write read-only without a word; every commit would fail.
        Log::Warning("Preferences: " + path_ + " may only be read; changes cannot be saved");
    }
    return true;
}

void Preferences::Disconnect(bool checkpoint) {
    for (sqlite3_stmt** s : {&select_, &upsert_, &remove_, &keys_}) {
        // Statements go before the connection: sqlite3_close refuses to close while one is left.
        // Finalizing null does nothing, so a half-finished Connect() or a second Disconnect() is
        // fine here.
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (!db_) return;
    // The last connection to close normally moves the WAL into the main file and deletes it.
    // Switched off, the file and its -wal stay as found, for a repair to copy and read.
    if (!checkpoint) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
}

// Pending writes are not committed here, so the owner must call Save() first. After a read failure
// the WAL is left alone rather than moved into a file that may be damaged.
Preferences::~Preferences() { Disconnect(readError_.empty()); }

// ---------------------------------------------------------------------------------------------
// Reading

void Preferences::NoteReadFailure(const std::string& what, int rc) const {
    if (!readError_.empty()) return;  // the first failure says it; the others follow from it
    readError_ = "cannot read " + what + " from " + path_ + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    readFault_ = FaultOfSqlite(rc, db_ ? sqlite3_system_errno(db_) : 0);
    // Keeps readFault_ from being None while readError_ is set. Commit() passes this kind to
    // CommitFailed(), and None there would mean no fault, so SaveIfDue() would try again on each
    // frame without a pause.
    if (readFault_ == StoreFault::None) readFault_ = StoreFault::Damaged;
    Log::Error("Preferences: " + readError_ + "; nothing is written until the store is repaired");
}

Preferences::Lookup Preferences::ReadCommitted(std::string_view key) const {
    // After DeleteAll() the committed rows still exist until the next commit, but must already
    // look absent.
    if (deleteAll_) return {};
    // No statement means no connection, as after a reconnect that failed. That is reported as a
    // failure, not as an absent key, and it blocks commits as well.
    if (!select_) {
        NoteReadFailure("\"" + std::string(key) + "\"", SQLITE_CANTOPEN);
        return {std::nullopt, readError_};
    }
    StatementScope scope(select_);
    BindText(select_, 1, key);
    const int rc = StepRead(select_);
    if (rc == SQLITE_DONE) return {};
    if (rc != SQLITE_ROW) {
        const int code = sqlite3_extended_errcode(db_);
        // Built from SQLite's message for this key, since readError_ may still hold an earlier
        // failure on another one.
        Lookup failed{std::nullopt, std::string("cannot read \"") + std::string(key) + "\": " + sqlite3_errmsg(db_)};
        NoteReadFailure("\"" + std::string(key) + "\"", code);
        return failed;
    }
    switch (sqlite3_column_type(select_, 0)) {
        case SQLITE_NULL:
            // A row holding NULL counts as no value, so the getters fall back to their default.
            return {};
        case SQLITE_INTEGER:
            return {Value(static_cast<std::int64_t>(sqlite3_column_int64(select_, 0))), {}};
        default: {
            // Anything else (a real, a blob from some other writer) is read as its text.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
            // Asked after sqlite3_column_text, because that call may convert the value and the
            // byte count must be that of the converted text. With an explicit length, zero bytes
            // inside a text survive.
            const int n = sqlite3_column_bytes(select_, 0);
            return {Value(std::string(text ? text : "", static_cast<std::size_t>(n))), {}};
        }
    }
}

Preferences::Lookup Preferences::Find(std::string_view key) const {
    // A pending deletion is an entry without a value, so it returns none with no error and the
    // committed row behind it is not consulted.
    if (auto it = pending_.find(key); it != pending_.end()) return {it->second, {}};
    return ReadCommitted(key);
}

bool Preferences::HasKey(std::string_view key) const { return Get(key).has_value(); }

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const auto v = Get(key);
    if (!v) return defaultValue;
    const auto* i = std::get_if<std::int64_t>(&*v);
    // The store holds 64 bits. A value such as 3000000000 does not fit an int and gives the
    // default instead of a wrapped number; so does a text.
    if (!i || *i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(*i);
}

std::string Preferences::GetString(std::string_view key, const std::string& defaultValue) const {
    const auto v = Get(key);
    if (!v) return defaultValue;
    const auto* s = std::get_if<std::string>(&*v);
    // An integer is not turned into text: a key set with SetInt() gives the default here.
    return s ? *s : defaultValue;
}

std::vector<std::string> Preferences::Keys() const {
    std::set<std::string, std::less<>> keys;
    if (!deleteAll_ && keys_) {
        StatementScope scope(keys_);
        int rc = SQLITE_ROW;
        while ((rc = StepRead(keys_)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(keys_, 0));
            // The set also absorbs keys seen twice when StepRead() had to start the walk again.
            keys.emplace(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(keys_, 0)));
        }
        if (rc != SQLITE_DONE) NoteReadFailure("the keys", sqlite3_extended_errcode(db_));
    } else if (!deleteAll_) {
        NoteReadFailure("the keys", SQLITE_CANTOPEN);
    }
    // Lays the pending writes over the committed keys: with a and b committed, a deleted and c
    // set, the result is b and c.
    for (const auto& [key, value] : pending_) {
        if (value) {
            keys.insert(key);
        } else {
            keys.erase(key);
        }
    }
    return {keys.begin(), keys.end()};
}

bool Preferences::CheckReadable() {
    // An earlier failure stands until Recover() clears it, so asking again does not read the file
    // again.
    if (!readError_.empty()) return false;
    if (checkedWhole_) return true;
    if (!db_) {
        NoteReadFailure("the store", SQLITE_CANTOPEN);
        return false;
    }
    // The structure first (every page of the table and its key index), then every row whole.
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
        rc = StepRead(check);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            const std::string verdict = text ? text : "";
            // quick_check gives a single row "ok" or rows describing problems, of which the first
            // is enough. The step itself succeeded, so SQLite has no error to report and the fault
            // is set by hand instead of through NoteReadFailure().
            if (verdict != "ok") {
                readError_ = "the check of " + path_ + " found damage: " + verdict.substr(0, 200);
                readFault_ = StoreFault::Damaged;
                Log::Error("Preferences: " + readError_ + "; nothing is written until the store is repaired");
            }
        } else {
            NoteReadFailure("the structure", sqlite3_extended_errcode(db_));
        }
    } else {
        NoteReadFailure("the structure", sqlite3_extended_errcode(db_));
    }
    sqlite3_finalize(check);
    if (!readError_.empty()) return false;

    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, length(value) FROM prefs", -1, &all, nullptr) != SQLITE_OK) {
        NoteReadFailure("the rows", sqlite3_extended_errcode(db_));
    } else {
        // The rows are stepped through for their failures alone. length() of a text has to count
        // its characters, which makes SQLite load the whole value, including what lies on overflow
        // pages.
        while ((rc = StepRead(all)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) NoteReadFailure("the rows", sqlite3_extended_errcode(db_));
    }
    sqlite3_finalize(all);
    checkedWhole_ = readError_.empty();
    return checkedWhole_;
}

bool Preferences::Recover(std::string* error, StoreFault* fault) {
    std::string cause;
    StoreFault kind = StoreFault::None;
    auto fail = [&](const std::string& what) {
        Log::Error("Preferences: the damaged store " + path_ + " is not repaired: " + what);
        if (error) *error = what;
        if (fault) *fault = kind;
        // Reads go on as well as they can; commits stay refused, the damage is still there.
        if (!db_) (void)Connect(nullptr, nullptr);
        return false;
    };
    if (!persistent_) return fail("a store in memory has no file to repair");
    // Copied now, because readError_ is cleared further down and the log and the Recovery still
    // need it.
    const std::string damage = readError_.empty() ? "repair asked for" : readError_;
    // Closed without a checkpoint, so that the copy made next holds the file and its WAL as they
    // were found.
    Disconnect(false);
    const auto keptAs = StoreSalvage::KeepAside(path_, StoreSalvage::Stamp(), cause, kind);
    if (!keptAs) return fail(cause);
    StoreSalvage::Rows rows = StoreSalvage::ReadRows(path_);
    auto dropCopy = [&] {
        std::error_code ec;
        for (const char* side : {"", "-wal", "-shm"}) std::filesystem::remove(*keptAs + side, ec);
    };
    // Also taken when a repair was asked for without a read failure: readFault_ is None then, and
    // if every row reads, the store is merely reopened.
    if (readFault_ != StoreFault::Damaged && rows.firstError.empty()) {
        // The device failed a read once, and now everything reads: the file was never damaged.
        dropCopy();
        readError_.clear();
        readFault_ = StoreFault::None;
        if (!Connect(&cause, &kind)) return fail(cause);
        Log::Warning("Preferences: " + path_ + " reads whole again after: " + damage);
        if (error) error->clear();
        if (fault) *fault = StoreFault::None;
        return true;
    }
    // Must come before Replace(), which puts the new store at the same path.
    if (rows.deviceFailed) {
        // The device fails to read it, which may pass: a fresh store would lose for good what is
        // only unreadable for now. It stays as it is, unwritten.
        dropCopy();
        kind = StoreFault::DeviceError;
        // A repair asked for on a store without a read error gets one here, so that commits are
        // refused from now on.
        if (readError_.empty()) readError_ = rows.firstError;
        if (readFault_ == StoreFault::None) readFault_ = StoreFault::DeviceError;
        return fail("the device fails to read it (" + rows.firstError + ")");
    }
    if (!StoreSalvage::Replace(path_, rows.values, cause, kind)) return fail(cause);

    Recovery recovery;
    recovery.keptAs = *keptAs;
    for (const auto& [key, value] : rows.values) recovery.recovered.push_back(key);
    recovery.lost = std::move(rows.lost);
    recovery.unnamedLost = rows.unnamedLost;
    recovery.cause = damage;
    readError_.clear();
    readFault_ = StoreFault::None;
    std::string connectError;
    StoreFault connectFault = StoreFault::None;
    if (!Connect(&connectError, &connectFault)) {
        kind = connectFault;
        // The fresh file is in place but could not be opened, so the read fault is set anew and
        // commits stay blocked.
        readError_ = connectError;
        readFault_ = connectFault;
        return fail(connectError);
    }
    Log::Warning("Preferences: " + path_ + " was damaged (" + damage + "); kept aside as " + recovery.keptAs +
                 ", " + std::to_string(recovery.recovered.size()) + " values recovered, " +
                 std::to_string(recovery.lost.size()) + " lost" +
                 (recovery.unnamedLost ? ", and part of the file could not be read at all" : ""));
    // Set only once the new store is open, so LastRecovery() tells of completed repairs alone.
    recovery_ = std::move(recovery);
    checkedWhole_ = true;  // written just now from values that read whole
    if (error) error->clear();
    if (fault) *fault = StoreFault::None;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Writing

void Preferences::SetInt(std::string_view key, int value) {
    // One entry per key, the last write winning: ten changes between two commits write one row.
    // The int is widened so that the variant holds a single integer type.
    pending_.insert_or_assign(std::string(key), std::optional<Value>(Value(static_cast<std::int64_t>(value))));
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    pending_.insert_or_assign(std::string(key), std::optional<Value>(Value(std::string(value))));
}

void Preferences::DeleteKey(std::string_view key) {
    // Records a deletion instead of erasing the entry, which would let the committed value show
    // again and leave its row in the store.
    pending_.insert_or_assign(std::string(key), std::optional<Value>());
}

void Preferences::DeleteAll() {
    // Earlier writes are dropped, so pending_ then holds only what is set after this call.
    // Commit() relies on that when it clears the table first and writes pending_ second.
    pending_.clear();
    deleteAll_ = true;
}

// Ignores the pause after a failure; if this attempt fails too, the pause grows as it would from
// SaveIfDue().
bool Preferences::Save() { return Commit(std::chrono::steady_clock::now()); }

bool Preferences::SaveIfDue(SteadyTime now) {
    if (!HasPending()) return true;
    if (fault_ != StoreFault::None && now < nextAttempt_) return false;
    return Commit(now);
}

bool Preferences::CommitFailed(StoreFault fault, const std::string& cause, SteadyTime now) {
    // Read before fault_ changes below, since None marks the first failure of a run. The pauses go
    // 0.25, 0.5, 1, 2, 4, 8 and then stay at 8 seconds; a failure at 10.0 is tried again from
    // 10.25, and the next from 10.75.
    retryDelay_ = fault_ == StoreFault::None ? FirstRetrySeconds : std::min(retryDelay_ * 2.0, LongestRetrySeconds);
    nextAttempt_ = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(retryDelay_));
    ++failedCommits_;
    const bool newCause = fault != fault_;
    fault_ = fault;
    faultCause_ = cause;
    const std::string line = "Preferences: changes not written to " + path_ + " (" + std::string(FaultName(fault)) +
                             "): " + cause + "; they stay in memory and are tried again";
    // The bits outlast a successful commit, so a kind that comes back later goes at most to the
    // debug log, and the end of that run is not announced either.
    if ((loggedFaults_ & FaultBit(fault)) == 0) {
        loggedFaults_ |= FaultBit(fault);
        faultLogged_ = true;
        Log::Error(line);
    } else if (newCause) {
        Log::Debug(line);
    }
    return false;
}

bool Preferences::Commit(SteadyTime now) {
    if (!HasPending()) return true;
    if (!readError_.empty()) {
        // What could not be read may be a default in the game's memory by now: writing it would
        // put it over the player's value. Only a repaired store is written.
        return CommitFailed(readFault_, "the store could not be read (" + readError_ + ") and is not repaired", now);
    }
    if (!db_) return CommitFailed(StoreFault::Unavailable, "the store is not open", now);
    auto exec = [&](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
    auto fail = [&](const char* what) {
        // The codes and the message are taken before ROLLBACK, which would overwrite them on the
        // connection.
        const int rc = sqlite3_extended_errcode(db_);
        const int err = sqlite3_system_errno(db_);
        const std::string cause = std::string("cannot ") + what + ": " + sqlite3_errmsg(db_);
        // SQLite rolls back by itself on some errors, such as a full disk; autocommit is 0 only
        // while a transaction is still open. Left open, it would make the next BEGIN fail.
        if (sqlite3_get_autocommit(db_) == 0) exec("ROLLBACK");
        StoreFault fault = FaultOfSqlite(rc, err);
        if (fault == StoreFault::None) fault = StoreFault::Unavailable;
        return CommitFailed(fault, cause, now);
    };
    // IMMEDIATE takes the write lock at the start, so a store busy with another writer is noticed
    // before a row is changed.
    if (!exec("BEGIN IMMEDIATE")) return fail("begin a commit");
    if (deleteAll_ && !exec("DELETE FROM prefs")) return fail("clear the store");
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* stmt = value ? upsert_ : remove_;
        // Resets the statement on each pass: the same upsert serves the next key, and SQLite
        // refuses new bindings on a statement that was stepped and not reset.
        StatementScope scope(stmt);
        BindText(stmt, 1, key);
        if (value) {
            if (const auto* i = std::get_if<std::int64_t>(&*value)) {
                sqlite3_bind_int64(stmt, 2, *i);
            } else {
                BindText(stmt, 2, std::get<std::string>(*value));
            }
        }
        if (sqlite3_step(stmt) != SQLITE_DONE) return fail("write");
    }
    if (!exec("COMMIT")) return fail("commit");
    ++commitCount_;
    // Only reached after COMMIT; each failure above returns with pending_ and deleteAll_
    // untouched, so the next attempt repeats the whole set.
    pending_.clear();
    deleteAll_ = false;
    if (fault_ != StoreFault::None) {
        if (faultLogged_) {
            Log::Info("Preferences: " + path_ + " written again after " + std::to_string(failedCommits_) +
                      " failed commits");
        }
        fault_ = StoreFault::None;
        faultCause_.clear();
        retryDelay_ = 0.0;
        failedCommits_ = 0;
        faultLogged_ = false;
    }
    return true;
}

}  // namespace pelloria
