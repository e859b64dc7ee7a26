#pragma once
// The gacha: one normal pool and one pool per boutique index, drawn with equal chances through the
// game's seeded random source. A part leaves its pool once drawing it again could bring nothing new
// (no locked colour variation left for an extra copy to turn into). No screen of its own: the
// boutique, the reward prizes, the story's quest result and the economy simulator drive it.
//
// Every draw procedure here is one change of the save store: the parts, the charge, the free day
// and the history reach the disk together or not at all.
#include <map>
#include <optional>
#include <vector>

#include "app/Singleton.h"
#include "data/Enums.h"

namespace pelloria {

class PartsData;
class SaveData;
class StoryQuestData;

class GachaManager : public Singleton<GachaManager> {
public:
    // The normal pool, part ids in table order.
    const std::vector<int>& ItemIds() const { return itemIds; }
    // The pool of a boutique index; none when no part of the tables has that index.
    const std::vector<int>* SetItemIds(int boutiqueIndex) const;
    const std::map<int, std::vector<int>>& AllSetItemIds() const { return setItemIds; }

    // May the part be in the normal pool at all (not a reward or set part, not an NPC's face).
    static bool IsGachaCandidate(const PartsData& part);
    // Could one more draw of the part bring something new to `save`'s player.
    static bool IsGachable(const PartsData& part, const SaveData& save);
    bool IsGachable(const PartsData& part) const;

    // Builds the pools from the tables and the player's items; done on first use.
    void Build(SaveData& save);
    bool IsBuilt() const { return save_ != nullptr; }

    // One draw, granted at once: the part id, or 0 when the pool is empty (nothing changes).
    int ObtainItem();
    int ObtainItem(int boutiqueIndex);

    // What a draw procedure did.
    struct DrawResult {
        std::vector<int> ids;
        int charged = 0;       // cookies taken
        bool usedFree = false;
    };
    // Where a draw comes from: the normal package (boutique index 0) or a set package.
    // Single draw: free when `free` (the normal package's daily draw), else `oncePrice`. Nothing is
    // drawn or charged when the pool is empty. The caller checks the balance first.
    DrawResult DrawOnce(int boutiqueIndex, int oncePrice, bool free);
    // Up to ten draws, stopping at an empty pool: ten parts cost `tenTimesPrice`, fewer cost
    // `oncePrice` each.
    DrawResult DrawTen(int boutiqueIndex, int oncePrice, int tenTimesPrice);
    // A prize draw (spin wheel, attendance): the set pools from `firstIndices` in order, then the
    // normal pool; free. `fromSet` tells which pool gave the part.
    struct RewardResult {
        int id = 0;
        bool fromSet = false;
    };
    RewardResult DrawReward(const std::vector<int>& setIndicesInOrder);

    // The rewards of a cleared style quest, decided and granted (parts and goods) in one change.
    // The result popup shows them: items 0 are hidden panels.
    struct QuestReward {
        int item1 = 0;
        int item2 = 0;
        MoneyType goods = MoneyType::DyeingPotion;
        int goodsCount = 0;
    };
    QuestReward SetQuestResult(const StoryQuestData& quest, EpisodeClearGrade grade);
    // The decision alone, granting nothing.
    QuestReward DecideQuestResult(const StoryQuestData& quest, EpisodeClearGrade grade);

    // The free daily draw: the game clock's calendar day is later than the day of the last one.
    static bool IsFreeDrawDue(const SaveData& save);

    std::string TypeName() const override { return "GachaManager"; }

private:
    int Draw(std::vector<int>& pool);
    // Built on the game's save store when first used; false (logged) while there is none.
    bool Ready();
    std::vector<int> itemIds;
    std::map<int, std::vector<int>> setItemIds;
    SaveData* save_ = nullptr;
};

}  // namespace pelloria
