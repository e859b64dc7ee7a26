/*
 * Runs the shop page where parts are drawn at random for cookies, with its two lists of odds and
 * the list of past draws. Packages come from the layout's JSON, and the selected page's position
 * decides which package the buttons act on. A click checks the balance, asks for confirmation
 * where that dialog exists, lets GachaManager draw, and passes the resulting ids to ShowReward,
 * which picks the popup and reports mission progress. The odds lists read the manager's current
 * pools, so parts that have left a pool show as collected. The lists keep their rows in pools and
 * reuse them at the next opening.
 */
#include "shop/Boutique.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/AssetLoader.h"
#include "app/BgmPlayer.h"
#include "app/MainCanvas.h"
#include "app/MissionReports.h"
#include "app/PushManager.h"
#include "app/UIButton.h"
#include "character/Character.h"
#include "character/ColorVariationManager.h"
#include "data/BoutiqueSetData.h"
#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/services/Analytics.h"
#include "platform/services/Services.h"
#include "app/MessageBox.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "save/DateTime.h"
#include "save/SaveData.h"
#include "shop/GachaHistory.h"
#include "shop/GachaManager.h"
#include "shop/ShopFigure.h"
#include "shop/GachaConfirm.h"
#include "shop/GetItem.h"
#include "shop/GetSetItem.h"
#include "shop/MessageBoxWithStore.h"
#include "shop/ShopRequests.h"

