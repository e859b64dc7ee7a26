#pragma once
// All player progress. The store keeps everything in memory for the running game and mirrors each
// change at once into the preference store (and one PNG file per saved thumbnail). Balances and
// owned items travel in one enciphered block; everything else is plain integers, tick counts or JSON.
//
// Damaged data never stops the game: a value that cannot be deciphered or parsed, or that lies
// outside what the game can have stored (SaveRanges), is copied aside under its key + ".damaged",
// logged with the key and the cause, and only that value falls back to its default. Within the
// enciphered block and the maps that is one balance or one entry: the rest is kept. A store that
// cannot be read at all, or not whole, is damaged as a whole: nothing is written to it; Load keeps
// the file aside, and the game goes on with what could still be read of it (LastRepair() says what
// that was).
//
// Map entries of missions and episodes that name no row of today's tables are carried along in the
// store untouched (a later table may name them again) but are not handed out: the maps below hold
// only what the game can act on.
//
// A player action that changes several values (a purchase, a draw, a reward, a dyeing) runs inside
// one Change, so that all of it reaches the disk in one transaction or none of it does.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/Color.h"
#include "data/Enums.h"
#include "platform/prefs/Preferences.h"
#include "save/DateTime.h"
#include "save/EncryptedSaveVariables.h"
#include "save/SaveCipher.h"
#include "save/SaveRanges.h"
#include "save/SaveSettings.h"
#include "save/SerializableColor.h"

namespace pelloria {

class SaveData {
public:
    static constexpr std::string_view CharacterSlotPrefix = "Character";
    static constexpr std::string_view BackgroundSlotPrefix = "Background";
    // More character slots than any player can have bought; a larger stored count is damage, and
    // believing it would allocate without bound.
    static constexpr int MaxCharacterSlots = 1000;

    struct Option {
        bool push = true;
        bool sound = true;
        bool isPlayedStory = false;
        bool screenShotRatioTutorialCompleted = false;
        // Letters on the colour class marks, for players who tell some hues apart with difficulty.
        bool colorClassMarks = false;
        friend bool operator==(const Option&, const Option&) = default;
    };

    // One saved character.
    struct Character {
        int slotId = 0;
        std::string name;
        std::string description;
        Color browColor;
        Color hairColorA;
        Color hairColorB;
        Color mustacheColor;
        Color skinColor;
        std::vector<int> partIds;   // equipped parts, then face decorations
        std::vector<int> colorIds;  // colour variations of the equipped parts (0 = none)
        std::vector<std::uint8_t> thumbnail;  // PNG
        friend bool operator==(const Character&, const Character&) = default;
    };

    // One placed object (background items, text boxes, characters in the studio).
    struct Entity {
        int typeId = 0;
        float positionX = 0.0f;
        float positionY = 0.0f;
        float rotateAngle = 0.0f;  // degrees
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        SerializableColor color;
        bool isTextBox = false;
        int expressionId = 0;
        int poseId = 0;
        int sizeLevel = 0;
        std::string text;
        friend bool operator==(const Entity&, const Entity&) = default;
    };

    // One saved background scene; slot id 0 marks one not saved yet.
    struct Background {
        int slotId = 0;
        int backgroundImageId = 0;
        std::vector<Entity> entities;
        std::vector<std::uint8_t> thumbnail;  // PNG
        friend bool operator==(const Background&, const Background&) = default;
    };

    struct Studio {
        int backgroundSlotId = 0;
        std::vector<Entity> entities;
        friend bool operator==(const Studio&, const Studio&) = default;
    };

    struct SlotIndices {
        int lastSlotId = 0;        // the next background slot id to hand out
        std::vector<int> indices;  // saved backgrounds, oldest first
        friend bool operator==(const SlotIndices&, const SlotIndices&) = default;
    };

    // A value found damaged by the last Load (or a later read).
    struct DamagedValue {
        std::string key;
        std::string cause;
    };

    // The parts of a player's progress as the player knows them, each kept under some keys.
    enum class SaveArea { Balances, Characters, Backgrounds, Settings, PlayerName, Progress, Other };
    // What a repair of the damaged store brought back, by area, each area once, in the order above.
    struct Repair {
        std::string keptAs;  // the damaged file's copy
        std::vector<SaveArea> recovered;
        std::vector<SaveArea> lost;
    };
    // The area a key belongs to; none for the copies of damaged values, which the player never sees.
    static std::optional<SaveArea> AreaOfKey(std::string_view key);

