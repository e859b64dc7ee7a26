/*
 * Runs a yes-or-no popup that carries one pending action. Opening it fills in the message and
 * price and stores the caller's callback, and the yes button takes that callback out, closes the
 * popup and runs it. The price is only displayed here, so the callback itself has to do any
 * charging.
 */
#include "shop/GachaConfirm.h"

#include <algorithm>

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
#include "platform/services/Advertising.h"
#include "platform/services/Services.h"
#include "platform/tween/Tween.h"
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

// ---------------------------------------------------------------- GachaConfirm
void GachaConfirm::BindFields(TemplateBinder& b) {
    b.Field("cookie", cookie);
    b.Field("message", message);
    b.Field("noButton", noButton);
    b.Field("yesButton", yesButton);
}

void GachaConfirm::InitializeSelf() {
    if (noButton) noButton->onPointerClick = [this] { Close(); };
    if (yesButton) yesButton->onPointerClick = [this] {
        // Closed first: what the answer opens (a reward, the shortage box) comes in front.
        auto submit = std::move(onSubmit);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly. This
        // happens before submit runs, so an action that opens this popup again can store a new
        // callback without losing it.
        onSubmit = nullptr;
        Close();
        if (submit) submit();
    };
}

// A later call replaces the stored callback, and an empty one is accepted: yes then just closes
// the popup.
void GachaConfirm::Open(const std::string& messageText, std::function<void()> submit, int requireCookieCount) {
    Open();
    if (message) message->SetText(messageText);
    onSubmit = std::move(submit);
    if (cookie) cookie->SetText(std::to_string(requireCookieCount));
}

}  // namespace pelloria
