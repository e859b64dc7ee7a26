/*
 * Drives the shop's popups through their own buttons in a scene built from the shipped templates,
 * then reads back the widgets, the save and the missions reported. The fixture loads tables and
 * components, opens a save in a temporary folder, builds the popup canvas and initializes the
 * popup manager; after that the tests reach the popups through their Instance() accessors. Clicks
 * call the button handlers directly, so time in the scene moves just where a test runs frames. The
 * save is shared state: a test changes it through purchases and debits, and the popups and the
 * gacha pool are expected to reflect it.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameTables.h"
#include "GameTemplates.h"
#include "GlTestContext.h"
#include "SceneFixture.h"
#include "TempDir.h"
#include "app/FrameComponents.h"
#include "app/MissionReports.h"
#include "app/palette/GetDyeingColorSlot.h"
#include "app/Popup.h"
#include "app/UIButton.h"
#include "data/PartsData.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/i18n/Localization.h"
#include "platform/prefs/Preferences.h"
#include "platform/reactive/Subscription.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "save/SaveData.h"
#include "save/SaveSettings.h"
#include "app/palette/GetDyeingColorSlot.h"
#include "shop/Boutique.h"
#include "shop/GachaManager.h"
#include "shop/ShopComponents.h"
#include "shop/GachaConfirm.h"
#include "shop/GetItem.h"
#include "shop/GetSetItem.h"
#include "shop/MessageBoxWithStore.h"
#include "shop/Store.h"
#include "character/ColorVariationManager.h"
#include "app/MessageBox.h"

namespace pelloria::test {
namespace {

// The shop's popups as the main scene holds them, on the game's tables and a fresh save.
class ShopPopupsTest : public SceneFixture {
protected:
    // The order matters: tables, language, component types and templates have to be in place
    // before Build creates the canvas from JSON that names them, and the save is loaded before the
    // popups are initialized.
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_TRUE(Gl().Ok()) << Gl().Error();
        LoadGameTables();
        ASSERT_TRUE(Localization::Instance().LoadAll(std::string(PELLORIA_ASSET_DIR) + "/locale"));
        Localization::Instance().SetCurrentLanguage("en");
        RegisterUiComponents();
        RegisterFrameComponents();
        RegisterShopComponents();
        // Clears the variable so that a key set in the developer's shell cannot change the
        // settings the save is opened with.
        unsetenv("PELLORIA_SAVE_KEY");
        std::string error;
        auto s = SaveSettings::Load(&error);
        ASSERT_TRUE(s) << error;
        // A fixed clock keeps the daily free draw from coming due again in the middle of a test,
        // and the fixed seed makes the draws repeatable.
        Clock::Set(*Clock::ParseLocal("2026-05-01 09:00:00"));
        Random::Seed(7);
        prefs = Preferences::Open(dir.Path());
        save = std::make_unique<SaveData>(*prefs, dir.Path(), *s);
        save->Load();
        // A fatal assertion inside a helper returns from that helper alone; this wrapper makes
        // SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(LoadShippedTemplates());
        Log::StartCapture();
        Build(R"({"name":"popupCanvas","rect":{"anchor":[0.5,0.5],"size":[1920,1080]},"components":[{"type":"Canvas"}],
            "children":[{"template":"Boutique"},{"template":"Store"},{"template":"BoutiqueNormalItemList"},
            {"template":"BoutiqueSetItemList"},{"template":"GachaHistoryList"},{"template":"GetSetItem"},{"template":"GetItem"},
            {"template":"GachaConfirm"},{"template":"MessageBoxWithStore"},{"template":"MessageBox"}]})");
        // Runs once the whole canvas exists, so the popups can be initialized with the others
        // already in the tree.
        PopupManager::Instance()->Initialize();
        Log::StopCapture();
        // Stands in for the mission display: it records the kind and runs the continuation at
        // once, because a popup sequence waiting for that callback would otherwise stall.
        reports.Add(MissionReports::Reported().Connect([this](MissionKind kind, int, std::function<void()> closed) {
            reported.push_back(kind);
            if (closed) closed();
        }));
    }
    // The subscription goes first because its callback captures this fixture. The scene goes
    // before the save its popups work on, and the save before the preferences it was constructed
    // with.
    void TearDown() override {
        reports = SubscriptionBag{};
        SceneFixture::TearDown();
        save.reset();
        prefs.reset();
        Clock::UseSystemClock();
    }
    // Calls the handler without any pointer event or hit test, so it does not show that the button
    // is visible or reachable. A failed assertion here leaves Click but not the calling test.
    static void Click(UIButton* b) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->onPointerClick);
        b->onPointerClick();
    }
    // Returns the ids in table order, whether or not the player owns them; a pair that no part has
    // gives an empty list.
    std::vector<int> SetParts(int boutiqueIndex, int setIndex) const {
        std::vector<int> ids;
        for (const PartsData& p : PartsData::All())
            if (p.BoutiqueIndex() == boutiqueIndex && p.SetIndex() == setIndex) ids.push_back(p.TypeId());
        return ids;
    }

    TempDir dir;
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<SaveData> save;
    SubscriptionBag reports;
    std::vector<MissionKind> reported;
};

// The closing action is what reports the draw's mission: it runs however soon the popup closes.
TEST_F(ShopPopupsTest, ClosingActionRunsOnceEvenWhenClosedDuringTheIntro) {
    GetItem* popup = GetItem::Instance();
    ASSERT_TRUE(popup);
    int closed = 0;
    // Three moments of closing are covered: after a single frame, before any frame has run, and
    // after 30 frames. The counter goes up by exactly one each time, so neither a lost nor a
    // repeated call would pass.
    popup->Open(PartsData::At(0).TypeId(), [&] { ++closed; });
    Frame();  // still growing
    Click(popup->confirmButton1);
    EXPECT_EQ(closed, 1);
    popup->Open(MoneyType::Cookie, 50, [&] { ++closed; });
    Click(popup->confirmButton1);
    EXPECT_EQ(closed, 2);
    popup->Open(PartsData::At(0).TypeId(), [&] { ++closed; });
    Frames(30);
    Click(popup->confirmButton1);
    EXPECT_EQ(closed, 3);
    EXPECT_EQ(popup->effectImage->GetElement().localRotation, 0.0f);
}

TEST_F(ShopPopupsTest, TenDrawShowsOneSlotPerPart) {
    GetItem* popup = GetItem::Instance();
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->multipleItemSlots.size(), 10u);
    std::vector<int> ids;
    for (int i = 0; i < 7; ++i) ids.push_back(PartsData::At(i).TypeId());
    popup->Open(ids, nullptr);
    Frames(30);
    // With seven ids, slots 0 to 6 are on and 7 to 9 are off, so unused slots must be hidden
    // rather than left showing old content.
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(popup->multipleItemSlots[i]->GetElement().ActiveSelf(), i < 7) << i;
    EXPECT_TRUE(popup->multipleItems->ActiveSelf());
    EXPECT_FALSE(popup->singleItem->ActiveSelf());
}

// A dyeing result shows one dot per colour variation, the new ones marked, and no extra count.
TEST_F(ShopPopupsTest, DyedPartShowsItsDotsWithTheNewOnesMarked) {
    // Three variations are the least that leave an unmarked dot on both sides of the one marked
    // below.
    int part = 0;
    for (const PartsData& p : PartsData::All()) {
        const auto* v = ColorVariationManager::Instance().GetData(p.TypeId());
        if (v && v->size() >= 3) {
            part = p.TypeId();
            break;
        }
    }
    ASSERT_NE(part, 0);
    const auto& variations = *ColorVariationManager::Instance().GetData(part);
    // The second purchase leaves an extra copy in the save, so the hidden count checked at the end
    // is the popup's doing and not the result of having nothing to count.
    save->PurchaseItem(part, true);
    save->PurchaseItem(part, true);
    GetItem* popup = GetItem::Instance();
    // The set holds variation keys, not positions: the key at position 1 is passed as new, so the
    // second dot alone may carry the check.
    popup->Open(part, std::set<int>{variations[1]->Key()}, nullptr);
    Frames(30);
    std::vector<GetDyeingColorSlot*> dots;
    popup->dyeingColors->FindAllInChildren<GetDyeingColorSlot>(dots, true);
    ASSERT_GE(dots.size(), 12u);
    for (std::size_t i = 0; i < dots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dots[i]->GetElement().ActiveSelf(), i < variations.size());
        if (i < variations.size()) {
            EXPECT_EQ(dots[i]->check->ActiveSelf(), i == 1);
        }
    }
    EXPECT_FALSE(popup->singleItemSlot->count->GetElement().ActiveSelf());
}

// A set of which some parts were owned before a ten-draw that gives the rest: the marks grow part
// by part, and the set mission and the closing action come once, after the last part.
TEST_F(ShopPopupsTest, SetSequenceCountsMarksAndReportsTheSetOnce) {
    std::vector<int> set;
    // Stops at the first set of boutique 1 with three or more parts; if none has that many, the
    // assertion below ends the test.
    for (int s = 1; s < 20 && set.size() < 3; ++s) set = SetParts(1, s);
    ASSERT_GE(set.size(), 3u);
    const std::set<int> before = {set[0]};
    // The save already owns the full set before the popup opens, as after a committed ten-draw.
    // The marks therefore have to be worked out from the earlier holdings and the parts shown so
    // far, not from the save.
    for (int id : set) save->PurchaseItem(id, true);
    std::vector<int> drawn(set.begin() + 1, set.end());
    GetSetItem* popup = GetSetItem::Instance();
    ASSERT_TRUE(popup);
    int closed = 0;
    popup->Open(drawn, before, [&] { ++closed; });
    std::vector<int> counts;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        ASSERT_TRUE(popup->IsOpened());
        counts.push_back(popup->CollectedCount());
        EXPECT_EQ(popup->SetSize(), static_cast<int>(set.size()));
        EXPECT_EQ(closed, 0);
        Click(popup->confirmButton);
    }
    EXPECT_FALSE(popup->IsOpened());
    std::vector<int> expected;
    // One part was owned before and the part on screen counts too, so step i shows i + 2 marks: a
    // set of three with two drawn gives 2, then 3.
    for (std::size_t i = 0; i < drawn.size(); ++i) expected.push_back(static_cast<int>(i) + 2);
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(std::count(reported.begin(), reported.end(), MissionKind::CollectSetParts), 1);
}

// Pages run backwards through the packages and wrap at both ends; the free badge shows on the
// normal package only, until its draw of the day is taken.
TEST_F(ShopPopupsTest, PagesWrapAndTheFreeBadgeIsTheNormalPackagesOnly) {
    Boutique* b = Boutique::Instance();
    ASSERT_TRUE(b);
    ASSERT_EQ(b->packages.size(), 3u);
    b->Open();
    // Page number and package index differ: with three packages, page 0 shows index 2 and page 2
    // shows index 0.
    EXPECT_EQ(b->CurrentPackage()->index, 2);
    EXPECT_FALSE(b->dailyFree->ActiveSelf());
    EXPECT_EQ(b->salePriceText->GetText(), "Save 400!");
    Click(b->leftButton);
    EXPECT_EQ(b->selectedPageIndex, 2);
    EXPECT_EQ(b->CurrentPackage()->index, 0);
    EXPECT_TRUE(b->dailyFree->ActiveSelf());
    EXPECT_FALSE(b->cookiePrice->ActiveSelf());
    Click(b->rightButton);
    EXPECT_EQ(b->selectedPageIndex, 0);
    // Steps from page 0 back to the normal package, whose free draw is still due, so the
    // confirmation asks for 0 cookies.
    Click(b->leftButton);
    Click(b->gachaOnceButton);
    ASSERT_TRUE(GachaConfirm::Instance()->IsOpened());
    EXPECT_EQ(GachaConfirm::Instance()->cookie->GetText(), "0");
    Click(GachaConfirm::Instance()->yesButton);
    EXPECT_FALSE(b->dailyFree->ActiveSelf());
    EXPECT_EQ(save->variables.Cookie.Value(), EncryptedSaveVariables::StartingCookie);
    // Reopening starts on the first page again.
    b->Close();
    b->Open();
    EXPECT_EQ(b->selectedPageIndex, 0);
}

TEST_F(ShopPopupsTest, TooFewCookiesOpenTheShortageBoxAndChargeNothing) {
    Boutique* b = Boutique::Instance();
    b->Open();
    // Leaves exactly 399 cookies, which is less than the first page's single draw costs. The
    // shortage has to be noticed before the confirmation opens, with balance and parts untouched.
    save->Debit(MoneyType::Cookie, save->variables.Cookie.Value() - 399);
    const std::size_t owned = save->PurchasedItems().size();
    Click(b->gachaOnceButton);
    MessageBoxWithStore* box = MessageBoxWithStore::Instance();
    ASSERT_TRUE(box->IsOpened());
    EXPECT_FALSE(GachaConfirm::Instance()->IsOpened());
    EXPECT_TRUE(box->yesButton->GetElement().ActiveSelf());
    EXPECT_EQ(box->noButtonText->GetText(), Tr("MessageBox/No"));
    EXPECT_EQ(save->variables.Cookie.Value(), 399);
    EXPECT_EQ(save->PurchasedItems().size(), owned);
    // The store button leads on to the store.
    Click(box->gotoStoreButton);
    EXPECT_FALSE(box->IsOpened());
    EXPECT_TRUE(Store::Instance()->IsOpened());
    // The clover notice has no offer: only its accept button.
    MessageBoxWithStore::OpenShortage(MoneyType::Clover);
    EXPECT_FALSE(box->yesButton->GetElement().ActiveSelf());
    EXPECT_EQ(box->noButtonText->GetText(), Tr("MessageBox/Accept"));
}

// A prize draw opens the boutique and shows a set part first (the first page's set), free.
TEST_F(ShopPopupsTest, RewardDrawShowsASetPartForFree) {
    Boutique::Instance()->OpenForRewardDraw();
    GetSetItem* popup = GetSetItem::Instance();
    ASSERT_TRUE(popup->IsOpened());
    EXPECT_EQ(save->variables.Cookie.Value(), EncryptedSaveVariables::StartingCookie);
    // Checked while the popup is still open, before its confirm button has been clicked.
    EXPECT_EQ(reported.size(), 0u);
}

// A package whose boutique index no part has is left out of the pages, and said.
TEST_F(ShopPopupsTest, PackageWithoutSetRowsIsLeftOut) {
    Log::StartCapture();
    Element& e = Build(R"({"name":"otherBoutique","rect":{"stretch":true},"components":[{"type":"Boutique","packages":[
        {"index":0,"oncePrice":100,"tenTimesPrice":900},{"index":9,"oncePrice":300,"tenTimesPrice":2700}]}],
        "children":[{"name":"cookiePrice"},{"name":"dailyFree"},{"name":"contentsImage","components":[{"type":"Image"}]},
        {"name":"oncePriceText","components":[{"type":"Text"}]},{"name":"tenTimesPriceText","components":[{"type":"Text"}]},
        {"name":"salePriceText","components":[{"type":"Text"}]},{"name":"pageRoot"}]})");
    Boutique* other = e.Find<Boutique>();
    ASSERT_TRUE(other);
    // Called by hand because the popup manager was initialized in SetUp, before this second
    // boutique was built. The log capture spans both building and initializing, so the message
    // about index 9 is caught in either step.
    other->Initialize();
    const std::string log = Log::StopCapture();
    ASSERT_EQ(other->packages.size(), 1u);
    EXPECT_EQ(other->packages[0].index, 0);
    EXPECT_NE(log.find("boutique index 9"), std::string::npos) << log;
}

// The chances shown are those of the pool now: equal, and gone once a part brings nothing new.
TEST_F(ShopPopupsTest, OddsListShowsTheChanceOfEveryPartStillInThePool) {
    GachaManager* gacha = GachaManager::Instance();
    ASSERT_TRUE(gacha);
    // Rebuilds the pool from the current save, so that its size and the list opened next describe
    // the same state.
    gacha->Build(*save);
    const std::size_t pool = gacha->ItemIds().size();
    BoutiqueNormalItemList* list = BoutiqueNormalItemList::Instance();
    list->Open();
    ASSERT_FALSE(list->slots.empty());
    // Every part in the pool is equally likely, so the chance is one over the pool size: 50 parts
    // would give 0.02 each.
    const std::string chance = ChanceText(1.0 / static_cast<double>(pool));
    int shown = 0;
    for (BoutiqueItemSlot* slot : list->slots) {
        if (!slot->GetElement().ActiveSelf()) continue;
        ++shown;
        EXPECT_EQ(slot->chanceText->GetText(), chance);
    }
    EXPECT_EQ(shown, static_cast<int>(pool));
    // A part without variations leaves after one draw: the list says it is collected.
    int plain = 0;
    // Looks for a priced part without variations, since one purchase exhausts it; the last match
    // is used, and 0 means there is none and the step is skipped.
    for (int id : gacha->ItemIds()) {
        const PartsData* p = PartsData::Find(id);
        if (p->RequireCookie() != 0 && !ColorVariationManager::Instance().GetData(id)) plain = id;
    }
    if (plain != 0) {
        save->PurchaseItem(plain, true);
        // The pool does not follow the purchase by itself here: it is rebuilt, and the list is
        // closed and reopened to fill its slots again.
        gacha->Build(*save);
        list->Close();
        list->Open();
        for (BoutiqueItemSlot* slot : list->slots)
            if (slot->partsId == plain) {
                EXPECT_TRUE(slot->collected->ActiveSelf());
            }
    }
    // The argument is a fraction, not a percentage: 0.00001 is 0.001%. Smaller chances such as
    // 1e-9 get the "<" form, so a part that can still be drawn is not shown as 0%.
    EXPECT_EQ(ChanceText(0.5), "50.0%");
    EXPECT_EQ(ChanceText(0.00001), "0.001%");
    EXPECT_EQ(ChanceText(1e-9), "<0.001%");
}

}  // namespace
}  // namespace pelloria::test
