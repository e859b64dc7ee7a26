#pragma once
// The boutique: one page per package (the normal gacha and one per boutique index), each with its
// picture, the prices of one and ten draws and what ten save; the free daily draw; the list of what
// a package can still give, with the chance of each part; the history of the last draws.
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "app/Popup.h"

namespace pelloria {

class Character;
class Element;
class RawImage;
class Text;
class UIButton;
class UIImage;
class PartsData;

struct BoutiquePackage {
    int index = 0;  // the boutique index drawn from; 0: the normal gacha
    std::string image;
    std::string nameKey;
    int oncePrice = 0;
    int tenTimesPrice = 0;
};

// The packages of a boutique layout's "packages" list, in order; entry 0 is the normal gacha.
std::vector<BoutiquePackage> BoutiquePackagesFrom(const nlohmann::json& props);
// The set pools a prize draw tries, in order, when the boutique shows the package at
// `packageIndex`: that package's set and those before it, down to the first set package. A prize
// draw opens the boutique on its first page, which shows the last package.
std::vector<int> RewardDrawOrder(const std::vector<BoutiquePackage>& packages, int packageIndex);

class BoutiquePage : public Component {
public:
    Element* active = nullptr;
    void SetActive(bool isActive);
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "BoutiquePage"; }
};

class Boutique : public Popup<Boutique> {
public:
    std::vector<BoutiquePackage> packages;  // from the layout; entry 0 is the normal gacha
    Element* cookiePrice = nullptr;
    Element* dailyFree = nullptr;
    UIImage* contentsImage = nullptr;
    Text* packageName = nullptr;
    Text* oncePriceText = nullptr;
    Text* tenTimesPriceText = nullptr;
    Text* salePriceText = nullptr;
    Element* pageRoot = nullptr;
    UIButton* backButton = nullptr;
    UIButton* itemListButton = nullptr;
    UIButton* historyButton = nullptr;
    UIButton* leftButton = nullptr;
    UIButton* rightButton = nullptr;
    UIButton* gachaOnceButton = nullptr;
    UIButton* gachaTenTimesButton = nullptr;
    std::vector<BoutiquePage*> pages;
    int selectedPageIndex = 0;

    const BoutiquePackage* CurrentPackage() const;
    int CurrentPackageIndex() const { return static_cast<int>(packages.size()) - 1 - selectedPageIndex; }
    bool CanUseFree() const;
    void OnChangedPage(int page);
    void Refresh();
    void OnClickedLeftButton();
    void OnClickedRightButton();
    void OnClickedItemListButton();
    void OnClickedGachaOnceButton();
    void GachaTenTimes(bool isRequireConfirm);
    // A free prize draw (spin wheel, attendance), from the sets of the pages first.
    void GachaByReward();
    // What the spin wheel and attendance do for their draw prize: the boutique opens on its first
    // page and the free draw is shown over it.
    void OpenForRewardDraw();

    void Configure(const nlohmann::json& props) override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "Boutique"; }

protected:
    void InitializeSelf() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void RunTenTimes(const BoutiquePackage& package, int packageIndex);
    void ShowReward(int boutiqueIndex, const std::vector<int>& ids, const std::set<int>& prevOwned);
};

// A part in a list for looking: its icon and its chance in the package's pool right now.
class BoutiqueItemSlot : public Component {
public:
    UIImage* icon = nullptr;
    Text* chanceText = nullptr;
    Element* collected = nullptr;
    Element* owned = nullptr;
    int partsId = 0;
    // `chance` 0: the part can bring nothing new and is no longer drawn.
    void Initialize(const PartsData& part, double chance);
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "BoutiqueItemSlot"; }
};

// The chance as the lists write it: three significant digits, never shown as 0.
std::string ChanceText(double chance);

class BoutiqueNormalItemList : public Popup<BoutiqueNormalItemList> {
public:
    Element* itemSlotsRoot = nullptr;
    UIButton* backButton = nullptr;
    Text* summaryText = nullptr;
    std::vector<BoutiqueItemSlot*> slots;

    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "BoutiqueNormalItemList"; }

protected:
    void InitializeSelf() override;
    // Rebuilt at every opening, so the chances are those of the pool now.
    void OnOpened() override;
};

class BoutiqueSetItem : public Component {
public:
    Text* titleText = nullptr;
    Element* itemSlotsRoot = nullptr;
    UIButton* tryOnButton = nullptr;
    Element* selected = nullptr;
    std::vector<BoutiqueItemSlot*> itemSlots;
    int setIndex = 0;
    std::vector<int> partsIds;

    void Initialize(int set);
    void AddItem(const PartsData& part, double chance);
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "BoutiqueSetItem"; }
};

class BoutiqueSetItemList : public Popup<BoutiqueSetItemList> {
public:
    Element* itemSlotsRoot = nullptr;
    UIButton* backButton = nullptr;
    RawImage* characterImage = nullptr;
    Text* summaryText = nullptr;
    std::map<int, BoutiqueSetItem*> setItems;
    std::vector<BoutiqueSetItem*> setItemObjects;

    void Open(int boutiqueIndex);
    using Popup<BoutiqueSetItemList>::Open;
    // Dresses the model in the set of that card.
    void TryOn(int setIndex);
    Character* Model() const { return character; }

    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "BoutiqueSetItemList"; }

protected:
    void InitializeSelf() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    Character* character = nullptr;
    Element* figure = nullptr;
    int boutiqueIndex_ = 0;
};

// The last draws, newest first.
class GachaHistoryRow : public Component {
public:
    Text* dateText = nullptr;
    Text* packageText = nullptr;
    Text* priceText = nullptr;
    UIImage* icon = nullptr;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "GachaHistoryRow"; }
};

class GachaHistoryList : public Popup<GachaHistoryList> {
public:
    Element* rowsRoot = nullptr;
    UIButton* backButton = nullptr;
    Element* emptyText = nullptr;
    std::vector<GachaHistoryRow*> rows;

    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "GachaHistoryList"; }

protected:
    void InitializeSelf() override;
    void OnOpened() override;
};

}  // namespace pelloria
