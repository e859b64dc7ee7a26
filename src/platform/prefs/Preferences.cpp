#include "platform/prefs/Preferences.h"

#include <sqlite3.h>

#include <cstddef>
#include <filesystem>
#include <limits>
#include <set>
#include <system_error>

#include "platform/core/Log.h"

namespace pelloria {
namespace {

// Resets a statement when it goes out of scope, so an early return never leaves it mid-step.
struct StatementScope {
    explicit StatementScope(sqlite3_stmt* s) : stmt(s) {}
    ~StatementScope() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    sqlite3_stmt* stmt;
};

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::nullptr_t OpenFailed(const std::string& path, const std::string& cause, std::string* error) {
    const std::string message = "Cannot open preferences " + path + ": " + cause;
    Log::Error(message);
    if (error) *error = message;
    return nullptr;
}

}  // namespace

std::unique_ptr<Preferences> Preferences::Open(const std::string& dataDir, std::string* error) {
    namespace fs = std::filesystem;
    const std::string path = (fs::path(dataDir) / "prefs.db").string();
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) return OpenFailed(path, "cannot create the data directory (" + ec.message() + ")", error);
    return OpenFile(path, true, error);
}

std::unique_ptr<Preferences> Preferences::OpenInMemory(std::string* error) { return OpenFile(":memory:", false, error); }

std::unique_ptr<Preferences> Preferences::OpenFile(std::string path, bool persistent, std::string* error) {
    std::unique_ptr<Preferences> prefs(new Preferences());
    prefs->path_ = std::move(path);
    prefs->persistent_ = persistent;
    auto fail = [&](const std::string& cause) -> std::unique_ptr<Preferences> {
        return OpenFailed(prefs->path_, cause, error);
    };

    const int rc = sqlite3_open_v2(prefs->path_.c_str(), &prefs->db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        return fail(prefs->db_ ? sqlite3_errmsg(prefs->db_) : sqlite3_errstr(rc));
    }
    sqlite3_busy_timeout(prefs->db_, 2000);
    // WAL with a full sync per commit: a committed change survives a crash or power loss, and a
    // torn write can never leave a half-updated store. (A store in memory keeps its own journal.)
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value);";
    char* message = nullptr;
    if (sqlite3_exec(prefs->db_, setup, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string cause = message ? message : sqlite3_errmsg(prefs->db_);
        sqlite3_free(message);
        return fail(cause);
    }
    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&prefs->select_, "SELECT value FROM prefs WHERE key = ?1"},
        {&prefs->upsert_,
         "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&prefs->remove_, "DELETE FROM prefs WHERE key = ?1"},
        {&prefs->keys_, "SELECT key FROM prefs ORDER BY key"},
    };
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(prefs->db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
            return fail(sqlite3_errmsg(prefs->db_));
        }
    }
    return prefs;
}

Preferences::~Preferences() {
    for (sqlite3_stmt* s : {select_, upsert_, remove_, keys_}) sqlite3_finalize(s);
    if (db_) sqlite3_close(db_);
}

std::optional<Preferences::Value> Preferences::ReadCommitted(std::string_view key) const {
    if (deleteAll_) return std::nullopt;
    StatementScope scope(select_);
    BindText(select_, 1, key);
    const int rc = sqlite3_step(select_);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) {
            Log::Error("Preferences: cannot read \"" + std::string(key) + "\" from " + path_ + ": " +
                       sqlite3_errmsg(db_));
        }
        return std::nullopt;
    }
    switch (sqlite3_column_type(select_, 0)) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_INTEGER:
            return Value(static_cast<std::int64_t>(sqlite3_column_int64(select_, 0)));
        default: {
            // Anything else (a real, a blob from some other writer) is read as its text.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
            const int n = sqlite3_column_bytes(select_, 0);
            return Value(std::string(text ? text : "", static_cast<std::size_t>(n)));
        }
    }
}

std::optional<Preferences::Value> Preferences::Get(std::string_view key) const {
    if (auto it = pending_.find(key); it != pending_.end()) return it->second;
    return ReadCommitted(key);
}

bool Preferences::HasKey(std::string_view key) const { return Get(key).has_value(); }

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const auto v = Get(key);
    if (!v) return defaultValue;
    const auto* i = std::get_if<std::int64_t>(&*v);
    if (!i || *i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(*i);
}

std::string Preferences::GetString(std::string_view key, const std::string& defaultValue) const {
    const auto v = Get(key);
    if (!v) return defaultValue;
    const auto* s = std::get_if<std::string>(&*v);
    return s ? *s : defaultValue;
}

std::vector<std::string> Preferences::Keys() const {
    std::set<std::string, std::less<>> keys;
    if (!deleteAll_) {
        StatementScope scope(keys_);
        while (sqlite3_step(keys_) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(keys_, 0));
            keys.emplace(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(keys_, 0)));
        }
    }
    for (const auto& [key, value] : pending_) {
        if (value) {
            keys.insert(key);
        } else {
            keys.erase(key);
        }
    }
    return {keys.begin(), keys.end()};
}

void Preferences::SetInt(std::string_view key, int value) {
    pending_.insert_or_assign(std::string(key), std::optional<Value>(Value(static_cast<std::int64_t>(value))));
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    pending_.insert_or_assign(std::string(key), std::optional<Value>(Value(std::string(value))));
}

void Preferences::DeleteKey(std::string_view key) {
    pending_.insert_or_assign(std::string(key), std::optional<Value>());
}

void Preferences::DeleteAll() {
    pending_.clear();
    deleteAll_ = true;
}

bool Preferences::Save() {
    if (!HasPending()) return true;
    auto exec = [&](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
    auto fail = [&](const char* what) {
        Log::Error(std::string("Preferences: cannot ") + what + " " + path_ + ": " + sqlite3_errmsg(db_));
        if (sqlite3_get_autocommit(db_) == 0) exec("ROLLBACK");
        return false;
    };
    if (!exec("BEGIN IMMEDIATE")) return fail("begin a commit of");
    if (deleteAll_ && !exec("DELETE FROM prefs")) return fail("clear");
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* stmt = value ? upsert_ : remove_;
        StatementScope scope(stmt);
        BindText(stmt, 1, key);
        if (value) {
            if (const auto* i = std::get_if<std::int64_t>(&*value)) {
                sqlite3_bind_int64(stmt, 2, *i);
            } else {
                BindText(stmt, 2, std::get<std::string>(*value));
            }
        }
        if (sqlite3_step(stmt) != SQLITE_DONE) return fail("write to");
    }
    if (!exec("COMMIT")) return fail("commit to");
    ++commitCount_;
    pending_.clear();
    deleteAll_ = false;
    return true;
}


}  // namespace pelloria
