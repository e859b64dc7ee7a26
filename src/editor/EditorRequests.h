#pragma once
// What the editor's screens ask of screens that live elsewhere or come later (the colour palette
// and the colour-variation bar, the shop's purchase confirmation and reward popup, the store's
// cookie offer, the quest cards, the studio, the spin wheel). Each request is a typed signal that
// game/ connects to the screen that answers it; while none is connected the request is logged with
// the missing screen's name, and the few that have a plain answer of the frame use it.
#include <functional>
#include <set>
#include <string>

#include "data/Color.h"
#include "data/Enums.h"
#include "platform/reactive/Signal.h"
#include "save/SaveData.h"

namespace pelloria {

class Character;
class ItemSelector;
class ItemSlot;

class EditorRequests {
public:
    using Action = std::function<void()>;

    // The colour palette for a selector and its character; closing it (smoothly or at once).
    static Sink<ItemSelector*, Character*> OpenPalette() { return Sink<ItemSelector*, Character*>(OpenPaletteSignal()); }
    static Sink<bool> ClosePalette() { return Sink<bool>(ClosePaletteSignal()); }
    // The colour-variation bar on a parts slot (its part's variations), and closing it.
    static Sink<ItemSlot*> OpenColorVariations() { return Sink<ItemSlot*>(OpenColorVariationsSignal()); }
    static Sink<bool> CloseColorVariations() { return Sink<bool>(CloseColorVariationsSignal()); }
    // Too few cookies: the store's offer with this message.
    static Sink<std::string> NotEnoughCookies() { return Sink<std::string>(NotEnoughCookiesSignal()); }
    // Asks to spend `price` cookies; the action runs on yes.
    static Sink<std::string, int, Action> ConfirmPurchase() { return Sink<std::string, int, Action>(ConfirmPurchaseSignal()); }
    // Shows the reward popup of a bought item; the action runs when it closes.
    static Sink<int, Action> ShowItemReward() { return Sink<int, Action>(ShowItemRewardSignal()); }
    // The result of a dyeing: the part and the colour variations it gave; the action runs when it closes.
    static Sink<int, std::set<int>, Action> ShowDyeingResult() { return Sink<int, std::set<int>, Action>(DyeingResultSignal()); }
    // The quest's requirement card, and the quest's result.
    static Sink<int> ShowQuestStart() { return Sink<int>(QuestStartSignal()); }
    static Sink<int, int, QuestResultAndReason, SaveData::Character> ShowQuestResult() {
        return Sink<int, int, QuestResultAndReason, SaveData::Character>(QuestResultSignal());
    }
    // The editor closed in normal mode: the studio refreshes its characters, the spin wheel may offer itself.
    static Sink<> RefreshStudio() { return Sink<>(RefreshStudioSignal()); }
    static Sink<> OfferSpinWheel() { return Sink<>(OfferSpinWheelSignal()); }

    // The asking side, for the editor's own screens. Each returns whether somebody answered.
    static bool RequestOpenPalette(ItemSelector* selector, Character* character);
    static bool RequestClosePalette(bool smoothly);
    static bool RequestOpenColorVariations(ItemSlot* slot);
    static bool RequestCloseColorVariations(bool smoothly);
    // Without the store's offer the player still learns why: a plain notice.
    static void RequestNotEnoughCookies(const std::string& message);
    // Without the shop's confirmation the plain yes/no box asks.
    static void RequestConfirmPurchase(const std::string& message, int price, Action onConfirm);
    // Without the reward popup the action runs at once.
    static void RequestItemReward(int itemId, Action onClosed);
    // Without the reward popup a plain notice tells how many colours came, and the action runs at once.
    static void RequestDyeingResult(int itemId, const std::set<int>& colorIds, Action onClosed);
    static bool RequestQuestStart(int episodeId);
    static bool RequestQuestResult(int episodeId, int score, QuestResultAndReason result, const SaveData::Character& look);
    static bool RequestStudioRefresh();
    static bool RequestSpinWheelOffer();

private:
    static Signal<ItemSelector*, Character*>& OpenPaletteSignal();
    static Signal<bool>& ClosePaletteSignal();
    static Signal<ItemSlot*>& OpenColorVariationsSignal();
    static Signal<bool>& CloseColorVariationsSignal();
    static Signal<std::string>& NotEnoughCookiesSignal();
    static Signal<std::string, int, Action>& ConfirmPurchaseSignal();
    static Signal<int, Action>& ShowItemRewardSignal();
    static Signal<int, std::set<int>, Action>& DyeingResultSignal();
    static Signal<int>& QuestStartSignal();
    static Signal<int, int, QuestResultAndReason, SaveData::Character>& QuestResultSignal();
    static Signal<>& RefreshStudioSignal();
    static Signal<>& OfferSpinWheelSignal();
};

}  // namespace pelloria
