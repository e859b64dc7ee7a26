#include <algorithm>
#include <map>
#include <set>

#include "ShopFixture.h"
#include "data/PartsData.h"
#include "data/StoryQuestData.h"
#include "shop/GachaHistory.h"
#include "shop/GachaManager.h"

namespace pelloria::test {
namespace {

class GachaTest : public ShopStoreFixture {
protected:
    GachaManager gacha;
};

// A small wardrobe with one part of each kind the pools tell apart.
constexpr int kPlainCookie = 108901;   // cookie part, no variations
constexpr int kFreeThree = 108902;     // free part, 3 variations
constexpr int kCookieTwo = 108903;     // cookie part, 2 variations
constexpr int kFreeOne = 108904;       // free part, exactly 1 variation
constexpr int kFreePlain = 108905;     // free part, no variations: never in the normal pool
constexpr int kReward = 108906;        // reward part
constexpr int kSetA = 108907, kSetB = 108908, kSetC = 108909;  // boutique 1: sets 1 and 2

class SmallWardrobe : public GachaTest {
protected:
    void SetUp() override {
        GachaTest::SetUp();
        UseWardrobe(PartRow(kPlainCookie, "Top", "top", 100) + PartRow(kFreeThree, "Top", "top", 0) +
                        PartRow(kCookieTwo, "Top", "top", 50) + PartRow(kFreeOne, "Top", "top", 0) +
                        PartRow(kFreePlain, "Top", "top", 0) + PartRow(kReward, "Top", "top", 100, 0, 0, 1) +
                        PartRow(kSetA, "Top", "top", 0, 1, 1) + PartRow(kSetB, "Top", "top", 0, 1, 2) +
                        PartRow(kSetC, "Top", "top", 30, 1, 2),
                    VariationRow(90210001, kFreeThree, 1) + VariationRow(90210002, kFreeThree, 2) +
                        VariationRow(90210003, kFreeThree, 3) + VariationRow(90310001, kCookieTwo, 1) +
                        VariationRow(90310002, kCookieTwo, 2) + VariationRow(90410001, kFreeOne, 1));
        Restart();
        gacha.Build(*save);
    }
    int Extra(int id) const {
        auto it = save->ItemExtraCount().find(id);
        return it == save->ItemExtraCount().end() ? 0 : it->second;
    }
    // Draws the normal pool dry, counting how often each part came out.
    std::map<int, int> DrainNormal() {
        std::map<int, int> times;
        for (int guard = 0; guard < 100; ++guard) {
            const int id = gacha.ObtainItem();
            if (id == 0) break;
            ++times[id];
        }
        return times;
    }
};

TEST_F(SmallWardrobe, PoolsFollowTheCandidateRules) {
    EXPECT_EQ(gacha.ItemIds(), (std::vector{kPlainCookie, kFreeThree, kCookieTwo, kFreeOne}));
    ASSERT_TRUE(gacha.SetItemIds(1));
    EXPECT_EQ(*gacha.SetItemIds(1), (std::vector{kSetA, kSetB, kSetC}));
    EXPECT_FALSE(gacha.SetItemIds(2));
}

// Each part comes out exactly as often as it can bring something new, then leaves its pool:
// no variations once, a free part n - 1 times, a cookie part n times. A free part with a single
// variation leaves after its one draw rather than staying for ever.
TEST_F(SmallWardrobe, EachPartIsDrawnUntilItCanBringNothingNew) {
    const std::map<int, int> times = DrainNormal();
    EXPECT_EQ(times, (std::map<int, int>{{kPlainCookie, 1}, {kFreeThree, 2}, {kCookieTwo, 2}, {kFreeOne, 1}}));
    EXPECT_TRUE(gacha.ItemIds().empty());
    EXPECT_EQ(Extra(kFreeThree), 2);   // dyeing turns these into variations 2 and 3
    EXPECT_EQ(Extra(kCookieTwo), 1);   // variation 2
    EXPECT_EQ(Extra(kFreeOne), 1);
    EXPECT_TRUE(save->VariationColors().contains(90410001));
    EXPECT_EQ(gacha.ObtainItem(), 0);
    // A new run builds the same empty pool from what the player holds.
    Restart();
    gacha.Build(*save);
    EXPECT_TRUE(gacha.ItemIds().empty());
}

TEST_F(SmallWardrobe, ShortTenDrawPaysTheSinglePricePerPart) {
    save->Credit(MoneyType::Cookie, 5000);
    const int before = Cookies();
    const auto r = gacha.DrawTen(1, 300, 2700);
    EXPECT_EQ(r.ids.size(), 3u);
    EXPECT_EQ(r.charged, 900);
    EXPECT_EQ(Cookies(), before - 900);
    // Committed as one change: a new run reads the parts, the charge and the history together.
    Restart();
    EXPECT_EQ(Cookies(), before - 900);
    for (int id : {kSetA, kSetB, kSetC}) EXPECT_TRUE(save->PurchasedItems().contains(id));
    const auto history = GachaHistory::Entries(*save);
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0].price, 900);
    EXPECT_EQ(history[1].price + history[2].price, 0);
    // The set pool is dry: nothing drawn, nothing charged.
    gacha.Build(*save);
    const auto again = gacha.DrawTen(1, 300, 2700);
    EXPECT_TRUE(again.ids.empty());
    EXPECT_EQ(again.charged, 0);
    EXPECT_EQ(gacha.DrawOnce(1, 300, false).charged, 0);
    EXPECT_EQ(Cookies(), before - 900);
}

