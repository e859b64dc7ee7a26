#pragma once
// What the story asks of screens that live in other folders: the heroine's name popup and the
// quest editor (the dressing room), the quest reward draw and the clover shortage box (the shop),
// and the spin-wheel offer on leaving the stage start. game/ connects each to the screen that
// answers; while none is connected the story still plays on with a plain answer of its own.
#include <functional>

#include "data/Enums.h"
#include "platform/reactive/Signal.h"

namespace pelloria {

class Element;
class StoryQuestData;
class Text;
class UIImage;

// Where a reward draw shows what it gave: two part slots with their icons, the currency icon and
// its amount. Any of them may be absent.
struct QuestRewardView {
    Element* rewardItem1 = nullptr;
    Element* rewardItem2 = nullptr;
    UIImage* rewardItemIcon1 = nullptr;
    UIImage* rewardItemIcon2 = nullptr;
    UIImage* rewardGoods = nullptr;
    Text* rewardGoodsCount = nullptr;
};

class StoryRequests {
public:
    using Action = std::function<void()>;

    // The heroine's name popup; the action runs once it has closed.
    static Sink<Action> AskPlayerName() { return Sink<Action>(AskPlayerNameSignal()); }
    // The character editor in quest mode for this episode.
    static Sink<int> OpenQuestEditor() { return Sink<int>(OpenQuestEditorSignal()); }
    // Draws, grants and shows one set of the rewards of the episode's quest for the grade.
    static Sink<int, EpisodeClearGrade, QuestRewardView> DrawQuestReward() {
        return Sink<int, EpisodeClearGrade, QuestRewardView>(DrawQuestRewardSignal());
    }
    // Too few clovers: the store's offer.
    static Sink<> NotEnoughClovers() { return Sink<>(NotEnoughCloversSignal()); }
    // Leaving the stage start may offer the spin wheel.
    static Sink<> OfferSpinWheel() { return Sink<>(OfferSpinWheelSignal()); }

    // Without the name popup the action runs at once (the heroine stays unnamed).
    static void RequestPlayerName(Action onClosed);
    static bool RequestQuestEditor(int episodeId);
    // Without the draw the view shows no reward: both part slots and the currency are hidden.
    static bool RequestQuestReward(int episodeId, EpisodeClearGrade grade, const QuestRewardView& view);
    // Without the store's offer the plain notice says why.
    static void RequestNotEnoughClovers();
    static bool RequestSpinWheelOffer();

private:
    static Signal<Action>& AskPlayerNameSignal();
    static Signal<int>& OpenQuestEditorSignal();
    static Signal<int, EpisodeClearGrade, QuestRewardView>& DrawQuestRewardSignal();
    static Signal<>& NotEnoughCloversSignal();
    static Signal<>& OfferSpinWheelSignal();
};

}  // namespace pelloria
