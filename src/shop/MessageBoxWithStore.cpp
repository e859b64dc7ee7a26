/*
 * Tells the player that a currency has run short and offers a way to get more. Each opening passes
 * through the three-text Open, which resets the box to a plain notice; the form with an accept
 * action then adds the yes button on top. For cookies, that button leads through ShowCookieAd to
 * PayCookieAdReward, which credits the save, announces the amount in GetItem and reports the
 * mission when that popup closes.
 */
#include "shop/MessageBoxWithStore.h"

#include <algorithm>

#include "app/AdsManager.h"
#include "app/AssetLoader.h"
#include "app/MainCharacter.h"
#include "app/MissionReports.h"
#include "app/UIButton.h"
#include "app/Wallet.h"
#include "character/Character.h"
#include "character/ColorVariationManager.h"
#include "character/RenderTextureCamera.h"
#include "data/BackgroundData.h"
#include "data/ColorVariationData.h"
#include "data/GameConst.h"
#include "data/PartsData.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/render/RenderTarget.h"
#include "platform/runtime/Application.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "save/SaveData.h"
#include "shop/Boutique.h"
#include "shop/GachaConfirm.h"
#include "shop/GetItem.h"
#include "shop/GetSetItem.h"
#include "shop/MessageBoxWithStore.h"
#include "shop/ShopFigure.h"
#include "shop/Store.h"

namespace pelloria {

// ---------------------------------------------------------------- MessageBoxWithStore
void MessageBoxWithStore::BindFields(TemplateBinder& b) {
    b.Field("title", title);
    b.Field("message", message);
    b.Field("storeMessage", storeMessage);
    b.Field("noButtonText", noButtonText);
    b.Field("gotoStoreButton", gotoStoreButton);
    b.Field("noButton", noButton);
    b.Field("yesButton", yesButton);
}

void MessageBoxWithStore::InitializeSelf() {
    if (yesButton) yesButton->onPointerClick = [this] {
        if (!onAccept) {
            Close();
            return;
        }
        // Runs a copy, because the action may open this box again, and that would replace onAccept
        // while it is still executing. Its result decides about closing: false leaves the box
        // open.
        auto accept = onAccept;
        if (accept()) Close();
    };
    if (noButton) noButton->onPointerClick = [this] { Close(); };
    if (gotoStoreButton) gotoStoreButton->onPointerClick = [this] {
        Close();
        if (Store* store = Store::Instance()) store->Open();
    };
}

void MessageBoxWithStore::Open(const std::string& titleText, const std::string& messageText, const std::string& storeText) {
    Open();
    if (title) title->SetText(titleText);
    if (message) message->SetText(messageText);
    if (storeMessage) storeMessage->SetText(storeText);
    // Clears an offer left by an earlier opening, so that a plain notice has neither a yes button
    // nor an action behind it.
    onAccept = nullptr;
    if (yesButton) yesButton->GetElement().SetActive(false);
    if (noButtonText) noButtonText->SetText(Tr("MessageBox/Accept"));
}

void MessageBoxWithStore::Open(const std::string& titleText, const std::string& messageText, const std::string& storeText,
                               std::function<bool()> accept) {
    // Has to come first, since the plain form clears the action and hides the button that are set
    // next.
    Open(titleText, messageText, storeText);
    onAccept = std::move(accept);
    if (yesButton) yesButton->GetElement().SetActive(true);
    if (noButtonText) noButtonText->SetText(Tr("MessageBox/No"));
}

void MessageBoxWithStore::OpenToGetCookies(const std::string& titleText) {
    // The box closes only when ShowCookieAd returns true; otherwise the player can still choose
    // the store or no.
    Open(titleText, Tr("Common/GetCookie"), Tr("MessageBox/GoToBuyCookies"), [this] { return ShowCookieAd(); });
}

// Any type other than cookie or clover gets the potion texts. Only the cookie case offers an
// advertisement. Without a box nothing happens.
void MessageBoxWithStore::OpenShortage(MoneyType type) {
    MessageBoxWithStore* box = Instance();
    if (!box) return;
    if (type == MoneyType::Cookie) box->OpenToGetCookies(Tr("Common/NotEnoughCookie"));
    else if (type == MoneyType::Clover)
        box->Open(Tr("Common/NotEnoughClover"), Tr("Common/GetCloverInfo"), Tr("MessageBox/GoToBuyClovers"));
    else box->Open(Tr("Shop/NotEnoughPotion"), Tr("Shop/GetPotionInfo"), Tr("Shop/GoToBuyPotions"));
}

void MessageBoxWithStore::PayCookieAdReward() {
    SaveData* save = SaveData::Instance();
    if (!save) return;
    // The cookies are credited before the popup opens, so the popup only announces them. Without a
    // save there is neither a payment nor a report.
    save->Credit(MoneyType::Cookie, GameConst::GetCookieAmount);
    auto report = [] { MissionReports::ReportProgress(MissionKind::GetFreeCookies, 1); };
    // The mission report waits until the popup closes, or runs at once when there is no popup.
    if (GetItem* popup = GetItem::Instance()) popup->Open(MoneyType::Cookie, GameConst::GetCookieAmount, report);
    else report();
}

bool MessageBoxWithStore::ShowCookieAd() {
    // The game's one rewarded advertisement: it tells the player when none can be shown and pays a
    // moment after it has closed, only when it was watched to its end.
    AdsManager* ads = AdsManager::Instance();
    // The reward callback captures nothing, so it doesn't depend on this box, which may be closed
    // by the time it runs. Without an ads manager the result is false and the box stays open.
    return ads && ads->MyRewardedAds.Show([] { PayCookieAdReward(); });
}

}  // namespace pelloria