TEST_F(SmallWardrobe, RewardDrawPrefersTheSetsThenTheNormalPool) {
    std::vector<int> fromSets;
    for (int i = 0; i < 3; ++i) {
        const auto r = gacha.DrawReward({1});
        EXPECT_TRUE(r.fromSet);
        fromSets.push_back(r.id);
    }
    std::sort(fromSets.begin(), fromSets.end());
    EXPECT_EQ(fromSets, (std::vector{kSetA, kSetB, kSetC}));
    const auto r = gacha.DrawReward({1, 5});
    EXPECT_FALSE(r.fromSet);
    EXPECT_NE(r.id, 0);
    EXPECT_EQ(Cookies(), EncryptedSaveVariables::StartingCookie);
}

// The free draw is one per calendar day of the game clock, taken only by a draw that gave a part.
TEST_F(GachaTest, FreeDrawReturnsOnTheNextCalendarDay) {
    gacha.Build(*save);
    EXPECT_TRUE(GachaManager::IsFreeDrawDue(*save));
    const int before = Cookies();
    const auto r = gacha.DrawOnce(0, 100, true);
    ASSERT_EQ(r.ids.size(), 1u);
    EXPECT_TRUE(r.usedFree);
    EXPECT_EQ(Cookies(), before);
    EXPECT_FALSE(GachaManager::IsFreeDrawDue(*save));
    Clock::Advance(13 * 3600.0);  // 23:00 the same day
    EXPECT_FALSE(GachaManager::IsFreeDrawDue(Restart()));
    Clock::Advance(1 * 3600.0 + 1);  // just past midnight
    EXPECT_TRUE(GachaManager::IsFreeDrawDue(*save));
    // A clock put back before the stored day gives nothing until that day has passed.
    Clock::Set(*Clock::ParseLocal("2026-03-10 10:00:00"));
    EXPECT_FALSE(GachaManager::IsFreeDrawDue(*save));
}

TEST_F(GachaTest, ShippedPoolsHoldEveryCandidateAndTheirSets) {
    gacha.Build(*save);
    EXPECT_FALSE(gacha.ItemIds().empty());
    for (int id : gacha.ItemIds()) {
        const PartsData* p = PartsData::Find(id);
        ASSERT_TRUE(p);
        EXPECT_TRUE(GachaManager::IsGachaCandidate(*p)) << id;
        EXPECT_EQ(p->BoutiqueIndex(), 0);
    }
    ASSERT_TRUE(gacha.SetItemIds(1) && gacha.SetItemIds(2));
    EXPECT_EQ(gacha.SetItemIds(1)->size(), 9u);
    EXPECT_EQ(gacha.SetItemIds(2)->size(), 10u);
    const auto r = gacha.DrawTen(0, 100, 900);
    EXPECT_EQ(r.ids.size(), 10u);
    EXPECT_EQ(r.charged, 900);
}

