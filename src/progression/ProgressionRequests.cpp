/*
 * Passes requests from the daily screens on through signals, so the senders need not know the
 * receiving screens' classes. Places and free draws are published for a named screen; a currency
 * reward falls back to a message box when nobody listens. A currency request pays nothing itself,
 * so the sender must credit the amount first.
 */
#include "progression/ProgressionRequests.h"

#include <string>

#include "app/MessageBox.h"
#include "app/ScreenSignal.h"
#include "platform/i18n/Localization.h"

namespace pelloria {

// Dyeing and shopping share one screen name, so the published Place is what tells them apart.
std::string_view ProgressionRequests::ScreenOf(Place place) {
    using P = ProgressionRequests::Place;
    switch (place) {
        case P::CharacterSlots: return "CharacterSelector";
        case P::NewCharacterDyeing:
        case P::NewCharacterShopping: return "CharacterEditor";
        case P::Boutique: return "Boutique";
        case P::FreeCookies: return "MessageBoxWithStore";
        case P::BackgroundSlots: return "BackgroundSelector";
        case P::Share: return "ScreenShotOrShare";
        case P::StoryMap: return "CloverWorld";
    }
    return "?";
}

// The static is created on the first call, so a listener can connect at any stage of start-up.
Signal<ProgressionRequests::Place>& ProgressionRequests::OpenPlaceSignal() {
    static Signal<Place> s;
    return s;
}
Signal<MoneyType, int, ProgressionRequests::Action>& ProgressionRequests::CurrencyRewardSignal() {
    static Signal<MoneyType, int, Action> s;
    return s;
}
Signal<>& ProgressionRequests::FreeDrawSignal() {
    static Signal<> s;
    return s;
}

bool ProgressionRequests::RequestPlace(Place place) {
    return PublishToScreen(OpenPlaceSignal(), "Mission shortcut", ScreenOf(place), place);
}

void ProgressionRequests::RequestCurrencyReward(MoneyType type, int amount, Action onClosed) {
    // A result above zero means a listener took over the reward, onClosed included.
    if (CurrencyRewardSignal().Publish(type, amount, onClosed) > 0) return;
    // The amount is already in the wallet; a plain notice says what came in.
    MessageBox* box = MessageBox::Instance();
    if (!box) {
        if (onClosed) onClosed();
        return;
    }
    Localization::Instance().SetToken("Amount", std::to_string(amount));
    box->Open(Tr("Reward/Title"), Tr("Reward/Got" + std::string(EnumName(type))));
    if (onClosed) onClosed();
}

bool ProgressionRequests::RequestFreeBoutiqueDraw() {
    return PublishToScreen(FreeDrawSignal(), "Free boutique draw", "Boutique");
}

}  // namespace pelloria