namespace pelloria {

namespace {

constexpr float kMusicFade = 0.2f;

// Gives the first T found, or null when there is none, so callers have to test the result.
template <class T>
T* FindInScenes() {
    auto all = SceneManager::Instance().FindAll<T>(false);
    return all.empty() ? nullptr : all.front();
}

GachaManager* Gacha() { return GachaManager::Instance(); }

// The key of the part's first colour variation. A part without variations gives 0, the value that
// stands for no variation in saved characters.
int FirstVariation(int partsId) {
    const auto* v = ColorVariationManager::Instance().GetData(partsId);
    return v && !v->empty() ? v->front()->Key() : 0;
}

// The chance of `id` in `pool` now: equal chances, 0 once it has left.
double ChanceIn(const std::vector<int>* pool, int id) {
    // A null pool counts as chance 0, so without a manager or a set pool every part is shown as
    // collected. With 8 ids left, each of them has 1/8 = 0.125.
    if (!pool || pool->empty()) return 0.0;
    return std::find(pool->begin(), pool->end(), id) != pool->end() ? 1.0 / static_cast<double>(pool->size()) : 0.0;
}

const Sprite* IconOf(const PartsData& part) {
    AssetLoader* loader = AssetLoader::Instance();
    return loader ? loader->GetCharacterIconSprite(part.IconPath()) : nullptr;
}

// One more element of a pooled list: the n-th reuses the n-th made earlier.
template <class T>
T* PooledSlot(std::vector<T*>& pool, std::size_t n, const char* templateName, Element* parent) {
    // A new element is appended, so it lands at position n only if the caller counts n up from 0
    // without gaps. Null comes back when the parent is missing or the template holds no T; the
    // pool then stays as it was.
    if (n < pool.size()) {
        pool[n]->GetElement().SetActive(true);
        return pool[n];
    }
    Element* e = parent ? Templates::Instance().Instantiate(templateName, parent) : nullptr;
    T* t = e ? e->Find<T>() : nullptr;
    if (t) pool.push_back(t);
    return t;
}

template <class T>
void HideFrom(std::vector<T*>& pool, std::size_t n) {
    // The elements are hidden and kept, so a later PooledSlot call can switch them on again.
    // Called after filling a list, with n the number of rows in use, it removes what a longer
    // earlier list left visible; n = 0 hides the whole pool.
    for (std::size_t i = n; i < pool.size(); ++i) pool[i]->GetElement().SetActive(false);
}

}  // namespace

// Smaller chances get more decimals, so that rare parts do not all read as zero: 0.125 gives
// "12.5%", 0.025 gives "2.50%", 0.004 gives "0.400%" and 0.000005 gives "<0.001%". A chance of 0
// would also give "<0.001%", which is why BoutiqueItemSlot hides the text in that case.
std::string ChanceText(double chance) {
    const double percent = chance * 100.0;
    char buf[32];
    if (percent >= 10.0) std::snprintf(buf, sizeof buf, "%.1f%%", percent);
    else if (percent >= 1.0) std::snprintf(buf, sizeof buf, "%.2f%%", percent);
    else if (percent >= 0.001) std::snprintf(buf, sizeof buf, "%.3f%%", percent);
    else std::snprintf(buf, sizeof buf, "<0.001%%");
    return buf;
}

// ---------------------------------------------------------------- BoutiquePage
void BoutiquePage::BindFields(TemplateBinder& b) { b.Field("active", active); }
void BoutiquePage::SetActive(bool isActive) {
    if (active) active->SetActive(isActive);
}

// ---------------------------------------------------------------- Boutique
std::vector<BoutiquePackage> BoutiquePackagesFrom(const nlohmann::json& props) {
    // A missing or non-array "packages" gives an empty list. Members absent from an entry take the
    // defaults below, but a member of an unsuitable type makes the JSON library throw.
    std::vector<BoutiquePackage> packages;
    const auto list = props.find("packages");
    if (list == props.end() || !list->is_array()) return packages;
    for (const auto& p : *list) {
        BoutiquePackage package;
        package.index = p.value("index", 0);
        package.image = p.value("image", "");
        package.nameKey = p.value("nameKey", "");
        package.oncePrice = p.value("oncePrice", 0);
        package.tenTimesPrice = p.value("tenTimesPrice", 0);
        packages.push_back(std::move(package));
    }
    return packages;
}

// The boutique indices to try for a reward draw, from the given page down to position 1. Position
// 0, the normal package, is left out, so page 0 gives an empty list. With packages of index 0, 4
// and 7, page 2 gives 7, 4; a page past the end starts at the last package.
std::vector<int> RewardDrawOrder(const std::vector<BoutiquePackage>& packages, int packageIndex) {
    std::vector<int> order;
    for (int i = std::min(packageIndex, static_cast<int>(packages.size()) - 1); i >= 1; --i)
        order.push_back(packages[static_cast<std::size_t>(i)].index);
    return order;
}

void Boutique::Configure(const nlohmann::json& props) {
    // BoutiquePackagesFrom returns an empty list both for no array and for an empty one. Testing
    // here first keeps the present packages when the layout says nothing, while an array that is
    // given replaces them, even an empty one.
    const auto list = props.find("packages");
    if (list != props.end() && list->is_array()) packages = BoutiquePackagesFrom(props);
}

void Boutique::BindFields(TemplateBinder& b) {
    b.Field("cookiePrice", cookiePrice);
    b.Field("dailyFree", dailyFree);
    b.Field("contentsImage", contentsImage);
    b.Optional("packageName", packageName);
    b.Field("oncePriceText", oncePriceText);
    b.Field("tenTimesPriceText", tenTimesPriceText);
    b.Field("salePriceText", salePriceText);
    b.Field("pageRoot", pageRoot);
    b.Field("backButton", backButton);
    b.Field("itemListButton", itemListButton);
    b.Optional("historyButton", historyButton);
    b.Field("leftButton", leftButton);
    b.Field("rightButton", rightButton);
    b.Field("gachaOnceButton", gachaOnceButton);
    b.Field("gachaTenTimesButton", gachaTenTimesButton);
}

void Boutique::InitializeSelf() {
    if (backButton) backButton->onPointerClick = [this] { Close(); };
    if (itemListButton) itemListButton->onPointerClick = [this] { OnClickedItemListButton(); };
    if (historyButton) historyButton->onPointerClick = [] {
        if (GachaHistoryList* list = GachaHistoryList::Instance()) list->Open();
    };
    if (leftButton) leftButton->onPointerClick = [this] { OnClickedLeftButton(); };
    if (rightButton) rightButton->onPointerClick = [this] { OnClickedRightButton(); };
    if (gachaOnceButton) gachaOnceButton->onPointerClick = [this] { OnClickedGachaOnceButton(); };
    if (gachaTenTimesButton) gachaTenTimesButton->onPointerClick = [this] { GachaTenTimes(true); };
    // A package whose boutique index no part has would draw nothing: it is left out, and said.
    for (auto it = packages.begin(); it != packages.end();) {
        // Index 0 passes without a search because it marks the normal package. The list has to be
        // settled before OnOpened makes the pages, since pages and packages are matched by
        // position and a later erase or insert would shift them.
        const bool known = it->index == 0 || std::any_of(PartsData::All().begin(), PartsData::All().end(),
                                                         [&](const PartsData& p) { return p.BoutiqueIndex() == it->index; });
        if (known) {
            ++it;
            continue;
        }
        Log::Error("Boutique: no part has the boutique index " + std::to_string(it->index) + "; its package is left out");
        // erase already returns the element after the removed one, so this branch must not advance
        // the iterator as well.
        it = packages.erase(it);
    }
    // Checked after the removals, so it sees the final list. Other methods take position 0 for the
    // normal package without looking at its index: the free draw, the choice of item list and
    // RewardDrawOrder all depend on it. It also guarantees at least one package, which the left
    // and right buttons need to wrap around.
    if (packages.empty() || packages.front().index != 0) {
        Log::Error("Boutique: the layout has no normal package first; a plain one is used");
        packages.insert(packages.begin(), BoutiquePackage{0, "", "Shop/PackageNormal", 100, 900});
    }
}

// Null when the page is out of range. The pointer leads into `packages`, so code that runs later,
// such as a confirmation callback, takes a copy of the package instead.
const BoutiquePackage* Boutique::CurrentPackage() const {
    const int i = CurrentPackageIndex();
    return i >= 0 && i < static_cast<int>(packages.size()) ? &packages[static_cast<std::size_t>(i)] : nullptr;
}

// The daily free draw belongs to the normal package alone, so it is offered only on page 0, and
// not at all without a store.
bool Boutique::CanUseFree() const {
    const SaveData* save = SaveData::Instance();
    return CurrentPackageIndex() == 0 && save && GachaManager::IsFreeDrawDue(*save);
}

void Boutique::OnOpened() {
    // The pages are made once, at the first opening, and start hidden; later openings find `pages`
    // filled and skip this.
    if (pages.empty() && pageRoot) {
        for (std::size_t i = 0; i < packages.size(); ++i) {
            Element* e = Templates::Instance().Instantiate("BoutiquePage", pageRoot);
            if (BoutiquePage* page = e ? e->Find<BoutiquePage>() : nullptr) {
                page->SetActive(false);
                pages.push_back(page);
            }
        }
    }
    // Every opening starts at the normal package. This also hides the page that was left showing
    // last time.
    OnChangedPage(0);
    if (BgmPlayer* bgm = FindInScenes<BgmPlayer>()) bgm->ChangeBgm(BgmSourceType::Boutique, kMusicFade, kMusicFade);
}

void Boutique::OnChangedPage(int page) {
    // The old page has to be hidden before selectedPageIndex is overwritten, because that index is
    // the only record of which page is showing.
    if (selectedPageIndex >= 0 && selectedPageIndex < static_cast<int>(pages.size()))
        pages[static_cast<std::size_t>(selectedPageIndex)]->SetActive(false);
    selectedPageIndex = page;
    const BoutiquePackage* package = CurrentPackage();
    if (!package) return;
    if (contentsImage) contentsImage->SetSprite(SpriteLibrary::Find(package->image));
    if (packageName) packageName->SetText(Tr(package->nameKey));
    if (oncePriceText) oncePriceText->SetText(std::to_string(package->oncePrice));
    if (tenTimesPriceText) tenTimesPriceText->SetText(std::to_string(package->tenTimesPrice));
    // What ten draws at once save against ten single ones: prices of 100 and 900 give 100 * 10 -
    // 900 = 100. The token is set before Tr is called below, so that the text can pick up this
    // page's figure.
    Localization::Instance().SetToken("SalePrice", std::to_string(package->oncePrice * 10 - package->tenTimesPrice));
    if (salePriceText) salePriceText->SetText(Tr("Boutique/Discount"));
    if (page >= 0 && page < static_cast<int>(pages.size())) pages[static_cast<std::size_t>(page)]->SetActive(true);
    Refresh();
}

// Shows either the price or the free mark, never both. It runs on each page change and again after
// a single draw, which may have just used up the free one.
void Boutique::Refresh() {
    const bool free = CanUseFree();
    if (cookiePrice) cookiePrice->SetActive(!free);
    if (dailyFree) dailyFree->SetActive(free);
}

void Boutique::OnClickedLeftButton() {
    const int n = static_cast<int>(packages.size());
    // Wraps around: with three packages, left from page 0 goes to page 2, and the right button
    // goes from page 2 back to 0.
    OnChangedPage(selectedPageIndex == 0 ? n - 1 : selectedPageIndex - 1);
}

void Boutique::OnClickedRightButton() {
    const int n = static_cast<int>(packages.size());
    OnChangedPage(selectedPageIndex >= n - 1 ? 0 : selectedPageIndex + 1);
}

void Boutique::OnClickedItemListButton() {
    const BoutiquePackage* package = CurrentPackage();
    if (!package) return;
    if (CurrentPackageIndex() == 0) {
        if (BoutiqueNormalItemList* list = BoutiqueNormalItemList::Instance()) list->Open();
    } else if (BoutiqueSetItemList* list = BoutiqueSetItemList::Instance()) {
        // The list needs the boutique index that the parts carry, not the page's position; the two
        // can differ when the layout skips an index.
        list->Open(package->index);
    }
}

// Picks the popup by package and by number of ids. Except in the normal ten-draw, the mission
// report is handed to the popup as its callback, and runs at once when the popup does not exist,
// so the progress is not lost. A ten-draw counts as one step of the mission, like a single draw.
// `prevOwned` matters only for several parts from a set package.
void Boutique::ShowReward(int boutiqueIndex, const std::vector<int>& ids, const std::set<int>& prevOwned) {
    auto report = [] { MissionReports::ReportProgress(MissionKind::GetPartsInBoutique, 1); };
    if (boutiqueIndex != 0) {
        GetSetItem* popup = GetSetItem::Instance();
        if (!popup) return report();
        if (ids.size() == 1) popup->Open(ids.front(), report);
        else popup->Open(ids, prevOwned, report);
        return;
    }
    if (ids.size() == 1) {
        if (GetItem* popup = GetItem::Instance()) popup->Open(ids.front(), report);
        else report();
        return;
    }
    // The ten-draw's report comes first; its reward popup (a finished mission) goes before the parts.
    MissionReports::ReportProgress(MissionKind::GetPartsInBoutique, 1, [ids] {
        // `ids` is captured by value because this callback may run after ShowReward has returned
        // and the caller's result is gone.
        if (GetItem* popup = GetItem::Instance()) popup->Open(ids, nullptr);
    });
}

void Boutique::OnClickedGachaOnceButton() {
    const BoutiquePackage* package = CurrentPackage();
    SaveData* save = SaveData::Instance();
    if (!package || !save) return;
    const bool free = CanUseFree();
    const int price = free ? 0 : package->oncePrice;
    // Debit does not stop at zero, so the balance has to be checked before any draw. A free draw
    // has price 0 and passes with an empty purse.
    if (save->variables.Cookie.Value() < price) {
        MessageBoxWithStore::OpenShortage(MoneyType::Cookie);
        return;
    }
    // The question may be answered later, so the callback keeps its own copy of the package and
    // draws what the player was asked about, whatever page is selected by then.
    const BoutiquePackage chosen = *package;
    auto draw = [this, chosen] {
        GachaManager* gacha = Gacha();
        SaveData* s = SaveData::Instance();
        if (!gacha || !s) return;
        // Asked again: the day may have turned while the question was open.
        const bool freeNow = chosen.index == 0 && GachaManager::IsFreeDrawDue(*s);
        const auto r = gacha->DrawOnce(chosen.index, chosen.oncePrice, freeNow);
        // No ids means that nothing was drawn; the player is told that the pool is empty, and
        // neither mission progress nor analytics is reported.
        if (r.ids.empty()) {
            if (MessageBox* box = MessageBox::Instance()) box->Open(Tr("MessageBox/Notice"), Tr("Shop/PoolEmpty"));
            return;
        }
        ShowReward(chosen.index, r.ids, {});
        Refresh();
        AnalyticsEvents::Send("gacha_1x", {{"boutique_index", std::to_string(chosen.index)}});
    };
    // Without a confirmation dialog in the scene the draw starts directly. The dialog is given the
    // price worked out at the click, 0 for a free draw.
    if (GachaConfirm* confirm = GachaConfirm::Instance()) confirm->Open(Tr("Boutique/Gacha1xConfirm"), draw, price);
    else draw();
}

void Boutique::GachaTenTimes(bool isRequireConfirm) {
    const BoutiquePackage* package = CurrentPackage();
    SaveData* save = SaveData::Instance();
    if (!package || !save) return;
    if (save->variables.Cookie.Value() < package->tenTimesPrice) {
        MessageBoxWithStore::OpenShortage(MoneyType::Cookie);
        return;
    }
    const BoutiquePackage chosen = *package;
    const int packageIndex = CurrentPackageIndex();
    // A null `confirm` covers two cases, a caller that wants no question and a scene without the
    // dialog; both go straight to the draw. The balance check above applies either way.
    GachaConfirm* confirm = isRequireConfirm ? GachaConfirm::Instance() : nullptr;
    if (!confirm) return RunTenTimes(chosen, packageIndex);
    confirm->Open(Tr("Boutique/Gacha10xConfirm"), [this, chosen, packageIndex] { RunTenTimes(chosen, packageIndex); },
                  chosen.tenTimesPrice);
}

void Boutique::RunTenTimes(const BoutiquePackage& package, int) {
    GachaManager* gacha = Gacha();
    SaveData* save = SaveData::Instance();
    if (!gacha || !save) return;
    // PurchasedItems() returns a reference to the store's own set, so a copy is taken before the
    // draw. A reference would already contain the new parts, and the popup could not tell them
    // from those owned before.
    const std::set<int> prevOwned = save->PurchasedItems();
    const auto r = gacha->DrawTen(package.index, package.oncePrice, package.tenTimesPrice);
    if (r.ids.empty()) {
        if (MessageBox* box = MessageBox::Instance()) box->Open(Tr("MessageBox/Notice"), Tr("Shop/PoolEmpty"));
        return;
    }
    ShowReward(package.index, r.ids, prevOwned);
    AnalyticsEvents::Send("gacha_10x", {{"boutique_index", std::to_string(package.index)}});
}

// A draw given as a reward: no balance is checked and no price is passed on. The popups get no
// callback, so it does not count towards the mission that ShowReward reports. An id of 0 means
// that nothing was drawn, and no popup opens.
void Boutique::GachaByReward() {
    GachaManager* gacha = Gacha();
    if (!gacha) return;
    const auto r = gacha->DrawReward(RewardDrawOrder(packages, CurrentPackageIndex()));
    if (r.id == 0) return;
    if (r.fromSet) {
        if (GetSetItem* popup = GetSetItem::Instance()) popup->Open(r.id, nullptr);
    } else if (GetItem* popup = GetItem::Instance()) {
        popup->Open(r.id, nullptr);
    }
}

void Boutique::OpenForRewardDraw() {
    Open();
    GachaByReward();
}

// Counterpart of OnOpened: the music goes back to the main theme. The main canvas is refreshed as
// well, and a request for the spin wheel is left with ShopRequests.
void Boutique::OnClosed() {
    if (MainCanvas* canvas = FindInScenes<MainCanvas>()) canvas->Refresh();
    if (BgmPlayer* bgm = FindInScenes<BgmPlayer>()) bgm->ChangeBgm(BgmSourceType::Main, kMusicFade, kMusicFade);
    ShopRequests::RequestSpinWheelOnExit();
}

// ---------------------------------------------------------------- item lists
void BoutiqueItemSlot::BindFields(TemplateBinder& b) {
    b.Field("icon", icon);
    b.Field("chanceText", chanceText);
    b.Field("collected", collected);
    b.Optional("owned", owned);
}

// Slots are reused for other parts, so every mark is set both on and off here; setting only the
// positive case would leave the previous part's marks visible. `collected` follows the pool
// (chance 0), while `owned` follows the store's purchased items, so the two can differ.
void BoutiqueItemSlot::Initialize(const PartsData& part, double chance) {
    partsId = part.TypeId();
    if (icon) icon->SetSprite(IconOf(part));
    if (chanceText) chanceText->GetElement().SetActive(chance > 0.0);
    if (chanceText && chance > 0.0) chanceText->SetText(ChanceText(chance));
    if (collected) collected->SetActive(chance <= 0.0);
    const SaveData* save = SaveData::Instance();
    if (owned) owned->SetActive(save && save->PurchasedItems().contains(part.TypeId()));
}

void BoutiqueNormalItemList::BindFields(TemplateBinder& b) {
    b.Field("itemSlotsRoot", itemSlotsRoot);
    b.Field("backButton", backButton);
    b.Optional("summaryText", summaryText);
}

void BoutiqueNormalItemList::InitializeSelf() {
    if (backButton) backButton->onPointerClick = [this] { Close(); };
}

// Goes through the whole parts table and not just the pool, so that candidates already drawn out
// of the pool stay listed as collected.
void BoutiqueNormalItemList::OnOpened() {
    GachaManager* gacha = Gacha();
    const std::vector<int>* pool = gacha ? &gacha->ItemIds() : nullptr;
    std::size_t n = 0;
    for (const PartsData& p : PartsData::All()) {
        if (!GachaManager::IsGachaCandidate(p)) continue;
        if (BoutiqueItemSlot* slot = PooledSlot(slots, n, "BoutiqueItemSlot", itemSlotsRoot)) {
            slot->Initialize(p, ChanceIn(pool, p.TypeId()));
            // Counted only when a slot was obtained, which keeps the used slots contiguous for
            // HideFrom.
            ++n;
        }
    }
    HideFrom(slots, n);
    if (summaryText) {
        Localization::Instance().SetToken("PoolCount", std::to_string(pool ? pool->size() : 0));
        summaryText->SetText(Tr("Shop/OddsSummary"));
    }
}

void BoutiqueSetItem::BindFields(TemplateBinder& b) {
    b.Field("titleText", titleText);
    b.Field("itemSlotsRoot", itemSlotsRoot);
    b.Optional("tryOnButton", tryOnButton);
    b.Optional("selected", selected);
}

// Prepares a card for a set, possibly after it served another one. Clearing partsIds also resets
// the position AddItem fills next, and the old slots stay hidden until AddItem takes them again.
void BoutiqueSetItem::Initialize(int set) {
    setIndex = set;
    partsIds.clear();
    HideFrom(itemSlots, 0);
    if (selected) selected->SetActive(false);
    Localization::Instance().SetToken("SetIndex", std::to_string(set));
    if (titleText) titleText->SetText(Tr("Shop/SetTitle"));
}

void BoutiqueSetItem::AddItem(const PartsData& part, double chance) {
    // The number of parts so far doubles as the position of the next slot, so the id must be added
    // after this call. It is recorded even when no slot could be made, because TryOn dresses the
    // figure from partsIds.
    if (BoutiqueItemSlot* slot = PooledSlot(itemSlots, partsIds.size(), "BoutiqueItemSlot", itemSlotsRoot))
        slot->Initialize(part, chance);
    partsIds.push_back(part.TypeId());
}

void BoutiqueSetItemList::BindFields(TemplateBinder& b) {
    b.Field("itemSlotsRoot", itemSlotsRoot);
    b.Field("backButton", backButton);
    b.Field("characterImage", characterImage);
    b.Optional("summaryText", summaryText);
}

void BoutiqueSetItemList::InitializeSelf() {
    if (backButton) backButton->onPointerClick = [this] { Close(); };
    character = MountShopFigure(GetElement(), figure);
}

// Groups the parts of one boutique index into a card per set. Cards are made in the order in which
// their sets first appear in the parts table, and the parts of a set need not be adjacent: rows of
// sets 5, 3, 5 give a card for 5 with two parts, then one for 3.
void BoutiqueSetItemList::Open(int boutiqueIndex) {
    boutiqueIndex_ = boutiqueIndex;
    Open();
    setItems.clear();
    GachaManager* gacha = Gacha();
    const std::vector<int>* pool = gacha ? gacha->SetItemIds(boutiqueIndex) : nullptr;
    std::size_t used = 0;
    for (const PartsData& p : PartsData::All()) {
        if (p.BoutiqueIndex() != boutiqueIndex) continue;
        auto it = setItems.find(p.SetIndex());
        if (it == setItems.end()) {
            BoutiqueSetItem* card = PooledSlot(setItemObjects, used, "BoutiqueSetItem", itemSlotsRoot);
            if (!card) continue;
            ++used;
            card->Initialize(p.SetIndex());
            const int set = p.SetIndex();
            // Set again at each opening, because a reused card may still carry the handler of
            // another set. The set number is captured by value, as the handler outlives this loop.
            if (card->tryOnButton) card->tryOnButton->onPointerClick = [this, set] { TryOn(set); };
            it = setItems.emplace(p.SetIndex(), card).first;
        }
        it->second->AddItem(p, ChanceIn(pool, p.TypeId()));
    }
    HideFrom(setItemObjects, used);
    if (used == 0) Log::Error("BoutiqueSetItemList: no set has the boutique index " + std::to_string(boutiqueIndex));
    if (summaryText) {
        Localization::Instance().SetToken("PoolCount", std::to_string(pool ? pool->size() : 0));
        summaryText->SetText(Tr("Shop/OddsSummary"));
    }
    // Cards are taken from the front of the pool, so the first one belongs to the first set met in
    // the table. The test of `used` matters: after an opening with no sets, the pool may still
    // hold hidden cards from before.
    if (used > 0) TryOn(setItemObjects.front()->setIndex);
}

void BoutiqueSetItemList::TryOn(int setIndex) {
    // The selection marks are updated before the figure is checked, so choosing a card shows even
    // when no figure could be mounted.
    for (auto& [set, card] : setItems)
        if (card->selected) card->selected->SetActive(set == setIndex);
    if (!character) return;
    const auto it = setItems.find(setIndex);
    if (it == setItems.end()) return;
    if (!BoutiqueSetData::Find(setIndex)) {
        // A set without its data row can still be tried on: the figure is reset with 0 instead of
        // the set number, and the set's parts are put on below as usual, each in its first colour
        // variation.
        Log::Error("BoutiqueSetItemList: no BoutiqueSetData row for the set " + std::to_string(setIndex) + "; a bare model tries it on");
        character->Reset(0, false);
    } else {
        character->Reset(setIndex, false);
    }
    for (int id : it->second->partsIds) character->SetParts(id, FirstVariation(id), false);
    character->PlayIdleAnimation(0);
}

void BoutiqueSetItemList::OnOpened() { ShowShopFigure(figure, characterImage); }

void BoutiqueSetItemList::OnClosed() {
    // Drops only the lookup from set to card; the cards stay in setItemObjects for the next
    // opening.
    setItems.clear();
    HideShopFigure(figure, characterImage);
}

// ---------------------------------------------------------------- history
void GachaHistoryRow::BindFields(TemplateBinder& b) {
    b.Field("dateText", dateText);
    b.Field("packageText", packageText);
    b.Field("priceText", priceText);
    b.Field("icon", icon);
}

void GachaHistoryList::BindFields(TemplateBinder& b) {
    b.Field("rowsRoot", rowsRoot);
    b.Field("backButton", backButton);
    b.Field("emptyText", emptyText);
}

void GachaHistoryList::InitializeSelf() {
    if (backButton) backButton->onPointerClick = [this] { Close(); };
}

void GachaHistoryList::OnOpened() {
    const SaveData* save = SaveData::Instance();
    std::vector<GachaHistory::Entry> entries = save ? GachaHistory::Entries(*save) : std::vector<GachaHistory::Entry>{};
    const Boutique* boutique = Boutique::Instance();
    std::size_t n = 0;
    // Walks from the last entry to the first. Entries whose part is no longer in the parts table
    // are passed over without using up a row.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const PartsData* part = PartsData::Find(it->partsId);
        if (!part) continue;
        GachaHistoryRow* row = PooledSlot(rows, n, "GachaHistoryRow", rowsRoot);
        if (!row) break;
        ++n;
        const LocalDateTime t = DateTime(it->ticks, 0).ToLocal();
        char date[32];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
        if (row->dateText) row->dateText->SetText(date);
        // The name key falls back in steps: the layout's nameKey for that index if there is one,
        // otherwise a key built from the index, such as "Shop/Package3". This keeps old draws
        // readable after their package has left the layout. A key without a text is shown as it
        // is.
        std::string key = it->boutiqueIndex == 0 ? "Shop/PackageNormal" : "Shop/Package" + std::to_string(it->boutiqueIndex);
        if (boutique)
            for (const BoutiquePackage& p : boutique->packages)
                if (p.index == it->boutiqueIndex && !p.nameKey.empty()) key = p.nameKey;
        if (row->packageText) row->packageText->SetText(Localization::Instance().HasKey(key) ? Tr(key) : key);
        // An entry with price 0 leaves the field blank instead of showing "0".
        if (row->priceText) row->priceText->SetText(it->price > 0 ? std::to_string(it->price) : "");
        if (row->icon) row->icon->SetSprite(IconOf(*part));
    }
    HideFrom(rows, n);
    // Depends on the rows shown, not on the entries stored, so the notice also appears when every
    // entry was passed over.
    if (emptyText) emptyText->SetActive(n == 0);
}

}  // namespace pelloria
