/*
 * Keeps one signal per request and publishes on it for the editor, while the answering screen
 * listens through the Sink on the same signal. Requests with a bool result leave it to the caller
 * what to do when nobody answers. The void ones deal with that here, with a message box, by
 * running the action, or both.
 */
#include "editor/EditorRequests.h"

#include "app/MessageBox.h"
#include "app/ScreenSignal.h"
#include "platform/i18n/Localization.h"

namespace pelloria {

// Each signal is a static inside its function, built on first use, so a screen can connect at any
// time without depending on the order in which files are initialised.
#define PL_SIGNAL(name, ...)                         \
    Signal<__VA_ARGS__>& EditorRequests::name() {   \
        static Signal<__VA_ARGS__> s;               \
        return s;                                   \
    }
PL_SIGNAL(OpenPaletteSignal, ItemSelector*, Character*)
PL_SIGNAL(ClosePaletteSignal, bool)
PL_SIGNAL(OpenColorVariationsSignal, ItemSlot*)
PL_SIGNAL(CloseColorVariationsSignal, bool)
PL_SIGNAL(NotEnoughCookiesSignal, std::string)
PL_SIGNAL(ConfirmPurchaseSignal, std::string, int, EditorRequests::Action)
PL_SIGNAL(ShowItemRewardSignal, int, EditorRequests::Action)
PL_SIGNAL(DyeingResultSignal, int, std::set<int>, EditorRequests::Action)
PL_SIGNAL(QuestStartSignal, int)
PL_SIGNAL(QuestResultSignal, int, int, QuestResultAndReason, SaveData::Character)
PL_SIGNAL(RefreshStudioSignal)
PL_SIGNAL(OfferSpinWheelSignal)
#undef PL_SIGNAL

bool EditorRequests::RequestOpenPalette(ItemSelector* selector, Character* character) {
    return PublishToScreen(OpenPaletteSignal(), "Editor: opening the colour palette", "ColorPalette", selector, character);
}

bool EditorRequests::RequestClosePalette(bool smoothly) {
    // Closing what nobody opened needs no word in the log.
    return ClosePaletteSignal().Publish(smoothly) > 0;
}

bool EditorRequests::RequestOpenColorVariations(ItemSlot* slot) {
    return PublishToScreen(OpenColorVariationsSignal(), "Editor: showing a part's colour variations",
                           "ColorVariationSelector", slot);
}

bool EditorRequests::RequestCloseColorVariations(bool smoothly) {
    return CloseColorVariationsSignal().Publish(smoothly) > 0;
}

void EditorRequests::RequestNotEnoughCookies(const std::string& message) {
    if (PublishToScreen(NotEnoughCookiesSignal(), "Editor: too few cookies", "MessageBoxWithStore", message)) return;
    // With neither a store nor a message box the message is dropped.
    if (MessageBox* box = MessageBox::Instance()) box->Open(Tr("MessageBox/Notice"), message);
}

void EditorRequests::RequestConfirmPurchase(const std::string& message, int price, Action onConfirm) {
    // onConfirm is passed without a move, because the yes/no box below still needs it when nobody
    // answers.
    if (PublishToScreen(ConfirmPurchaseSignal(), "Editor: confirming a purchase", "GachaConfirm", message, price, onConfirm))
        return;
    if (MessageBoxYesNo* box = MessageBoxYesNo::Instance()) {
        // The token is set before Tr runs, so that the text it returns can carry this price.
        Localization::Instance().SetToken("SalePrice", std::to_string(price));
        box->Open(message + "\n" + Tr("CharacterEditor/PriceLine"), std::move(onConfirm), nullptr);
    }
}

void EditorRequests::RequestItemReward(int itemId, Action onClosed) {
    // Once a screen has answered, running onClosed is that screen's task. Running it here too
    // would count one purchase twice in the mission that ItemSlot::CompletePurchase reports.
    if (PublishToScreen(ShowItemRewardSignal(), "Editor: the reward popup of a bought part", "GetItem", itemId, onClosed)) return;
    if (onClosed) onClosed();
}

void EditorRequests::RequestDyeingResult(int itemId, const std::set<int>& colorIds, Action onClosed) {
    if (PublishToScreen(DyeingResultSignal(), "Editor: the dyeing result", "GetItem", itemId, colorIds, onClosed)) return;
    if (MessageBox* box = MessageBox::Instance()) {
        // The ids are a set, so this counts different colours: 3 and 5 give 2.
        Localization::Instance().SetToken("ColorCount", std::to_string(colorIds.size()));
        box->Open(Tr("Editor/DyeingResultTitle"), Tr("Editor/DyeingResult"));
    }
    // Stands outside the check for the box, so the caller can go on even when there is no box to
    // show.
    if (onClosed) onClosed();
}

bool EditorRequests::RequestQuestStart(int episodeId) {
    return PublishToScreen(QuestStartSignal(), "Editor: the style quest's requirements", "CodiQuestStart", episodeId);
}

bool EditorRequests::RequestQuestResult(int episodeId, int score, QuestResultAndReason result,
                                        const SaveData::Character& look) {
    return PublishToScreen(QuestResultSignal(), "Editor: the style quest's result", "CodiQuestResult", episodeId, score,
                           result, look);
}

// Publishes directly, so a studio that is not listening leaves only the false result and no
// request for a named screen.
bool EditorRequests::RequestStudioRefresh() { return RefreshStudioSignal().Publish() > 0; }

bool EditorRequests::RequestSpinWheelOffer() {
    return PublishToScreen(OfferSpinWheelSignal(), "Editor: the spin wheel's offer on leaving", "SpinWheelMenu");
}

}  // namespace pelloria
