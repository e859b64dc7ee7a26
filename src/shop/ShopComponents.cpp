/*
 * Puts the shop's component types into the one ComponentRegistry, each under a string equal to its
 * class name.
 */
#include "shop/ShopComponents.h"

#include "platform/scene/Template.h"
#include "shop/Boutique.h"
#include "shop/GachaConfirm.h"
#include "shop/GetItem.h"
#include "shop/GetSetItem.h"
#include "shop/MessageBoxWithStore.h"
#include "shop/GachaManager.h"
#include "shop/Store.h"

namespace pelloria {

// The strings have to match what templates ask for: GetSetItem::Show, for one, instantiates
// "GetSetItemCollected" and looks for that component on the result, and stops adding marks when it
// finds none.
void RegisterShopComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<GachaConfirm>("GachaConfirm");
    r.Add<GetItemSlot>("GetItemSlot");
    r.Add<GetItem>("GetItem");
    r.Add<GetSetItemCollected>("GetSetItemCollected");
    r.Add<GetSetItem>("GetSetItem");
    r.Add<MessageBoxWithStore>("MessageBoxWithStore");
    r.Add<StoreItem>("StoreItem");
    r.Add<Store>("Store");
    r.Add<BoutiquePage>("BoutiquePage");
    r.Add<Boutique>("Boutique");
    r.Add<BoutiqueItemSlot>("BoutiqueItemSlot");
    r.Add<BoutiqueNormalItemList>("BoutiqueNormalItemList");
    r.Add<BoutiqueSetItem>("BoutiqueSetItem");
    r.Add<BoutiqueSetItemList>("BoutiqueSetItemList");
    r.Add<GachaHistoryRow>("GachaHistoryRow");
    r.Add<GachaHistoryList>("GachaHistoryList");
    r.Add<GachaManager>("GachaManager");
}

}  // namespace pelloria
