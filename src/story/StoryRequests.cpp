/*
 * Sends the story's requests to the screens connected to its signals. Most requests go through
 * PublishToScreen, and where its result says no screen answered, some have a plain fallback of
 * their own so that the story can go on.
 */
#include "story/StoryRequests.h"

#include "app/MessageBox.h"
#include "app/ScreenSignal.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Element.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"

namespace pelloria {

// Each accessor owns one function-local static signal, created on first use, so the sinks and the
// requests share the same object. The variadic part carries argument lists with commas, or none at
// all.
#define PL_SIGNAL(name, ...)                       \
    Signal<__VA_ARGS__>& StoryRequests::name() {  \
        static Signal<__VA_ARGS__> s;             \
        return s;                                 \
    }
PL_SIGNAL(AskPlayerNameSignal, StoryRequests::Action)
PL_SIGNAL(OpenQuestEditorSignal, int)
PL_SIGNAL(DrawQuestRewardSignal, int, EpisodeClearGrade, QuestRewardView)
PL_SIGNAL(NotEnoughCloversSignal)
PL_SIGNAL(OfferSpinWheelSignal)
#undef PL_SIGNAL

void StoryRequests::RequestPlayerName(Action onClosed) {
    // Returning here leaves the action to the popup; falling through as well would run it twice.
    if (PublishToScreen(AskPlayerNameSignal(), "Story: naming the heroine", "InputPlayerName", onClosed)) return;
    if (onClosed) onClosed();
}

bool StoryRequests::RequestQuestEditor(int episodeId) {
    return PublishToScreen(OpenQuestEditorSignal(), "Story: the style quest", "CharacterEditor", episodeId);
}

bool StoryRequests::RequestQuestReward(int episodeId, EpisodeClearGrade grade, const QuestRewardView& view) {
    if (PublishToScreen(DrawQuestRewardSignal(), "Story: the quest reward draw", "GachaManager", episodeId, grade, view))
        return true;
    // No draw took place, so the slots are hidden and cannot be taken for a reward. Each is tested
    // because a view may lack it.
    if (view.rewardItem1) view.rewardItem1->SetActive(false);
    if (view.rewardItem2) view.rewardItem2->SetActive(false);
    if (view.rewardGoods) view.rewardGoods->GetElement().SetActive(false);
    if (view.rewardGoodsCount) view.rewardGoodsCount->GetElement().SetActive(false);
    return false;
}

void StoryRequests::RequestNotEnoughClovers() {
    if (PublishToScreen(NotEnoughCloversSignal(), "Story: too few clovers", "MessageBoxWithStore")) return;
    if (MessageBox* box = MessageBox::Instance()) box->Open(Tr("Common/NotEnoughClover"), Tr("Common/GetCloverInfo"));
}

// Publishes directly and has no fallback: with no listener the count is 0, the result is false and
// nothing else happens.
bool StoryRequests::RequestSpinWheelOffer() {
    return OfferSpinWheelSignal().Publish() > 0;
}

}  // namespace pelloria
