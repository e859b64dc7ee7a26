/*
 * Rescues a SQLite preference table in three independent steps: copy the file set under an unused
 * name, collect the rows that can still be fetched, and build a new database that is renamed over
 * the old one. ReadRows returns its values in the map type that Replace takes, so a caller can
 * pass them on or edit them in between. Failures come back as a text and a StoreFault, or inside
 * Rows for the reading step. Files are synced before their folder, so that a name never becomes
 * durable ahead of its contents.
 */
#include "platform/prefs/StoreSalvage.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <set>
#include <system_error>

#include "platform/core/Clock.h"

namespace pelloria {
namespace fs = std::filesystem;
namespace {

// Suffixes SQLite appends to the database name. The copying, the cleanup and the replacement all
// go through this list, so the three files are treated as one set.
constexpr const char* kSideFiles[] = {"-wal", "-shm"};

StoreFault FaultOfErrno(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT: return StoreFault::NoSpace;
        case EACCES:
        case EPERM:
        case EROFS: return StoreFault::NotAllowed;
        default: return StoreFault::DeviceError;
    }
}

// Syncing a file makes its contents durable; syncing a folder does the same for the names in it,
// which a new or renamed file needs as well.
bool Sync(const std::string& path, bool directory) {
    const int fd = ::open(path.c_str(), (directory ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A bare file name has no parent path, and an empty string cannot be opened, so "prefs" gives "."
// while "data/prefs" gives "data".
std::string Folder(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

// A statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    // After a failed prepare stmt_ is null, which sqlite3_finalize accepts as a no-op.
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return rc_ == SQLITE_OK && stmt_; }
    sqlite3_stmt* operator*() const { return stmt_; }
    // Steps once from a fresh start: SQLITE_ROW, SQLITE_DONE or the error.
    int StepOnce() {
        sqlite3_reset(stmt_);
        return sqlite3_step(stmt_);
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // The length is asked for after the text, because sqlite3_column_text may convert the value
    // and so change its byte count. Using the length also keeps zero bytes inside the text.
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

// A value as the store reads it: integers as integers, anything else as its text.
std::optional<StoreSalvage::Value> ColumnValue(sqlite3_stmt* stmt, int column) {
    // The type has to be read before ColumnText, whose conversion may change it. A stored 1.5
    // comes back as the text "1.5".
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_NULL: return std::nullopt;
        case SQLITE_INTEGER: return StoreSalvage::Value(static_cast<std::int64_t>(sqlite3_column_int64(stmt, column)));
        default: return StoreSalvage::Value(ColumnText(stmt, column));
    }
}

}  // namespace

std::string StoreSalvage::Stamp() {
    const LocalDateTime t = Clock::LocalNow();
    char text[32];
    // Zero padding keeps the width fixed, so names with this stamp sort by time: month 3 is
    // written as 03 and comes before 11.
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

std::optional<std::string> StoreSalvage::KeepAside(const std::string& path, const std::string& stamp,
                                                   std::string& error, StoreFault& fault) {
    std::error_code ec;
    std::string copy;
    for (int n = 1;; ++n) {
        // The first try has no number, the second ends in "-2", the third in "-3".
        copy = path + ".damaged-" + stamp + (n > 1 ? "-" + std::to_string(n) : "");
        bool taken = fs::exists(copy, ec);
        // The side names must be free too: a stray "-wal" next to a new copy would otherwise be
        // taken for that copy's own log.
        for (const char* side : kSideFiles) taken = taken || fs::exists(copy + side, ec);
        if (!taken) break;
        if (n == 10000) {
            error = "no free name to keep " + path + " aside";
            fault = StoreFault::Unavailable;
            return std::nullopt;
        }
    }
    // Holds only files this call has created, so the cleanup after a failure cannot delete an
    // older copy.
    std::vector<std::string> made;
    auto fail = [&](const std::string& what, const std::error_code& cause) -> std::optional<std::string> {
        for (const std::string& f : made) fs::remove(f, ec);
        error = "cannot keep " + what + " aside as " + copy + ": " + cause.message();
        fault = FaultOfErrno(cause.value());
        return std::nullopt;
    };
    // copy_options::none refuses to replace a file, so a copy made meanwhile is never lost.
    if (!fs::copy_file(path, copy, fs::copy_options::none, ec)) return fail(path, ec);
    made.push_back(copy);
    for (const char* side : kSideFiles) {
        if (!fs::exists(path + side, ec)) continue;
        if (!fs::copy_file(path + side, copy + side, fs::copy_options::none, ec)) return fail(path + side, ec);
        made.push_back(copy + side);
    }
    for (const std::string& f : made) {
        if (!Sync(f, false)) return fail(f, std::error_code(errno, std::generic_category()));
    }
    if (!Sync(Folder(path), true)) return fail(path, std::error_code(errno, std::generic_category()));
    return copy;
}

StoreSalvage::Rows StoreSalvage::ReadRows(const std::string& path) {
    Rows rows;
    sqlite3* db = nullptr;
    auto failed = [&](const std::string& what) {
        // Every kind except Damaged counts as a device failure here: SQLITE_CORRUPT leaves the
        // flag alone, SQLITE_IOERR sets it, and so does a lock held by someone else.
        if (db && FaultOfSqlite(sqlite3_extended_errcode(db), sqlite3_system_errno(db)) != StoreFault::Damaged) {
            rows.deviceFailed = true;
        }
        if (rows.firstError.empty()) rows.firstError = what + ": " + (db ? sqlite3_errmsg(db) : "cannot open");
    };
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        failed("open " + path);
        rows.unnamedLost = true;
        // SQLite usually hands out a connection even when opening fails, and it must still be
        // closed; closing null does nothing.
        sqlite3_close(db);
        return rows;
    }
    // A locked file fails at once instead of making the caller wait.
    sqlite3_busy_timeout(db, 0);
    {
        // The two walking queries fetch one entry beyond a given position and are restarted for
        // each step, so a failed step does not lose the place. The block around the statements
        // finalizes them before sqlite3_close, which refuses to close a connection that still has
        // any.
        Statement byKey(db, "SELECT key FROM prefs WHERE key > ?1 ORDER BY key LIMIT 1");
        Statement byRowid(db, "SELECT rowid FROM prefs WHERE rowid > ?1 ORDER BY rowid LIMIT 1");
        Statement rowValue(db, "SELECT key, value FROM prefs WHERE rowid = ?1");
        Statement rowKey(db, "SELECT key FROM prefs WHERE rowid = ?1");
        Statement keyValue(db, "SELECT value FROM prefs WHERE key = ?1");
        if (!byKey.Ok() || !byRowid.Ok() || !rowValue.Ok() || !rowKey.Ok() || !keyValue.Ok()) {
            // Not even the table's description reads: nothing can be found in the file.
            failed("read the table of " + path);
            rows.unnamedLost = true;
        } else {
            std::set<std::string> lost;
            // The keys, through the key index: a key whose row cannot be read is still named.
            std::set<std::string> keys;
            std::string last;
            for (;;) {
                sqlite3_reset(*byKey);
                sqlite3_bind_text(*byKey, 1, last.data(), static_cast<int>(last.size()), SQLITE_TRANSIENT);
                const int rc = sqlite3_step(*byKey);
                if (rc == SQLITE_DONE) break;
                // Unlike a row id, the next key cannot be guessed, so this walk ends at the first
                // failure and leaves the rest to the row walk.
                if (rc != SQLITE_ROW) {
                    failed("walk the keys of " + path);
                    rows.unnamedLost = true;
                    break;
                }
                last = ColumnText(*byKey, 0);
                keys.insert(last);
            }
            // The rows, by row id: past a page that cannot be read, further and further ahead.
            sqlite3_int64 after = std::numeric_limits<sqlite3_int64>::min();
            sqlite3_int64 skip = 1;
            for (int guard = 0; guard < 1000000; ++guard) {
                sqlite3_reset(*byRowid);
                sqlite3_bind_int64(*byRowid, 1, after);
                const int rc = sqlite3_step(*byRowid);
                if (rc == SQLITE_DONE) break;
                if (rc != SQLITE_ROW) {
                    failed("walk the rows of " + path);
                    rows.unnamedLost = true;
                    // Without one row read there is no useful place to jump from. After row 100,
                    // repeated failures continue from 101, 103, 107 and so on, until the step has
                    // grown beyond 2^40.
                    if (after == std::numeric_limits<sqlite3_int64>::min() || skip > (sqlite3_int64{1} << 40)) break;
                    after += skip;
                    skip *= 2;
                    continue;
                }
                // Back to small steps, so that the next gap is probed closely again.
                skip = 1;
                // Moves on before the value is read, so a row that fails below is not met again.
                after = sqlite3_column_int64(*byRowid, 0);
                sqlite3_reset(*rowValue);
                sqlite3_bind_int64(*rowValue, 1, after);
                if (sqlite3_step(*rowValue) == SQLITE_ROW) {
                    const std::string key = ColumnText(*rowValue, 0);
                    // A row whose value is NULL enters neither the values nor the lost keys.
                    if (auto value = ColumnValue(*rowValue, 1)) rows.values.insert_or_assign(key, std::move(*value));
                    keys.erase(key);
                    continue;
                }
                failed("read a row of " + path);
                // The key alone may still read where the value does not, since SQLite stores long
                // values partly on other pages.
                sqlite3_reset(*rowKey);
                sqlite3_bind_int64(*rowKey, 1, after);
                if (sqlite3_step(*rowKey) == SQLITE_ROW) {
                    lost.insert(ColumnText(*rowKey, 0));
                } else {
                    rows.unnamedLost = true;
                }
            }
            // Keys the row walk did not reach: perhaps through the index their rows still read.
            for (const std::string& key : keys) {
                if (rows.values.contains(key)) continue;
                sqlite3_reset(*keyValue);
                sqlite3_bind_text(*keyValue, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
                const int rc = sqlite3_step(*keyValue);
                if (rc == SQLITE_ROW) {
                    if (auto value = ColumnValue(*keyValue, 0)) rows.values.insert_or_assign(key, std::move(*value));
                    lost.erase(key);
                } else if (rc != SQLITE_DONE) {
                    failed("read \"" + key + "\" of " + path);
                    lost.insert(key);
                }
            }
            // A key counts as lost only if no route delivered its value.
            for (const auto& [key, value] : rows.values) lost.erase(key);
            rows.lost.assign(lost.begin(), lost.end());
        }
    }
    sqlite3_close(db);
    return rows;
}

bool StoreSalvage::Replace(const std::string& path, const std::map<std::string, Value>& values, std::string& error,
                           StoreFault& fault) {
    const std::string fresh = path + ".recovering";
    std::error_code ec;
    auto removeFresh = [&] {
        fs::remove(fresh, ec);
        for (const char* side : kSideFiles) fs::remove(fresh + side, ec);
    };
    removeFresh();  // what an interrupted repair left
    sqlite3* db = nullptr;
    auto fail = [&](const std::string& cause, StoreFault kind) {
        if (db) sqlite3_close(db);
        db = nullptr;
        removeFresh();
        error = "cannot write the repaired store " + fresh + ": " + cause;
        fault = kind;
        return false;
    };
    // The message is copied into a string before fail closes the connection that owns it.
    auto sqlFail = [&]() {
        const int rc = sqlite3_extended_errcode(db);
        return fail(sqlite3_errmsg(db), FaultOfSqlite(rc, sqlite3_system_errno(db)));
    };
    if (sqlite3_open_v2(fresh.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        return db ? sqlFail() : fail("cannot open", StoreFault::Unavailable);
    }
    if (sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); BEGIN;",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        return sqlFail();
    }
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO prefs(key, value) VALUES(?1, ?2)", -1, &insert, nullptr) != SQLITE_OK) {
        return sqlFail();
    }
    for (const auto& [key, value] : values) {
        sqlite3_reset(insert);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (const auto* i = std::get_if<std::int64_t>(&value)) {
            sqlite3_bind_int64(insert, 2, *i);
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_text(insert, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(insert) != SQLITE_DONE) {
            // An open statement would keep the connection in fail from closing.
            sqlite3_finalize(insert);
            return sqlFail();
        }
    }
    sqlite3_finalize(insert);
    if (sqlite3_exec(db, "COMMIT; PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return sqlFail();
    }
    // The last connection's close moves the WAL into the file and removes it.
    if (sqlite3_close(db) != SQLITE_OK) return fail("cannot close", StoreFault::DeviceError);
    // Keeps fail from closing the connection a second time in the steps below.
    db = nullptr;
    for (const char* side : kSideFiles) {
        if (fs::exists(fresh + side, ec)) fs::remove(fresh + side, ec);
    }
    // The contents must be on the device before the rename, or a power cut could leave the store's
    // name on an incomplete file.
    if (!Sync(fresh, false)) return fail(std::generic_category().message(errno), FaultOfErrno(errno));
    // The damaged file's WAL belongs to it alone (its copy is kept aside with it): left here, it
    // would be applied to the fresh file.
    for (const char* side : kSideFiles) {
        // Removing a file that does not exist is no error, so a store without side files passes.
        fs::remove(path + side, ec);
        if (ec) return fail("cannot remove " + path + side + ": " + ec.message(), FaultOfErrno(ec.value()));
    }
    // Both names are in the same folder, so the rename replaces the old file in one step.
    fs::rename(fresh, path, ec);
    if (ec) return fail("cannot move it to " + path + ": " + ec.message(), FaultOfErrno(ec.value()));
    Sync(Folder(path), true);
    return true;
}

}  // namespace pelloria
