#include "save/SaveData.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "data/ColorVariationData.h"
#include "data/GameConst.h"
#include "data/MissionData.h"
#include "data/PartsData.h"
#include "data/StoryQuestData.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "save/SaveFiles.h"
#include "save/SaveJson.h"

namespace pelloria {
namespace {

SaveData* currentSaveData = nullptr;

constexpr const char* kEncryptedData = "EncryptedData";
constexpr const char* kOption = "Option";
constexpr const char* kPlayerName = "PlayerName";
constexpr const char* kLastAttendanceDate = "LastAttendanceDate";
constexpr const char* kLastFreeGachaDate = "LastFreeGachaDate";
constexpr const char* kLastAttendanceDay = "LastAttendanceDay";
constexpr const char* kLastDailyMissionDate = "LastDailyMissionDate";
constexpr const char* kMissionProgress = "MissionProgress";
constexpr const char* kAchievedMission = "AchievedMission";
constexpr const char* kFullscreen = "Fullscreen";
constexpr const char* kEpisodeClearGrades = "EpisodeClearGrades";
constexpr const char* kLastEpisodeId = "LastEpisodeId";
constexpr const char* kLastSelectedEpisodeId = "LastSelectedEpisodeId";
constexpr const char* kItemExtraCount = "ItemExtraCount";
constexpr const char* kNewPartsItems = "NewPartsItems";
constexpr const char* kCreditedPurchases = "CreditedPurchases";
constexpr const char* kGachaHistory = "GachaHistory";
constexpr std::size_t kMaxCreditedPurchases = 500;
constexpr const char* kMainCharacterSlotId = "MainCharacterSlotId";
constexpr const char* kCharacterSlotNum = "CharacterSlotNum";
constexpr const char* kBackgroundSlotIndices = "BackgroundSlotIndices";
constexpr const char* kStudio = "Studio";

std::string SlotKey(std::string_view prefix, int slotId) { return std::string(prefix) + std::to_string(slotId); }

// A map with the entries of unknown ids put back, as it is written.
template <typename Value>
std::map<int, Value> WithUnknown(const std::map<int, Value>& known, const std::map<int, Value>& unknown) {
    std::map<int, Value> all = unknown;
    for (const auto& [id, value] : known) all.insert_or_assign(id, value);
    return all;
}

std::string IdList(const std::vector<int>& ids) {
    std::string out;
    for (std::size_t i = 0; i < ids.size() && i < 10; ++i) out += (i ? ", " : "") + std::to_string(ids[i]);
    if (ids.size() > 10) out += " and " + std::to_string(ids.size() - 10) + " more";
    return out;
}

// The first colour variation of a part in table order: the part's base colouring.
std::optional<int> FirstVariationOf(int partTypeId) {
    for (const ColorVariationData& row : ColorVariationData::All()) {
        if (row.PartTypeId() == partTypeId) return row.ColorVariationId();
    }
    return std::nullopt;
}

}  // namespace

SaveData::SaveData(Preferences& prefs, std::string dataDir, SaveSettings settings)
    : prefs_(prefs),
      dataDir_(std::move(dataDir)),
      cipher_(std::move(settings.encryptionKey)),
      characterSlotCount_(GameConst::DefaultCharacterSlotCount),
      characters_(static_cast<std::size_t>(GameConst::DefaultCharacterSlotCount)) {
    currentSaveData = this;
}

SaveData::~SaveData() {
    assert(changeDepth_ == 0 && "a change of the save store outlived the store");
    if (currentSaveData == this) currentSaveData = nullptr;
}

SaveData* SaveData::Instance() { return currentSaveData; }

// ---------------------------------------------------------------------------------------------
// Changes

SaveData::Change::Change(SaveData& save, bool flush) : save_(save) {
    ++save_.changeDepth_;
    if (flush) save_.flushWanted_ = true;
}

SaveData::Change::~Change() {
    if (--save_.changeDepth_ == 0) save_.Commit();
}

void SaveData::Write(std::string_view key, int value) {
    if (changeDepth_ == 0) {
        prefs_.SetInt(key, value);
        return;
    }
    staged_.insert_or_assign(std::string(key), Preferences::Value(std::int64_t{value}));
}

void SaveData::Write(std::string_view key, std::string value) {
    if (changeDepth_ == 0) {
        prefs_.SetString(key, value);
        return;
    }
    staged_.insert_or_assign(std::string(key), Preferences::Value(std::move(value)));
}

void SaveData::Erase(std::string_view key) {
    if (changeDepth_ == 0) {
        prefs_.DeleteKey(key);
        return;
    }
    staged_.insert_or_assign(std::string(key), std::nullopt);
}

std::optional<Preferences::Value> SaveData::Stored(std::string_view key) const {
    if (auto it = staged_.find(key); it != staged_.end()) return it->second;
    // A value that cannot be read comes back as none here too, but the preferences keep the
    // failure: Load repairs the store, and nothing is written over what could not be read.
    return prefs_.Find(key).value;
}

void SaveData::Commit() {
    std::string block;
    if (blockChanged_ && !savingBalances_) {
        // Before Load has read the stored block, writing one would put defaults over the
        // player's balances and owned parts.
        blockChanged_ = false;
        Log::Warning("The save block changed before the store was loaded; it is not written");
    }
    if (blockChanged_) {
        blockChanged_ = false;
        block = EncryptedBlockText();
        if (block.empty()) {
            Log::WarningOnce("The save key is not usable: the protected block is not written");
        } else if (block == lastBlock_) {
            // ECB with a fixed key: the same content gives the same text, so an unchanged block is
            // not written again.
            block.clear();
        } else {
            staged_.insert_or_assign(kEncryptedData, Preferences::Value(block));
        }
    }
    // The staged writes reach the preferences only now, so a flush of the preferences in the
    // middle of a change (at the end of a frame) can never commit half of it.
    for (auto& [key, value] : staged_) {
        if (!value) {
            prefs_.DeleteKey(key);
        } else if (const auto* i = std::get_if<std::int64_t>(&*value)) {
            prefs_.SetInt(key, static_cast<int>(*i));
        } else {
            prefs_.SetString(key, std::get<std::string>(*value));
        }
    }
    staged_.clear();
    const bool flush = flushWanted_;
    flushWanted_ = false;
    if (flush) Flush();
    if (!block.empty()) lastBlock_ = std::move(block);
}

// ---------------------------------------------------------------------------------------------
// Reading values

void SaveData::MarkDamaged(const std::string& key, const std::string& cause) {
    const auto raw = Stored(key);
    if (!raw) return;
    Change change(*this);
    // Keep the damaged value aside without ever replacing an older, different copy.
    std::string copyKey = key + ".damaged";
    for (int n = 2;; ++n) {
        const auto existing = Stored(copyKey);
        if (!existing || *existing == *raw) break;
        copyKey = key + ".damaged." + std::to_string(n);
    }
    if (const auto* i = std::get_if<std::int64_t>(&*raw)) {
        // Only texts and 32-bit integers are ever stored; a wider integer is kept as its text.
        if (*i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max()) {
            Write(copyKey, static_cast<int>(*i));
        } else {
            Write(copyKey, std::to_string(*i));
        }
    } else {
        Write(copyKey, std::get<std::string>(*raw));
    }
    Log::Error("Save value \"" + key + "\" is damaged: " + cause + "; kept aside as \"" + copyKey +
               "\", its default is used");
    damaged_.push_back({key, cause});
}

std::optional<std::string> SaveData::ReadString(const std::string& key) {
    const auto v = Stored(key);
    if (!v) return std::nullopt;
    if (const auto* s = std::get_if<std::string>(&*v)) return *s;
    MarkDamaged(key, "a number where a text belongs");
    return std::nullopt;
}

std::optional<int> SaveData::ReadInt(const std::string& key) {
    const auto v = Stored(key);
    if (!v) return std::nullopt;
    const auto* i = std::get_if<std::int64_t>(&*v);
    if (!i) {
        MarkDamaged(key, "a text where a number belongs");
        return std::nullopt;
    }
    if (*i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max()) {
        MarkDamaged(key, std::to_string(*i) + " is out of the 32-bit range");
        return std::nullopt;
    }
    return static_cast<int>(*i);
}

std::string SaveData::ThumbnailPath(std::string_view prefix, int slotId) const {
    return (std::filesystem::path(dataDir_) / (SlotKey(prefix, slotId) + ".png")).string();
}

void SaveData::LoadThumbnail(std::string_view prefix, int slotId, std::vector<std::uint8_t>& into) {
    std::string error;
    if (auto bytes = SaveFiles::Read(ThumbnailPath(prefix, slotId), &error)) {
        into = std::move(*bytes);
    } else if (!error.empty()) {
        Log::Warning("Thumbnail not loaded (the record's own picture is kept): " + error);
    }
}

// ---------------------------------------------------------------------------------------------
// Load

void SaveData::Load() {
    Log::Info("Load SaveData...");
    // A store that does not read whole would hand out defaults for what it cannot read, and the
    // game would write them over the player's values: it is repaired before anything is read.
    if (!prefs_.CheckReadable()) RepairStore();
    LoadAll();
    if (!prefs_.ReadError().empty() && prefs_.ReadFault() != StoreFault::Busy) {
        // Damage that showed only now: read again, from the repaired store.
        RepairStore();
        ResetLoadedState();
        LoadAll();
    }
    if (const auto& recovery = prefs_.LastRecovery()) {
        Repair repair;
        repair.keptAs = recovery->keptAs;
        std::set<SaveArea> recovered, lost;
        for (const std::string& key : recovery->recovered) {
            if (auto area = AreaOfKey(key)) recovered.insert(*area);
        }
        for (const std::string& key : recovery->lost) {
            if (auto area = AreaOfKey(key)) lost.insert(*area);
        }
        if (recovery->unnamedLost) lost.insert(SaveArea::Other);
        repair.recovered.assign(recovered.begin(), recovered.end());
        repair.lost.assign(lost.begin(), lost.end());
        repair_ = std::move(repair);
    }
    Log::Info("Load SaveData Completed!");
}

void SaveData::LoadAll() {
    // The damaged copies set aside and the block written for a new player are made durable
    // together, before play goes on.
    Change change(*this);
    LoadEncryptedBlock();
    StartSavingBalances();
    LoadDates();
    LoadPlainValues();
    LoadBackgrounds();
    LoadCharacterSlots();
    LoadStudio();
    if (!prefs_.ReadError().empty()) {
        // Staged over a store that did not read: a default in place of what was not read. Dropped
        // (the preferences would refuse it anyway).
        staged_.clear();
        blockChanged_ = false;
        flushWanted_ = false;
    }
}

void SaveData::RepairStore() {
    if (prefs_.ReadFault() == StoreFault::Busy) {
        // Held by another program, not damaged: it stays as it is, and unwritten this run.
        Log::Error("SaveData: the store cannot be read while another program holds it: " + prefs_.ReadError());
        return;
    }
    std::string error;
    if (!prefs_.Recover(&error)) {
        Log::Error("SaveData: the damaged store is left as it is and nothing is saved: " + error);
    }
}

void SaveData::ResetLoadedState() {
    savingBalances_ = false;
    lastBlock_.clear();
    variables.Clover.value_.SetValue(EncryptedSaveVariables::StartingClover);
    variables.Cookie.value_.SetValue(EncryptedSaveVariables::StartingCookie);
    variables.DyeingPotion.value_.SetValue(EncryptedSaveVariables::StartingDyeingPotion);
    option = Option{};
    lastAttendanceDate_ = DateTime{};
    lastFreeGachaDate_ = DateTime{};
    creditedPurchases_.clear();
    gachaHistory_.clear();
    lastDailyMissionDate_.clear();
    itemExtraCount_.clear();
    missionProgress_.clear();
    newPartsItems_.clear();
    purchasedItems_.clear();
    variationColors_.clear();
    achievedMission_ = 0;
    fullscreen_ = false;
    characterSlotCount_ = GameConst::DefaultCharacterSlotCount;
    lastAttendanceDay_ = 0;
    lastEpisodeId_ = 101;
    lastSelectedEpisodeId_ = 101;
    playerName_.clear();
    episodeClearGrades_.clear();
    unknown_ = UnknownEntries{};
    characters_.assign(static_cast<std::size_t>(characterSlotCount_), nullptr);
    studio_ = Studio{};
    lastBackgroundSlotId_ = 1;
    mainCharacterSlotId_ = 0;
    backgrounds_.clear();
    damaged_.clear();
}

std::optional<SaveData::SaveArea> SaveData::AreaOfKey(std::string_view key) {
    if (key.find(".damaged") != std::string_view::npos) return std::nullopt;
    auto slotKey = [&](std::string_view prefix) {
        return key.size() > prefix.size() && key.substr(0, prefix.size()) == prefix &&
               key.find_first_not_of("0123456789", prefix.size()) == std::string_view::npos;
    };
    if (key == kEncryptedData) return SaveArea::Balances;
    // The characters are the saved records; the number of slots and the main slot are progress.
    if (slotKey(CharacterSlotPrefix)) return SaveArea::Characters;
    if (slotKey(BackgroundSlotPrefix) || key == kBackgroundSlotIndices || key == kStudio) return SaveArea::Backgrounds;
    if (key == kOption) return SaveArea::Settings;
    if (key == kPlayerName) return SaveArea::PlayerName;
    for (const char* progress : {kCharacterSlotNum, kMainCharacterSlotId, kLastAttendanceDate, kLastFreeGachaDate, kLastAttendanceDay, kLastDailyMissionDate,
                                 kMissionProgress, kAchievedMission, kEpisodeClearGrades, kLastEpisodeId,
                                 kLastSelectedEpisodeId, kItemExtraCount, kNewPartsItems, kCreditedPurchases, kGachaHistory}) {
        if (key == progress) return SaveArea::Progress;
    }
    return SaveArea::Other;
}

// The balances and owned items, from the enciphered block. The live balances keep their identity
// (displays bound before Load follow the stored values).
void SaveData::LoadEncryptedBlock() {
    if (!cipher_.HasValidKey()) {
        Log::Error("The save key is not usable: balances and owned items are neither read nor written");
        return;
    }
    auto block = ReadString(kEncryptedData);
    if (!block) return;
    const auto plain = cipher_.Decrypt(*block);
    if (!plain.text) {
        MarkDamaged(kEncryptedData, plain.error);
        return;
    }
    auto parsed = SaveJson::ParseBlock(*plain.text);
    if (!parsed.value) {
        MarkDamaged(kEncryptedData, "deciphered, but " + parsed.error);
        return;
    }
    const SaveJson::BlockContents& b = *parsed.value;
    // A balance out of its range alone takes its starting value; the other balances and the owned
    // items are the player's and stay.
    std::string refused;
    const auto balance = [&](const char* name, const std::optional<int>& stored, ReactiveBalance& into) {
        if (!stored) return;
        if (auto cause = SaveRanges::CheckBalance(*stored)) {
            refused += (refused.empty() ? "" : ", ") + std::string(name) + " " + *cause;
            return;
        }
        into.value_.SetValue(*stored);
    };
    balance("Clover", b.clover, variables.Clover);
    balance("Cookie", b.cookie, variables.Cookie);
    balance("DyeingPotion", b.dyeingPotion, variables.DyeingPotion);
    // Owned ids are kept whatever the tables say: ownership is only ever looked up by the id of a
    // row, and an id a table no longer has may come back with the next one.
    if (b.purchasedItems) purchasedItems_ = std::set<int>(b.purchasedItems->begin(), b.purchasedItems->end());
    if (b.variationColors) variationColors_ = std::set<int>(b.variationColors->begin(), b.variationColors->end());
    lastBlock_ = *block;
    if (!refused.empty()) {
        MarkDamaged(kEncryptedData, "deciphered, but " + refused +
                                        "; only that balance takes its starting value, the rest of the block is kept");
    }
}

// From here on every balance change rewrites the block; it is written once right here, so a new
// player's store holds the starting balances.
void SaveData::StartSavingBalances() {
    savingBalances_ = true;
    SaveEncryptedVariables();
}

// The last attendance and free gacha, stored as tick counts.
void SaveData::LoadDates() {
    for (auto [key, target] : {std::pair{kLastAttendanceDate, &lastAttendanceDate_},
                               std::pair{kLastFreeGachaDate, &lastFreeGachaDate_}}) {
        if (auto text = ReadString(key)) {
            if (auto date = DateTime::ParseTicks(*text)) {
                *target = *date;
            } else {
                MarkDamaged(key, "\"" + text->substr(0, 40) + "\" is not a tick count");
            }
        }
    }
}

template <typename Parse, typename Target>
void SaveData::ReadJsonInto(const char* key, Parse parse, Target& target) {
    auto text = ReadString(key);
    if (!text || *text == "{}") return;
    auto parsed = parse(*text);
    if (parsed.value) {
        target = std::move(*parsed.value);
    } else {
        MarkDamaged(key, parsed.error);
    }
}

void SaveData::ReadIntInto(const char* key, int& target, std::optional<std::string> (*check)(int)) {
    const auto v = ReadInt(key);
    if (!v) return;
    if (auto cause = check(*v)) {
        MarkDamaged(key, *cause);
        return;
    }
    target = *v;
}

template <typename Value, typename Check>
void SaveData::DropDamagedEntries(const char* key, std::map<int, Value>& map, Check check) {
    std::string first;
    std::size_t dropped = 0;
    for (auto it = map.begin(); it != map.end();) {
        if (auto cause = check(it->second)) {
            if (dropped++ == 0) first = "entry " + std::to_string(it->first) + ": " + *cause;
            it = map.erase(it);
        } else {
            ++it;
        }
    }
    if (dropped == 0) return;
    if (dropped > 1) first += " (and " + std::to_string(dropped - 1) + " more)";
    MarkDamaged(key, first + "; only those entries are dropped, the others are kept");
}

template <typename Value>
void SaveData::SetAsideUnknownIds(const char* key, std::map<int, Value>& map, std::map<int, Value>& unknown,
                                  bool (*known)(int), const char* what) {
    std::vector<int> ids;
    for (auto it = map.begin(); it != map.end();) {
        if (known(it->first)) {
            ++it;
            continue;
        }
        ids.push_back(it->first);
        unknown.insert(map.extract(it++));
    }
    if (ids.empty()) return;
    Log::Warning("Save value \"" + std::string(key) + "\": " + what + " " + IdList(ids) +
                 " not in the tables; kept in the store, not used");
}

// The name, the options and the progress records kept as plain integers or library JSON, each
// taken only within its range (SaveRanges). A JSON value stored as exactly "{}" keeps the default,
// as a missing key does.
void SaveData::LoadPlainValues() {
    if (auto name = ReadString(kPlayerName)) {
        // A blob reaches the store as a text of its bytes: bytes that are no name are refused.
        if (auto cause = SaveRanges::CheckPlayerName(*name)) {
            MarkDamaged(kPlayerName, *cause);
        } else {
            playerName_ = *name;
        }
    }
    ReadJsonInto(kOption, SaveJson::ParseOption, option);
    ReadJsonInto(kLastDailyMissionDate, SaveJson::ParseDateMap, lastDailyMissionDate_);
    SetAsideUnknownIds(kLastDailyMissionDate, lastDailyMissionDate_, unknown_.lastDailyMissionDate,
                       SaveRanges::IsMission, "missions");
    ReadJsonInto(kMissionProgress, SaveJson::ParseIntMap, missionProgress_);
    DropDamagedEntries(kMissionProgress, missionProgress_, SaveRanges::CheckMissionCount);
    SetAsideUnknownIds(kMissionProgress, missionProgress_, unknown_.missionProgress, SaveRanges::IsMission,
                       "missions");
    ReadIntInto(kAchievedMission, achievedMission_, SaveRanges::CheckAchievedMission);
    {
        int fullscreen = 0;
        ReadIntInto(kFullscreen, fullscreen, [](int v) -> std::optional<std::string> {
            if (v == 0 || v == 1) return std::nullopt;
            return "full screen is " + std::to_string(v) + ", neither 0 nor 1";
        });
        fullscreen_ = fullscreen == 1;
    }
    ReadJsonInto(kEpisodeClearGrades, SaveJson::ParseGradeMap, episodeClearGrades_);
    DropDamagedEntries(kEpisodeClearGrades, episodeClearGrades_, SaveRanges::CheckClearGrade);
    SetAsideUnknownIds(kEpisodeClearGrades, episodeClearGrades_, unknown_.episodeClearGrades, SaveRanges::IsEpisode,
                       "episodes");
    ReadIntInto(kLastAttendanceDay, lastAttendanceDay_, SaveRanges::CheckAttendanceDay);
    ReadIntInto(kLastEpisodeId, lastEpisodeId_, SaveRanges::CheckEpisodeId);
    ReadIntInto(kLastSelectedEpisodeId, lastSelectedEpisodeId_, SaveRanges::CheckEpisodeId);
    ReadJsonInto(kItemExtraCount, SaveJson::ParseIntMap, itemExtraCount_);
    DropDamagedEntries(kItemExtraCount, itemExtraCount_, SaveRanges::CheckExtraCount);
    ReadJsonInto(kNewPartsItems, SaveJson::ParseIntSet, newPartsItems_);
    LoadShopValues();
    // Its range depends on the number of slots, checked once that is read.
    if (auto slot = ReadInt(kMainCharacterSlotId)) mainCharacterSlotId_ = *slot;
}

std::vector<int> SaveData::SlotIdsByKey(std::string_view prefix) const {
    std::vector<std::string> keys = prefs_.Keys();
    for (const auto& [key, value] : staged_) {
        if (value) keys.push_back(key);
    }
    std::vector<int> ids;
    for (const std::string& key : keys) {
        if (auto it = staged_.find(key); it != staged_.end() && !it->second) continue;
        if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) continue;
        int id = 0;
        const char* first = key.data() + prefix.size();
        const char* last = key.data() + key.size();
        const auto [end, ec] = std::from_chars(first, last, id);
        // Only the game's own spelling: "Background07" or "Character1.damaged" are no slot keys.
        if (ec == std::errc() && end == last && id >= 0 && std::to_string(id) == std::string(first, last)) {
            ids.push_back(id);
        }
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// The saved backgrounds in the order of their slot index, each with its thumbnail file.
void SaveData::LoadBackgrounds() {
    auto text = ReadString(kBackgroundSlotIndices);
    if (!text) return;
    std::vector<int> ids;
    int lastSlotId = 1;
    auto parsed = SaveJson::ParseSlotIndices(*text);
    if (parsed.value) {
        lastSlotId = parsed.value->lastSlotId;
        ids = parsed.value->indices;
    } else {
        MarkDamaged(kBackgroundSlotIndices, parsed.error);
        // Without the index the saved backgrounds would be lost to the player and later
        // overwritten: find them by their keys instead, oldest (lowest id) first.
        ids = SlotIdsByKey(BackgroundSlotPrefix);
    }
    std::set<int> seen;
    for (int id : ids) {
        if (id <= 0 || !seen.insert(id).second) continue;
        const std::string key = SlotKey(BackgroundSlotPrefix, id);
        auto record = ReadString(key);
        if (!record || record->empty()) continue;
        auto background = SaveJson::ParseBackground(*record);
        if (!background.value) {
            MarkDamaged(key, background.error);
            continue;
        }
        // The key decides the slot: a record claiming another id would be saved as a new one.
        background.value->slotId = id;
        LoadThumbnail(BackgroundSlotPrefix, id, background.value->thumbnail);
        backgrounds_.push_back(std::make_shared<const Background>(std::move(*background.value)));
        lastSlotId = std::max(lastSlotId, id + 1);
    }
    // Slot ids are never handed out twice, whatever the index said.
    lastBackgroundSlotId_ = std::max(lastSlotId, 1);
}

// The number of character slots and the character saved in each, placed by its own slot id.
void SaveData::LoadCharacterSlots() {
    const bool countStored = Stored(kCharacterSlotNum).has_value();
    const std::optional<int> count = ReadInt(kCharacterSlotNum);
    characterSlotCount_ = GameConst::DefaultCharacterSlotCount;
    if (count && *count >= GameConst::DefaultCharacterSlotCount && *count <= MaxCharacterSlots) {
        characterSlotCount_ = *count;
    } else if (countStored) {
        if (count) {
            MarkDamaged(kCharacterSlotNum, std::to_string(*count) + " is not a possible number of character slots");
        }
        // With the default number of slots a character saved in a bought slot would be lost to
        // the player and later overwritten: the slots reach as far as the saved characters' keys.
        for (int id : SlotIdsByKey(CharacterSlotPrefix)) {
            if (id < MaxCharacterSlots) characterSlotCount_ = std::max(characterSlotCount_, id + 1);
        }
        if (characterSlotCount_ > GameConst::DefaultCharacterSlotCount) {
            Log::Warning(std::to_string(characterSlotCount_) + " character slots found by their keys");
        }
    }
    characters_.assign(static_cast<std::size_t>(characterSlotCount_), nullptr);
    for (int i = 0; i < characterSlotCount_; ++i) {
        const std::string key = SlotKey(CharacterSlotPrefix, i);
        auto text = ReadString(key);
        if (!text || text->empty()) continue;
        auto record = SaveJson::ParseCharacter(*text);
        if (!record.value) {
            MarkDamaged(key, record.error);
            continue;
        }
        const int slot = record.value->slotId;
        if (slot < 0 || slot >= characterSlotCount_) {
            MarkDamaged(key, "slotId " + std::to_string(slot) + " is not one of the " +
                                 std::to_string(characterSlotCount_) + " character slots");
            continue;
        }
        LoadThumbnail(CharacterSlotPrefix, slot, record.value->thumbnail);
        characters_[static_cast<std::size_t>(slot)] = std::make_shared<const Character>(std::move(*record.value));
    }
    if (auto cause = SaveRanges::CheckMainCharacterSlot(mainCharacterSlotId_, characterSlotCount_)) {
        MarkDamaged(kMainCharacterSlotId, *cause);
        mainCharacterSlotId_ = 0;
    }
}

// The studio composition: its background slot and the entities placed on it.
void SaveData::LoadStudio() {
    auto text = ReadString(kStudio);
    if (!text) return;
    auto parsed = SaveJson::ParseStudio(*text);
    if (parsed.value) {
        studio_ = std::move(*parsed.value);
    } else {
        MarkDamaged(kStudio, parsed.error);
    }
}

// ---------------------------------------------------------------------------------------------
// Writing

void SaveData::Flush() {
    // A commit that fails stays pending in the preferences, which log each cause once; the frame
    // tries it again and the game tells the player.
    if (prefs_.HasPending()) (void)prefs_.Save();
}

std::string SaveData::EncryptedBlockText() {
    variables.PurchasedItems = std::vector<int>(purchasedItems_.begin(), purchasedItems_.end());
    variables.VariationColors = std::vector<int>(variationColors_.begin(), variationColors_.end());
    return cipher_.EncryptReusing(SaveJson::ToJson(variables), blockCache_);
}

// The block is encoded once, when the change ends, however many balances and sets it touched.
void SaveData::SaveEncryptedVariables() {
    Change change(*this);
    blockChanged_ = true;
}

void SaveData::Credit(MoneyType type, int amount) { ChangeBalance(type, amount); }
void SaveData::Debit(MoneyType type, int amount) { ChangeBalance(type, -static_cast<long long>(amount)); }

void SaveData::ChangeBalance(MoneyType type, long long amount) {
    ReactiveBalance& balance = variables.Balance(type);
    const long long sum = std::clamp<long long>(balance.Value() + amount, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max());
    if (sum == balance.Value()) return;
    // Displays hear the new value inside the change, so whatever they write joins it.
    Change change(*this);
    if (savingBalances_) SaveEncryptedVariables();
    balance.value_.SetValue(static_cast<int>(sum));
}

void SaveData::SaveOptions() {
    Change change(*this);
    Write(kOption, SaveJson::OptionToJson(option));
}

// ---------------------------------------------------------------------------------------------
// Character slots

void SaveData::AddCharacterSlot() {
    if (characterSlotCount_ >= MaxCharacterSlots) {
        Log::Warning("No more character slots can be added");
        return;
    }
    Change change(*this);
    ++characterSlotCount_;
    characters_.emplace_back();
    Write(kCharacterSlotNum, characterSlotCount_);
}

std::shared_ptr<const SaveData::Character> SaveData::SaveCharacterSlot(Character record) {
    const int slot = record.slotId;
    if (slot < 0 || slot >= characterSlotCount_) {
        Log::Error("Character not saved: slot " + std::to_string(slot) + " is not one of the " +
                   std::to_string(characterSlotCount_) + " character slots");
        return nullptr;
    }
    Change change(*this, false);
    auto& entry = characters_[static_cast<std::size_t>(slot)];
    if (!entry) {
        // Slots count down in their default names: with 3 slots, slot 0 is Character3.
        record.name = std::string(CharacterSlotPrefix) + std::to_string(characterSlotCount_ - slot);
        record.description = "Memo";
    }
    entry = std::make_shared<const Character>(std::move(record));
    Write(SlotKey(CharacterSlotPrefix, slot), SaveJson::ToJson(*entry));
    std::string error;
    if (!SaveFiles::WriteAtomically(ThumbnailPath(CharacterSlotPrefix, slot), entry->thumbnail, &error)) {
        Log::Error("Character thumbnail not written: " + error);
    }
    return entry;
}

void SaveData::RemoveCharacterSlot(int slotId) {
    if (slotId < 0 || slotId >= characterSlotCount_) return;
    Change change(*this, false);
    characters_[static_cast<std::size_t>(slotId)].reset();
    Erase(SlotKey(CharacterSlotPrefix, slotId));
    SaveFiles::Remove(ThumbnailPath(CharacterSlotPrefix, slotId));
}

void SaveData::SetMainCharacter(int slotId) {
    Change change(*this);
    mainCharacterSlotId_ = slotId;
    Write(kMainCharacterSlotId, slotId);
}

std::shared_ptr<const SaveData::Character> SaveData::GetMainCharacter() const {
    for (const auto& entry : characters_) {
        if (entry && entry->slotId == mainCharacterSlotId_) return entry;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Background slots

std::vector<std::shared_ptr<const SaveData::Background>> SaveData::BackgroundSlots() const {
    return {backgrounds_.rbegin(), backgrounds_.rend()};
}

void SaveData::WriteSlotIndices() {
    SlotIndices index;
    index.lastSlotId = lastBackgroundSlotId_;
    for (const auto& b : backgrounds_) index.indices.push_back(b->slotId);
    Write(kBackgroundSlotIndices, SaveJson::ToJson(index));
}

std::shared_ptr<const SaveData::Background> SaveData::SaveBackgroundSlot(Background record) {
    Change change(*this);
    auto it = backgrounds_.end();
    if (record.slotId != 0) {
        it = std::find_if(backgrounds_.begin(), backgrounds_.end(), [&](const auto& b) { return b->slotId == record.slotId; });
        if (it == backgrounds_.end()) {
            // Only backgrounds opened from the list are re-saved; one that is not there is kept as
            // the newest rather than lost, and its id is never handed out again.
            Log::Warning("Background slot " + std::to_string(record.slotId) + " was not in the list; added");
            lastBackgroundSlotId_ = std::max(lastBackgroundSlotId_, record.slotId + 1);
        }
    } else {
        record.slotId = lastBackgroundSlotId_++;
    }
    auto stored = std::make_shared<const Background>(std::move(record));
    if (it != backgrounds_.end()) {
        *it = stored;
    } else {
        backgrounds_.push_back(stored);
    }
    Write(SlotKey(BackgroundSlotPrefix, stored->slotId), SaveJson::ToJson(*stored));
    std::string error;
    if (!SaveFiles::WriteAtomically(ThumbnailPath(BackgroundSlotPrefix, stored->slotId), stored->thumbnail, &error)) {
        Log::Error("Background thumbnail not written: " + error);
    }
    WriteSlotIndices();
    return stored;
}

void SaveData::RemoveBackgroundSlot(int slotId) {
    Change change(*this);
    std::erase_if(backgrounds_, [&](const auto& b) { return b->slotId == slotId; });
    Erase(SlotKey(BackgroundSlotPrefix, slotId));
    SaveFiles::Remove(ThumbnailPath(BackgroundSlotPrefix, slotId));
    WriteSlotIndices();
}

std::optional<SaveData::Background> SaveData::GetBackgroundSaveData(int slotId) {
    const std::string key = SlotKey(BackgroundSlotPrefix, slotId);
    auto text = ReadString(key);
    if (!text || text->empty()) return std::nullopt;
    auto parsed = SaveJson::ParseBackground(*text);
    if (!parsed.value) {
        MarkDamaged(key, parsed.error);
        return std::nullopt;
    }
    return parsed.value;
}

// ---------------------------------------------------------------------------------------------
// Studio

void SaveData::SaveStudio(int backgroundSlotId, std::vector<Entity> entities) {
    Change change(*this);
    studio_.backgroundSlotId = backgroundSlotId;
    studio_.entities = std::move(entities);
    Write(kStudio, SaveJson::ToJson(studio_));
}

int SaveData::StudioBackgroundSlotId() const {
    const bool saved = std::any_of(backgrounds_.begin(), backgrounds_.end(),
                                   [&](const auto& b) { return b->slotId == studio_.backgroundSlotId; });
    return saved ? studio_.backgroundSlotId : 0;
}

// ---------------------------------------------------------------------------------------------
// Items

void SaveData::WriteItemExtraCount() { Write(kItemExtraCount, SaveJson::IntMapToJson(itemExtraCount_)); }
void SaveData::WriteMissionProgress() {
    Write(kMissionProgress, SaveJson::IntMapToJson(WithUnknown(missionProgress_, unknown_.missionProgress)));
}
void SaveData::WriteLastDailyMissionDate() {
    Write(kLastDailyMissionDate,
          SaveJson::DateMapToJson(WithUnknown(lastDailyMissionDate_, unknown_.lastDailyMissionDate)));
}
void SaveData::WriteEpisodeClearGrades() {
    Write(kEpisodeClearGrades, SaveJson::GradeMapToJson(WithUnknown(episodeClearGrades_, unknown_.episodeClearGrades)));
}
void SaveData::WriteNewPartsItems() { Write(kNewPartsItems, SaveJson::IntSetToJson(newPartsItems_)); }

bool SaveData::PurchaseItem(int itemTypeId, bool isCheckNewItem) {
    // The new mark, ownership, the base colouring and the extra copy land in one commit.
    Change change(*this);
    bool result = false;
    if (isCheckNewItem && newPartsItems_.insert(itemTypeId).second) {
        WriteNewPartsItems();
        result = true;
    }
    if (!purchasedItems_.contains(itemTypeId)) {
        purchasedItems_.insert(itemTypeId);
        const std::optional<int> baseColor = FirstVariationOf(itemTypeId);
        if (baseColor) variationColors_.insert(*baseColor);
        SaveEncryptedVariables();
        if (!baseColor) return result;
        const PartsData* part = PartsData::Find(itemTypeId);
        if (part && part->RequireCookie() != 0) return result;
        // A free part with colour variations also counts its first copy as an extra one (to dye).
    }
    ++itemExtraCount_[itemTypeId];
    WriteItemExtraCount();
    return result;
}

bool SaveData::ViewedItem(int itemTypeId) {
    if (newPartsItems_.erase(itemTypeId) == 0) return false;
    Change change(*this);
    WriteNewPartsItems();
    return true;
}

void SaveData::RemoveItemExtraCount(int itemTypeId, int count) {
    auto it = itemExtraCount_.find(itemTypeId);
    if (it == itemExtraCount_.end()) {
        Log::Warning("No extra copies of item " + std::to_string(itemTypeId) + " to remove");
        return;
    }
    Change change(*this);
    it->second -= count;
    if (it->second <= 0) {
        if (it->second < 0) Log::Warning("More extra copies of item " + std::to_string(itemTypeId) + " removed than held");
        itemExtraCount_.erase(it);
    }
    WriteItemExtraCount();
}

void SaveData::ObtainVariationColor(int colorVariationId) {
    variationColors_.insert(colorVariationId);
    SaveEncryptedVariables();
}

// ---------------------------------------------------------------------------------------------
// Missions

int SaveData::GetMissionCount(int missionTypeId) const {
    const auto it = missionProgress_.find(missionTypeId);
    return it == missionProgress_.end() ? 0 : it->second;
}

bool SaveData::IsMissionCompleted(int missionTypeId) const {
    const auto it = missionProgress_.find(missionTypeId);
    if (it == missionProgress_.end()) return false;
    const MissionData* mission = MissionData::Find(missionTypeId);
    if (!mission) return false;
    if (mission->IsDaily()) {
        const auto last = lastDailyMissionDate_.find(missionTypeId);
        // A daily mission done on an earlier calendar day is open again today.
        if (last != lastDailyMissionDate_.end() && DateTime::Now().DayNumber() >= last->second.DayNumber() + 1) {
            return false;
        }
    }
    // At least, not exactly: a mission whose required count was lowered stays completed.
    return it->second >= mission->RequireCount();
}

void SaveData::ProceedMission(int missionTypeId, int currentCount) {
    Change change(*this);
    missionProgress_[missionTypeId] = currentCount;
    const MissionData* mission = MissionData::Find(missionTypeId);
    if (mission && mission->IsDaily()) {
        // The date never moves back: with the clock put back a day, a mission finished then would
        // count as open again on the real day and pay twice.
        const DateTime now = DateTime::Now();
        const auto last = lastDailyMissionDate_.find(missionTypeId);
        if (last == lastDailyMissionDate_.end() || last->second.Ticks() < now.Ticks()) lastDailyMissionDate_[missionTypeId] = now;
        WriteLastDailyMissionDate();
    }
    WriteMissionProgress();
}

void SaveData::SetFullscreen(bool on) {
    Change change(*this);
    fullscreen_ = on;
    Write(kFullscreen, on ? 1 : 0);
}

void SaveData::MissionAchieved(int missionTypeId) {
    Change change(*this);
    achievedMission_ = missionTypeId;
    Write(kAchievedMission, missionTypeId);
}

// ---------------------------------------------------------------------------------------------
// Episodes

EpisodeClearGrade SaveData::GetEpisodeClearGrade(int episodeId) const {
    const auto it = episodeClearGrades_.find(episodeId);
    return it == episodeClearGrades_.end() ? EpisodeClearGrade::None : it->second;
}

bool SaveData::UpdateEpisodeClearGrade(int episodeId, EpisodeClearGrade grade) {
    // "None" is no clear: storing it would unlock the next episode without playing.
    if (grade == EpisodeClearGrade::None) return false;
    const auto it = episodeClearGrades_.find(episodeId);
    if (it != episodeClearGrades_.end() && EnumValue(it->second) >= EnumValue(grade)) return false;
    Change change(*this);
    episodeClearGrades_[episodeId] = grade;
    WriteEpisodeClearGrades();
    if (const StoryQuestData* quest = StoryQuestData::Find(episodeId)) {
        if (lastEpisodeId_ < quest->NextId()) {
            lastEpisodeId_ = quest->NextId();
            Write(kLastEpisodeId, lastEpisodeId_);
        }
    } else {
        Log::Warning("Episode " + std::to_string(episodeId) + " has no story quest row; nothing unlocked");
    }
    return true;
}

int SaveData::GetClearEpisodeCount(EpisodeClearGrade grade) const {
    return static_cast<int>(std::count_if(episodeClearGrades_.begin(), episodeClearGrades_.end(),
                                          [&](const auto& entry) { return entry.second == grade; }));
}

void SaveData::SelectEpisode(int episodeId) {
    Change change(*this);
    lastSelectedEpisodeId_ = episodeId;
    Write(kLastSelectedEpisodeId, episodeId);
}

// ---------------------------------------------------------------------------------------------
// Dates, timer, name

void SaveData::SaveLastAttendanceDay(int day) {
    Change change(*this);
    lastAttendanceDay_ = day;
    Write(kLastAttendanceDay, day);
    lastAttendanceDate_ = DateTime::Now();
    Write(kLastAttendanceDate, lastAttendanceDate_.TicksText());
}

void SaveData::LoadShopValues() {
    if (auto text = ReadString(kCreditedPurchases)) {
        const auto j = nlohmann::json::parse(*text, nullptr, false);
        bool ok = j.is_array();
        std::vector<std::string> ids;
        if (ok) {
            for (const auto& id : j) {
                if (!id.is_string() || id.get<std::string>().empty()) {
                    ok = false;
                    break;
                }
                ids.push_back(id.get<std::string>());
            }
        }
        // Damaged, the ids of purchases already credited are unknown: a receipt still waiting is
        // then credited (the player is never the one to lose).
        if (ok) creditedPurchases_ = std::move(ids);
        else MarkDamaged(kCreditedPurchases, "not a list of transaction ids");
    }
    if (auto text = ReadString(kGachaHistory)) {
        if (nlohmann::json::parse(*text, nullptr, false).is_array()) gachaHistory_ = *text;
        else MarkDamaged(kGachaHistory, "not a JSON list");
    }
}

bool SaveData::IsPurchaseCredited(const std::string& transactionId) const {
    return std::find(creditedPurchases_.begin(), creditedPurchases_.end(), transactionId) != creditedPurchases_.end();
}

bool SaveData::CreditPurchase(const std::string& transactionId, MoneyType type, int amount) {
    if (transactionId.empty() || IsPurchaseCredited(transactionId)) return false;
    Change change(*this);
    creditedPurchases_.push_back(transactionId);
    if (creditedPurchases_.size() > kMaxCreditedPurchases)
        creditedPurchases_.erase(creditedPurchases_.begin(),
                                 creditedPurchases_.end() - static_cast<std::ptrdiff_t>(kMaxCreditedPurchases));
    Write(kCreditedPurchases, nlohmann::json(creditedPurchases_).dump());
    Credit(type, amount);
    return true;
}

void SaveData::SaveGachaHistory(std::string json) {
    Change change(*this);
    gachaHistory_ = std::move(json);
    Write(kGachaHistory, gachaHistory_);
}

void SaveData::SaveLastFreeGachaDate() {
    Change change(*this);
    lastFreeGachaDate_ = DateTime::Now();
    Write(kLastFreeGachaDate, lastFreeGachaDate_.TicksText());
}

void SaveData::OnFixedStep(float stepSeconds) {
    if (lastSpinWheelTime_ != -1.0f) lastSpinWheelTime_ += stepSeconds;
}

void SaveData::SetPlayerName(const std::string& playerName) {
    // Stored, it would be found damaged at the next start.
    if (auto cause = SaveRanges::CheckPlayerName(playerName)) {
        Log::Error("Player name not stored: " + *cause);
        return;
    }
    Change change(*this);
    playerName_ = playerName;
    Write(kPlayerName, playerName);
}

}  // namespace pelloria
