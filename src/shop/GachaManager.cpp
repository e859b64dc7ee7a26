/*
 * Decides which parts can be drawn, draws them and settles what each draw costs. Build sorts the
 * parts that can still bring something new into a normal pool and one pool per boutique index, and
 * the paid, free and prize draws all take from these pools through Draw. Each draw grants its part
 * in the save at once and drops it from the pool when nothing new is left in it. Quest rewards
 * skip the pools when choosing, but remove exhausted parts from them afterwards. The pools mirror
 * the save as it was at Build plus the draws made here, so they depend on Build running first,
 * which Ready ensures.
 */
#include "shop/GachaManager.h"

#include <algorithm>

#include "character/ColorVariationManager.h"
#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "data/StoryQuestData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "save/DateTime.h"
#include "save/SaveData.h"
#include "shop/GachaHistory.h"

namespace pelloria {

namespace {

constexpr int kTenDraws = 10;
constexpr int kQuestCookies = 50;

}  // namespace

// Looks at fixed traits of the part, not at what the player owns; IsGachable covers that, and the
// normal pool needs both. A part without colour variations qualifies only if it has a nonzero
// cookie price.
bool GachaManager::IsGachaCandidate(const PartsData& p) {
    if (p.IsReward() || p.BoutiqueIndex() > 0) return false;
    const PartsSubType sub = p.PartsSubType();
    if (p.IsNpc() && (sub == PartsSubType::Eye || sub == PartsSubType::Brow || sub == PartsSubType::Mouth)) return false;
    const auto* variations = ColorVariationManager::Instance().GetData(p.TypeId());
    return (variations && !variations->empty()) || p.RequireCookie() != 0;
}

// A part without variations can be drawn until it is purchased. With variations, unlocked colours
// and spare copies are added up: of three variations, one unlocked and one copy make 2, so it
// stays; one more copy makes 3 and it is out.
bool GachaManager::IsGachable(const PartsData& p, const SaveData& save) {
    const auto* variations = ColorVariationManager::Instance().GetData(p.TypeId());
    if (!variations || variations->empty()) return !save.PurchasedItems().contains(p.TypeId());
    int unlocked = 0;
    for (const ColorVariationData* v : *variations) unlocked += save.VariationColors().contains(v->Key()) ? 1 : 0;
    const auto extra = save.ItemExtraCount().find(p.TypeId());
    const int copies = extra == save.ItemExtraCount().end() ? 0 : extra->second;
    // Worth drawing while an extra copy can still become a locked variation. Counting "not equal"
    // would keep a free part with one variation for ever: its first draw gives the variation and
    // an extra copy at once, and the sum jumps past the count.
    return unlocked + copies < static_cast<int>(variations->size());
}

bool GachaManager::IsGachable(const PartsData& part) const {
    return save_ ? IsGachable(part, *save_) : false;
}

const std::vector<int>* GachaManager::SetItemIds(int boutiqueIndex) const {
    const auto it = setItemIds.find(boutiqueIndex);
    return it == setItemIds.end() ? nullptr : &it->second;
}

void GachaManager::Build(SaveData& save) {
    save_ = &save;
    itemIds.clear();
    setItemIds.clear();
    for (const PartsData& p : PartsData::All()) {
        const bool gachable = IsGachable(p, save);
        if (gachable && IsGachaCandidate(p)) itemIds.push_back(p.TypeId());
        if (p.BoutiqueIndex() != 0) {
            // The entry is created even if the part is exhausted, so a finished set has an empty
            // pool while an unknown index has none. ObtainItem warns only about the latter.
            auto& pool = setItemIds[p.BoutiqueIndex()];
            if (gachable) pool.push_back(p.TypeId());
        }
    }
}

bool GachaManager::Ready() {
    if (!save_) {
        SaveData* save = SaveData::Instance();
        if (!save) {
            Log::Error("Gacha: no save store; nothing is drawn");
            return false;
        }
        Build(*save);
    }
    return true;
}

// Every entry has the same chance, one in the pool's current size, and 0 means the pool is empty.
// Callers go through Ready first, because save_ is dereferenced here.
int GachaManager::Draw(std::vector<int>& pool) {
    if (pool.empty()) return 0;
    const int k = Random::Range(0, static_cast<int>(pool.size()));
    const int id = pool[static_cast<std::size_t>(k)];
    SaveData& save = *save_;
    save.PurchaseItem(id, true);
    const PartsData* part = PartsData::Find(id);
    // Checked after the purchase, since that is what can exhaust the part. A part that still has
    // something to give stays and can come up again in the same ten-draw.
    if (!part || !IsGachable(*part, save)) pool.erase(pool.begin() + k);
    return id;
}

int GachaManager::ObtainItem() {
    if (!Ready()) return 0;
    return Draw(itemIds);
}

int GachaManager::ObtainItem(int boutiqueIndex) {
    if (!Ready()) return 0;
    const auto it = setItemIds.find(boutiqueIndex);
    if (it == setItemIds.end()) {
        Log::Warning("Gacha: no part has the boutique index " + std::to_string(boutiqueIndex) + "; nothing drawn");
        return 0;
    }
    return Draw(it->second);
}

GachaManager::DrawResult GachaManager::DrawOnce(int boutiqueIndex, int oncePrice, bool free) {
    if (!Ready()) return {};
    SaveData& save = *save_;
    auto change = save.BeginChange();
    DrawResult r;
    const int id = boutiqueIndex == 0 ? ObtainItem() : ObtainItem(boutiqueIndex);
    // An empty pool ends here, before any debit, free-draw date or history entry, so a failed draw
    // costs nothing.
    if (id == 0) return r;
    r.ids.push_back(id);
    // The free draw applies to the normal pool alone; with another index the flag is ignored and
    // the price is charged.
    r.usedFree = free && boutiqueIndex == 0;
    if (r.usedFree) {
        save.SaveLastFreeGachaDate();
    } else {
        r.charged = oncePrice;
        save.Debit(MoneyType::Cookie, oncePrice);
    }
    GachaHistory::Record(save, boutiqueIndex, r.ids, r.charged);
    return r;
}

// Stops at the first empty pool, so fewer than ten parts may come back. With prices of 100 and
// 900, ten parts cost 900, four cost 400 and none cost nothing.
GachaManager::DrawResult GachaManager::DrawTen(int boutiqueIndex, int oncePrice, int tenTimesPrice) {
    if (!Ready()) return {};
    SaveData& save = *save_;
    auto change = save.BeginChange();
    DrawResult r;
    for (int i = 0; i < kTenDraws; ++i) {
        const int id = boutiqueIndex == 0 ? ObtainItem() : ObtainItem(boutiqueIndex);
        if (id == 0) break;
        r.ids.push_back(id);
    }
    // A short pool pays the single price per part, without the ten-draw saving.
    r.charged = static_cast<int>(r.ids.size()) == kTenDraws ? tenTimesPrice : oncePrice * static_cast<int>(r.ids.size());
    if (r.charged != 0) save.Debit(MoneyType::Cookie, r.charged);
    if (!r.ids.empty()) GachaHistory::Record(save, boutiqueIndex, r.ids, r.charged);
    return r;
}

GachaManager::RewardResult GachaManager::DrawReward(const std::vector<int>& setIndicesInOrder) {
    if (!Ready()) return {};
    SaveData& save = *save_;
    auto change = save.BeginChange();
    RewardResult r;
    for (int index : setIndicesInOrder) {
        // Skipping an index without a pool avoids the warning in ObtainItem; an existing but empty
        // pool returns 0 and the loop moves on.
        if (!SetItemIds(index)) continue;
        r.id = ObtainItem(index);
        if (r.id != 0) {
            r.fromSet = true;
            GachaHistory::Record(save, index, {r.id}, 0);
            return r;
        }
    }
    // The normal pool is the last resort. If it is empty too, the id stays 0 and nothing is
    // recorded.
    r.id = ObtainItem();
    if (r.id != 0) GachaHistory::Record(save, 0, {r.id}, 0);
    return r;
}

// Rolls the reward without changing the save. A part that can bring nothing new is not offered,
// and its roll is not made.
GachaManager::QuestReward GachaManager::DecideQuestResult(const StoryQuestData& quest, EpisodeClearGrade grade) {
    if (!Ready()) return {};
    SaveData& save = *save_;
    const PartsData* part1 = PartsData::Find(quest.RewardTypeId1());
    const PartsData* part2 = PartsData::Find(quest.RewardTypeId2());
    const bool a = part1 && IsGachable(*part1, save);
    const bool b = part2 && IsGachable(*part2, save);
    QuestReward r;
    r.goods = MoneyType::DyeingPotion;
    // The upper bound is exclusive, so this gives 2 to 5 potions. When neither part is left, an
    // even roll picks between 50 cookies and 5 to 8 potions.
    r.goodsCount = Random::Range(2, 6);
    if (!a && !b) {
        if (Random::Range(0, 2) != 0) {
            r.goods = MoneyType::Cookie;
            r.goodsCount = kQuestCookies;
        } else {
            r.goodsCount = Random::Range(5, 9);
        }
    }
    switch (grade) {
        case EpisodeClearGrade::Bronze:
            // Rolls run from 0 to 99, so "<= 9" is a 10% chance and the 69 below is 70%.
            if (a && Random::Range(0, 100) <= 9) r.item1 = quest.RewardTypeId1();
            break;
        case EpisodeClearGrade::Silver:
            if (a && Random::Range(0, 100) <= 69) r.item1 = quest.RewardTypeId1();
            break;
        case EpisodeClearGrade::Gold:
            // Gold rolls the two parts separately, at 60% and 70%, so it can give both, one or
            // neither.
            if (a && Random::Range(0, 100) <= 59) r.item1 = quest.RewardTypeId1();
            if (b && Random::Range(0, 100) <= 69) r.item2 = quest.RewardTypeId2();
            break;
        default: break;
    }
    return r;
}

GachaManager::QuestReward GachaManager::SetQuestResult(const StoryQuestData& quest, EpisodeClearGrade grade) {
    const QuestReward r = DecideQuestResult(quest, grade);
    if (!Ready()) return {};
    SaveData& save = *save_;
    auto change = save.BeginChange();
    for (int id : {r.item1, r.item2}) {
        if (id == 0) continue;
        save.PurchaseItem(id, true);
        // A reward part may also sit in a pool: it leaves once it brings nothing new.
        const PartsData* p = PartsData::Find(id);
        if (p && !IsGachable(*p, save)) {
            std::erase(itemIds, id);
            // Both pools are searched by value, and erasing an id that is not there does nothing.
            if (auto it = setItemIds.find(p->BoutiqueIndex()); it != setItemIds.end()) std::erase(it->second, id);
        }
    }
    save.Credit(r.goods, r.goodsCount);
    return r;
}

// Compares day numbers, not elapsed hours: a draw stored on day 100 is due again on day 101,
// however late it was taken.
bool GachaManager::IsFreeDrawDue(const SaveData& save) {
    // A free draw never taken counts as due; a stored day after today (the clock put back) does not.
    return DateTime::Now().DayNumber() - save.LastFreeGachaDate().DayNumber() >= 1;
}

}  // namespace pelloria
