#pragma once
// Damage done to a real preference file, as a failing disk or a stray write would: one page of a
// value overwritten, the file cut short, or random bytes in its place.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace pelloria::test {

inline std::vector<char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The committed text of `key`, read through a connection of its own after moving the WAL into the
// file (so that the file alone holds every page).
inline std::optional<std::string> CheckpointAndRead(const std::string& dbPath, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT CAST(value AS TEXT) FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            value.emplace(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                          static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

// Overwrites the page that holds the middle of `key`'s value: for a value of a few pages that is
// one of its overflow pages, so reading that value fails and every other value still reads.
// The store must be closed. False when the value or its page is not found.
inline bool DamagePageOf(const std::string& dbPath, const std::string& key) {
    const auto value = CheckpointAndRead(dbPath, key);
    if (!value || value->size() < 3 * 4096) return false;
    const std::string needle = value->substr(value->size() / 2, 64);
    std::vector<char> bytes = ReadBytes(dbPath);
    const std::string file(bytes.begin(), bytes.end());
    const std::size_t at = file.find(needle);
    if (at == std::string::npos || file.find(needle, at + 1) != std::string::npos) return false;
    const std::size_t pageSize =
        (static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17])) == 1
            ? 65536
            : static_cast<std::size_t>(static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]));
    const std::size_t page = at / pageSize * pageSize;
    // A page number far past the end where the next overflow page belongs, and noise after it.
    for (std::size_t i = page; i < page + pageSize && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
    WriteBytes(dbPath, bytes);
    return true;
}

inline void CutShort(const std::string& path, std::uintmax_t size) { std::filesystem::resize_file(path, size); }

inline void FillWithNoise(const std::string& path, std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<char> bytes(size);
    for (char& b : bytes) b = static_cast<char>(random() & 0xff);
    WriteBytes(path, bytes);
}

}  // namespace pelloria::test
