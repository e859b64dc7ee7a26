#pragma once
// The last draws the player made, kept with the save ("GachaHistory"): when, from which package,
// what came out and what it cost. One entry per part; a ten-draw's price sits on its first entry.
#include <cstdint>
#include <string>
#include <vector>

namespace pelloria {

class SaveData;

class GachaHistory {
public:
    static constexpr std::size_t MaxEntries = 100;

    struct Entry {
        std::int64_t serial = 0;  // counts every draw ever recorded, so entries stay ordered
        std::int64_t ticks = 0;   // the game clock's local date-time (DateTime ticks)
        int boutiqueIndex = 0;    // 0: the normal package
        int partsId = 0;
        int price = 0;            // cookies paid
    };

    // The stored entries, oldest first; empty when none or unreadable (the store sets a damaged
    // value aside when it loads).
    static std::vector<Entry> Entries(const SaveData& save);
    // Adds one entry per part, the price on the first, and keeps the newest MaxEntries.
    static void Record(SaveData& save, int boutiqueIndex, const std::vector<int>& partsIds, int price);

    static std::string ToJson(const std::vector<Entry>& entries);
    static std::vector<Entry> Parse(const std::string& text);
};

}  // namespace pelloria
