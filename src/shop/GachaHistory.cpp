/*
 * Keeps the draw history as a JSON array inside the save. Recording reads the stored text back
 * into entries, appends the new ones at the end, trims from the front and writes the whole list
 * again, so array order is age order.
 */
#include "shop/GachaHistory.h"

#include <nlohmann/json.hpp>

#include "save/DateTime.h"
#include "save/SaveData.h"

namespace pelloria {

std::vector<GachaHistory::Entry> GachaHistory::Parse(const std::string& text) {
    std::vector<Entry> out;
    // With exceptions turned off, malformed text yields a discarded value, which is not an array
    // and so gives an empty list.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array()) return out;
    for (const auto& e : j) {
        if (!e.is_object()) continue;
        Entry entry;
        entry.serial = e.value("n", std::int64_t{0});
        entry.ticks = e.value("t", std::int64_t{0});
        entry.boutiqueIndex = e.value("b", 0);
        entry.partsId = e.value("id", 0);
        entry.price = e.value("price", 0);
        // An entry that names no part says nothing the player can read.
        if (entry.partsId > 0 && entry.price >= 0) out.push_back(entry);
    }
    return out;
}

std::string GachaHistory::ToJson(const std::vector<Entry>& entries) {
    // Starting from an explicit array makes an empty history "[]" instead of null.
    nlohmann::json j = nlohmann::json::array();
    for (const Entry& e : entries)
        j.push_back({{"n", e.serial}, {"t", e.ticks}, {"b", e.boutiqueIndex}, {"id", e.partsId}, {"price", e.price}});
    return j.dump();
}

std::vector<GachaHistory::Entry> GachaHistory::Entries(const SaveData& save) { return Parse(save.GachaHistoryText()); }

void GachaHistory::Record(SaveData& save, int boutiqueIndex, const std::vector<int>& partsIds, int price) {
    if (partsIds.empty()) return;
    std::vector<Entry> entries = Entries(save);
    // Numbering continues from the newest entry, so trimming old ones does not restart it: after
    // serial 57, three parts get 58, 59 and 60.
    std::int64_t serial = entries.empty() ? 0 : entries.back().serial;
    const std::int64_t now = DateTime::Now().Ticks();
    for (std::size_t i = 0; i < partsIds.size(); ++i)
        entries.push_back({++serial, now, boutiqueIndex, partsIds[i], i == 0 ? price : 0});
    // With 95 stored entries and ten new ones, the oldest five go.
    if (entries.size() > MaxEntries)
        entries.erase(entries.begin(), entries.end() - static_cast<std::ptrdiff_t>(MaxEntries));
    save.SaveGachaHistory(ToJson(entries));
}

}  // namespace pelloria