const StoryQuestData* QuestWithTwoRewardParts() {
    for (const StoryQuestData& q : StoryQuestData::All())
        if (PartsData::Find(q.RewardTypeId1()) && PartsData::Find(q.RewardTypeId2()) && q.RewardTypeId1() != q.RewardTypeId2())
            return &q;
    return nullptr;
}

// The quest's chances, measured over many seeded decisions: Bronze 10 % for part 1 and never
// part 2, Silver 70 %, Gold 60 % and 70 %; goods 2 to 5 potions while a part is still worth giving.
TEST_F(GachaTest, QuestRewardsFollowTheGradeChances) {
    const StoryQuestData* quest = QuestWithTwoRewardParts();
    ASSERT_TRUE(quest);
    gacha.Build(*save);
    struct Case {
        EpisodeClearGrade grade;
        double item1, item2;
    };
    for (const Case c : {Case{EpisodeClearGrade::Bronze, 0.10, 0.0}, Case{EpisodeClearGrade::Silver, 0.70, 0.0},
                         Case{EpisodeClearGrade::Gold, 0.60, 0.70}, Case{EpisodeClearGrade::None, 0.0, 0.0}}) {
        SCOPED_TRACE(static_cast<int>(c.grade));
        int n1 = 0, n2 = 0;
        const int runs = 4000;
        for (int i = 0; i < runs; ++i) {
            const auto r = gacha.DecideQuestResult(*quest, c.grade);
            n1 += r.item1 == quest->RewardTypeId1();
            n2 += r.item2 == quest->RewardTypeId2();
            ASSERT_EQ(r.goods, MoneyType::DyeingPotion);
            ASSERT_TRUE(r.goodsCount >= 2 && r.goodsCount <= 5) << r.goodsCount;
        }
        EXPECT_NEAR(n1 / double(runs), c.item1, 0.03);
        EXPECT_NEAR(n2 / double(runs), c.item2, 0.03);
    }
}

TEST_F(GachaTest, QuestRewardIsGrantedInOneChange) {
    const StoryQuestData* quest = QuestWithTwoRewardParts();
    ASSERT_TRUE(quest);
    gacha.Build(*save);
    GachaManager::QuestReward r;
    for (int i = 0; i < 50 && r.item2 == 0; ++i) r = gacha.SetQuestResult(*quest, EpisodeClearGrade::Gold);
    ASSERT_NE(r.item2, 0);
    Restart();
    EXPECT_TRUE(save->PurchasedItems().contains(r.item2));
}

// Once neither reward part can bring anything new: no items, and 50 cookies or 5 to 8 potions.
TEST_F(GachaTest, QuestWithNothingLeftToGiveGivesGoodsOnly) {
    const StoryQuestData* quest = QuestWithTwoRewardParts();
    ASSERT_TRUE(quest);
    for (int id : {quest->RewardTypeId1(), quest->RewardTypeId2()})
        for (int i = 0; i < 20 && GachaManager::IsGachable(*PartsData::Find(id), *save); ++i) save->PurchaseItem(id, true);
    gacha.Build(*save);
    std::set<int> cookies, potions;
    for (int i = 0; i < 400; ++i) {
        const auto r = gacha.DecideQuestResult(*quest, EpisodeClearGrade::Gold);
        ASSERT_EQ(r.item1 + r.item2, 0);
        (r.goods == MoneyType::Cookie ? cookies : potions).insert(r.goodsCount);
    }
    EXPECT_EQ(cookies, std::set<int>{50});
    EXPECT_EQ(potions, (std::set<int>{5, 6, 7, 8}));
}

}  // namespace
}  // namespace pelloria::test
