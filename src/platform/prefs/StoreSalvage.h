#pragma once
// The steps of repairing a damaged preference file: keep it aside, read what still reads, and put
// a fresh file of it in its place. Preferences::Recover runs them in order; each leaves the
// damaged file as it was.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/prefs/StoreFault.h"

namespace pelloria {

class StoreSalvage {
public:
    using Value = std::variant<std::int64_t, std::string>;

    struct Rows {
        std::map<std::string, Value> values;  // every row that read whole
        std::vector<std::string> lost;        // rows whose key is known but whose value is not
        bool unnamedLost = false;             // a walk over the file broke off: rows of unknown keys
        bool deviceFailed = false;            // a read failed for the device, not for damage
        std::string firstError;
    };

    // Copies `path` (with its -wal and -shm when present) to path + ".damaged-" + stamp, adding
    // "-2", "-3", ... rather than replace an older copy; synced. Returns the copy's path, or none
    // with `error` set.
    static std::optional<std::string> KeepAside(const std::string& path, const std::string& stamp,
                                                std::string& error, StoreFault& fault);
    // Reads the table row by row through a read-only connection: by the key index and by row id,
    // so that a damaged page loses only the rows on it.
    static Rows ReadRows(const std::string& path);
    // Writes `values` into a new file at `path` + ".recovering" and moves it over `path` (the
    // damaged file's own -wal and -shm removed first, so they never apply to the new one).
    static bool Replace(const std::string& path, const std::map<std::string, Value>& values, std::string& error,
                        StoreFault& fault);
    // "YYYYMMDD-HHMMSS" of the game's clock.
    static std::string Stamp();
};

}  // namespace pelloria