    // A store on `prefs` whose thumbnails live in `dataDir`. Registers itself as the current store
    // until destroyed. Nothing is read until Load().
    SaveData(Preferences& prefs, std::string dataDir, SaveSettings settings);
    ~SaveData();
    SaveData(const SaveData&) = delete;
    SaveData& operator=(const SaveData&) = delete;

    // The store of the running game; null before one is made.
    static SaveData* Instance();

    // While a change is open, every write of the store waits in the store; when the outermost
    // change ends, all of it is committed in one transaction of the preferences, the enciphered
    // block encoded once. Changes nest: an inner one commits nothing. Outside a change each
    // operation is a change of its own. A thumbnail file is written when its record is saved, so
    // it is on disk before the commit that refers to it.
    //     auto change = save.BeginChange();
    class Change {
    public:
        explicit Change(SaveData& save) : Change(save, true) {}
        ~Change();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

    private:
        friend class SaveData;
        // `flush` false: the commit goes to the preferences' pending writes and is made durable
        // by their next flush (the character-slot writes), unless an enclosing change flushes.
        Change(SaveData& save, bool flush);
        SaveData& save_;
    };
    [[nodiscard]] Change BeginChange() { return Change(*this); }

    // The balances here are read and followed by everyone, changed only by Credit and Debit.
    EncryptedSaveVariables variables;
    Option option;

    // Fills the store from the preferences and thumbnail files. Called once by the main scene.
    void Load();
    // Writes "Option" from `option` and flushes.
    void SaveOptions();
    // The desktop window fills the screen (key "Fullscreen", kept beside the options record so
    // that record stays as every version reads it).
    bool Fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    // Cloud hooks of the options screen; the game has no cloud save.
    void LoadFromCloud() {}
    void SaveToCloud() {}

    // ---- Balances ----
    // The balance plus, or minus, the amount. There is no clamping at zero: a spender checks the
    // balance first and shows its own message when it is short. Only a wrap past the 32-bit limit
    // is prevented (the balance stops at the limit).
    void Credit(MoneyType type, int amount);
    void Debit(MoneyType type, int amount);

    // Saved characters and backgrounds are handed out as shared records that never change: a
    // slot card may keep one for as long as it likes, whatever is added, saved or removed
    // meanwhile. Saving a slot again puts a new record in its place; a card holding the old one
    // shows what it was given until it asks again. No thumbnail is copied to hand one out.

    // ---- Character slots ----
    // One entry per slot, in slot order; null for an empty slot.
    const std::vector<std::shared_ptr<const Character>>& CharacterSlots() const { return characters_; }
    int CharacterSlotCount() const { return characterSlotCount_; }
    void AddCharacterSlot();
    // Stores the record in its slot (naming it when the slot was empty) and returns the stored
    // record; null when the slot id is not a slot of this store.
    std::shared_ptr<const Character> SaveCharacterSlot(Character record);
    void RemoveCharacterSlot(int slotId);
    void SetMainCharacter(int slotId);
    // Null when the main slot is empty.
    std::shared_ptr<const Character> GetMainCharacter() const;
    int MainCharacterSlotId() const { return mainCharacterSlotId_; }

    // ---- Background slots ----
    // Newest first.
    std::vector<std::shared_ptr<const Background>> BackgroundSlots() const;
    // Oldest first, as stored.
    const std::vector<std::shared_ptr<const Background>>& Backgrounds() const { return backgrounds_; }
    // Stores the record; a record with slot id 0 receives the next id. Returns the stored record.
    std::shared_ptr<const Background> SaveBackgroundSlot(Background record);
    void RemoveBackgroundSlot(int slotId);
    // A fresh record read from the preferences (without its file thumbnail); none when missing.
    std::optional<Background> GetBackgroundSaveData(int slotId);
    int LastBackgroundSlotId() const { return lastBackgroundSlotId_; }

    // ---- Studio ----
    void SaveStudio(int backgroundSlotId, std::vector<Entity> entities);
    // The studio's background, or 0 when no saved background has that id.
    int StudioBackgroundSlotId() const;
    const std::vector<Entity>& StudioEntities() const { return studio_.entities; }
    const Studio& StudioRecord() const { return studio_; }

    // ---- Items ----
    // Records one acquisition of an item; true when the id was newly marked as new.
    bool PurchaseItem(int itemTypeId, bool isCheckNewItem);
    // True when a new mark was removed.
    bool ViewedItem(int itemTypeId);
    void RemoveItemExtraCount(int itemTypeId, int count);
    void ObtainVariationColor(int colorVariationId);
    const std::set<int>& PurchasedItems() const { return purchasedItems_; }
    const std::set<int>& VariationColors() const { return variationColors_; }
    const std::map<int, int>& ItemExtraCount() const { return itemExtraCount_; }
    const std::set<int>& NewPartsItems() const { return newPartsItems_; }

    // ---- Missions ----
    int GetMissionCount(int missionTypeId) const;
    bool IsMissionCompleted(int missionTypeId) const;
    void ProceedMission(int missionTypeId, int currentCount);
    void MissionAchieved(int missionTypeId);
    const std::map<int, int>& MissionProgress() const { return missionProgress_; }
    const std::map<int, DateTime>& LastDailyMissionDate() const { return lastDailyMissionDate_; }
    int AchievedMission() const { return achievedMission_; }

    // ---- Episodes ----
    EpisodeClearGrade GetEpisodeClearGrade(int episodeId) const;
    bool UpdateEpisodeClearGrade(int episodeId, EpisodeClearGrade grade);
    int GetClearEpisodeCount(EpisodeClearGrade grade) const;
    void SelectEpisode(int episodeId);
    void ToggleStorySkip() { isStorySkip_ = !isStorySkip_; }
    bool IsStorySkip() const { return isStorySkip_; }
    const std::map<int, EpisodeClearGrade>& EpisodeClearGrades() const { return episodeClearGrades_; }
    int LastEpisodeId() const { return lastEpisodeId_; }
    int LastSelectedEpisodeId() const { return lastSelectedEpisodeId_; }

    // ---- Dates, timer, name ----
    void SaveLastAttendanceDay(int day);
    void SaveLastFreeGachaDate();
    int LastAttendanceDay() const { return lastAttendanceDay_; }
    const DateTime& LastAttendanceDate() const { return lastAttendanceDate_; }
    const DateTime& LastFreeGachaDate() const { return lastFreeGachaDate_; }

    // ---- Shop ----
    // Credits a completed store purchase exactly once: the amount and the purchase's transaction id
    // land in the same commit, so a purchase is either wholly credited or not at all. False, and
    // nothing changes, when that transaction was credited before.
    bool CreditPurchase(const std::string& transactionId, MoneyType type, int amount);
    bool IsPurchaseCredited(const std::string& transactionId) const;
    // Every committed change has reached the disk (none waits for a retry after a failed write).
    bool IsAllOnDisk() const { return changeDepth_ == 0 && !prefs_.HasPending(); }
    // The shop's draw history ("GachaHistory", a JSON list the shop reads and writes); empty when
    // none. A stored value that is no JSON list is kept aside as damaged.
    const std::string& GachaHistoryText() const { return gachaHistory_; }
    void SaveGachaHistory(std::string json);
    // Called at every fixed time step of the game loop: the spin-wheel offer clock runs unless stopped.
    void OnFixedStep(float stepSeconds);
    void OnSpinWheelClosed(bool isAccept) { lastSpinWheelTime_ = isAccept ? -1.0f : 0.0f; }
    float LastSpinWheelTime() const { return lastSpinWheelTime_; }
    // A name the store could not read back (SaveRanges::CheckPlayerName) is refused, logged.
    void SetPlayerName(const std::string& playerName);
    const std::string& PlayerName() const { return playerName_; }

    // Damaged values met so far in this run.
    const std::vector<DamagedValue>& DamagedValues() const { return damaged_; }
    // The repair of a damaged store before this run's Load read it; none when the store read whole.
    const std::optional<Repair>& LastRepair() const { return repair_; }
    const std::string& DataDir() const { return dataDir_; }

    // The text of the enciphered block for the current balances and sets.
    std::string EncryptedBlockText();

private:
    // Reads every group of keys inside one change; a read that fails drops what the change staged.
    void LoadAll();
    // Keeps the damaged store aside and makes a fresh one of what still reads.
    void RepairStore();
    // Back to a new player's values, for a second reading after a repair.
    void ResetLoadedState();
    // The steps of Load, one per group of keys, in the order they are read.
    void LoadEncryptedBlock();
    void StartSavingBalances();
    void LoadDates();
    void LoadPlainValues();
    void LoadShopValues();
    void LoadBackgrounds();
    void LoadCharacterSlots();
    void LoadStudio();
    template <typename Parse, typename Target>
    void ReadJsonInto(const char* key, Parse parse, Target& target);
    // An integer within its range: out of it, the value is damaged and `target` keeps its default.
    void ReadIntInto(const char* key, int& target, std::optional<std::string> (*check)(int));
    // Drops the entries of a map read from `key` that `check` refuses (the key is damaged once).
    template <typename Value, typename Check>
    void DropDamagedEntries(const char* key, std::map<int, Value>& map, Check check);
    // Moves the entries whose id names no row into `unknown`.
    template <typename Value>
    void SetAsideUnknownIds(const char* key, std::map<int, Value>& map, std::map<int, Value>& unknown,
                            bool (*known)(int), const char* what);
    // The slot ids of every key spelled prefix + decimal id, lowest first.
    std::vector<int> SlotIdsByKey(std::string_view prefix) const;

    void SaveEncryptedVariables();
    void ChangeBalance(MoneyType type, long long amount);
    // Every write of the store goes through these: staged while a change is open.
    void Write(std::string_view key, int value);
    void Write(std::string_view key, std::string value);
    void Erase(std::string_view key);
    // The key's value as the store sees it: what the open change staged, else what the
    // preferences hold.
    std::optional<Preferences::Value> Stored(std::string_view key) const;
    // Ends the outermost change: encodes the block when it changed, hands the staged writes to the
    // preferences and flushes them in one transaction.
    void Commit();
    void Flush();
    void WriteSlotIndices();
    void WriteItemExtraCount();
    void WriteNewPartsItems();
    void WriteMissionProgress();
    void WriteLastDailyMissionDate();
    void WriteEpisodeClearGrades();
    // Reads a text or integer value; a value of the other kind is damaged.
    std::optional<std::string> ReadString(const std::string& key);
    std::optional<int> ReadInt(const std::string& key);
    void MarkDamaged(const std::string& key, const std::string& cause);
    std::string ThumbnailPath(std::string_view prefix, int slotId) const;
    void LoadThumbnail(std::string_view prefix, int slotId, std::vector<std::uint8_t>& into);

    Preferences& prefs_;
    std::string dataDir_;
    SaveCipher cipher_;
    // Balance changes are written only once Load has read the stored block, never over it.
    bool savingBalances_ = false;
    std::string lastBlock_;  // the block text last committed, to skip rewriting an unchanged block
    SaveCipher::Cache blockCache_;

    int changeDepth_ = 0;
    bool flushWanted_ = false;
    bool blockChanged_ = false;
    // Writes of the open change: a value, or none for a deletion.
    std::map<std::string, std::optional<Preferences::Value>, std::less<>> staged_;

    DateTime lastAttendanceDate_;
    DateTime lastFreeGachaDate_;
    // Newest last; only the last MaxCreditedPurchases are kept (a receipt is finished long before).
    std::vector<std::string> creditedPurchases_;
    std::string gachaHistory_;
    std::map<int, DateTime> lastDailyMissionDate_;
    std::map<int, int> itemExtraCount_;
    std::map<int, int> missionProgress_;
    std::set<int> newPartsItems_;
    std::set<int> purchasedItems_;
    std::set<int> variationColors_;
    bool isStorySkip_ = false;
    int achievedMission_ = 0;
    bool fullscreen_ = false;
    int characterSlotCount_;
    int lastAttendanceDay_ = 0;
    int lastEpisodeId_ = SaveRanges::FirstEpisodeId;
    int lastSelectedEpisodeId_ = SaveRanges::FirstEpisodeId;
    float lastSpinWheelTime_ = 0.0f;
    std::string playerName_;
    std::map<int, EpisodeClearGrade> episodeClearGrades_;
    // Entries of ids that name no row, written back with their maps.
    struct UnknownEntries {
        std::map<int, DateTime> lastDailyMissionDate;
        std::map<int, int> missionProgress;
        std::map<int, EpisodeClearGrade> episodeClearGrades;
    };
    UnknownEntries unknown_;
    std::vector<std::shared_ptr<const Character>> characters_;
    Studio studio_;
    int lastBackgroundSlotId_ = 1;
    int mainCharacterSlotId_ = 0;
    std::vector<std::shared_ptr<const Background>> backgrounds_;

    std::vector<DamagedValue> damaged_;
    std::optional<Repair> repair_;
};

}  // namespace pelloria
