/*
 * Grants a batch of reward draws for one quest and shows a row for each. Opening the list takes
 * rows from a pool kept between openings, lets each row request its own draw, and then plays one
 * sequence that scrolls the content and slides the rows in. Layout and scrolling are switched off
 * while that sequence runs and come back when it completes.
 */
#include "story/StageAutoRewardList.h"

#include "app/UIButton.h"
#include "data/StoryQuestData.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Template.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "save/SaveData.h"
#include "story/StoryRequests.h"

namespace pelloria {

void StageAutoReward::BindFields(TemplateBinder& b) {
    b.Field("rewardItem1", rewardItem1);
    b.Field("rewardItem2", rewardItem2);
    b.Field("rewardGoods", rewardGoods);
    b.Field("rewardItemIcon1", rewardItemIcon1);
    b.Field("rewardItemIcon2", rewardItemIcon2);
    b.Field("rewardGoodsCount", rewardGoodsCount);
    b.Field("rewardRound", rewardRound);
}

// The round number reaches the text through a localization token, so the token is set before Tr
// builds the string. The draw itself is only requested here; whoever answers fills the slots
// passed in the view.
void StageAutoReward::Initialize(const StoryQuestData& questData, int index) {
    Localization::Instance().SetToken("RewardRound", std::to_string(index));
    if (rewardRound) rewardRound->SetText(Tr("StageStart/AutoReward"));
    StoryRequests::RequestQuestReward(questData.TypeId(), EpisodeClearGrade::Gold,
                                      QuestRewardView{rewardItem1, rewardItem2, rewardItemIcon1, rewardItemIcon2, rewardGoods, rewardGoodsCount});
}

void StageAutoRewardList::BindFields(TemplateBinder& b) {
    b.Field("title", title);
    b.Field("scrollRect", scrollRect);
    b.Field("closeButton", closeButton);
}

// The reward root is taken from the scroll view instead of being bound by name, and Open shows no
// rows without it. The layout group is then looked up from that root.
void StageAutoRewardList::InitializeSelf() {
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
    // The rows go into the scroll view's content.
    if (scrollRect) rewardRoot = scrollRect->content;
    if (rewardRoot) gridLayoutGroup = rewardRoot->Find<LayoutGroup>();
}

// Counts active rows, not the size of the pool: after a batch of 10 and then one of 1, the pool
// still holds 10 rows but the result is 1.
int StageAutoRewardList::ShownRows() const {
    int n = 0;
    for (const StageAutoReward* r : rewards) n += r->GetElement().ActiveSelf() ? 1 : 0;
    return n;
}

void StageAutoRewardList::Open(int episodeId, int count) {
    Popup<StageAutoRewardList>::Open();
    const StoryQuestData* quest = StoryQuestData::Find(episodeId);
    if (!quest || !rewardRoot) return;
    if (title) title->SetText("CHAPTER " + std::to_string(quest->Chapter()) + "-" + std::to_string(quest->Episode()));
    // Every draw is granted now, in one change: closing the list early loses nothing.
    SaveData* save = SaveData::Instance();
    // Declared outside the loop so that it spans all the draws; the early return inside the loop
    // also ends it, through the unique_ptr.
    std::unique_ptr<SaveData::Change> change;
    if (save) change = std::make_unique<SaveData::Change>(*save);
    for (int i = 0; i < count; ++i) {
        // A row is built only when the pool is short: with 1 row kept and a count of 10, nine are
        // added.
        if (i >= static_cast<int>(rewards.size())) {
            Element* row = Templates::Instance().Instantiate("StageAutoReward", rewardRoot);
            StageAutoReward* reward = row ? row->Find<StageAutoReward>() : nullptr;
            if (!reward) return;
            rewards.push_back(reward);
        }
        rewards[i]->GetElement().SetActive(true);
        rewards[i]->Initialize(*quest, i + 1);
    }
    for (std::size_t i = count; i < rewards.size(); ++i) rewards[i]->GetElement().SetActive(false);
    change.reset();
    // The rows slide in one after another; from the fourth on the list first scrolls up a row.
    if (gridLayoutGroup) gridLayoutGroup->Arrange();
    // Back to the top, since an earlier batch of more than three rows leaves the content scrolled.
    rewardRoot->anchoredPosition = {0, 0};
    // The layout is off from here so that it cannot put back the positions the tweens change.
    // Arrange has to come first, because the resting x of each row is read below.
    if (gridLayoutGroup) gridLayoutGroup->SetEnabled(false);
    if (scrollRect) scrollRect->SetEnabled(false);
    const float cell = gridLayoutGroup ? gridLayoutGroup->cellSize.y + gridLayoutGroup->spacing.y : 160.0f;
    auto seq = Sequence::Create();
    Element* root = rewardRoot;
    for (int i = 0; i < count; ++i) {
        Element* row = &rewards[i]->GetElement();
        if (i >= 3) {
            // The fourth row (i = 3) scrolls to one cell and the tenth (i = 9) to seven; with the
            // fallback cell of 160 that is 160 and 1120.
            const float y = cell * static_cast<float>(i - 2);
            seq->Append(Tween::To<float>([root] { return root->anchoredPosition.y; }, [root](float v) { root->anchoredPosition.y = v; }, y, 0.1f));
        }
        // Read while the sequence is being built, before the callback below shifts the row by
        // 1000, so the slide ends where the layout placed it.
        const float restX = row->anchoredPosition.x;
        seq->AppendCallback([row] { row->anchoredPosition.x += 1000.0f; });
        seq->Append(Tween::To<float>([row] { return row->anchoredPosition.x; }, [row](float v) { row->anchoredPosition.x = v; }, restX, 0.2f));
    }
    LayoutGroup* grid = gridLayoutGroup;
    ScrollRect* scroll = scrollRect;
    seq->OnComplete([grid, scroll] {
        if (grid) grid->SetEnabled(true);
        if (scroll) scroll->SetEnabled(true);
    });
    // The steps hold raw pointers to the rows and the content, so the sequence is tied to the life
    // of this element.
    seq->SetLink(GetElement().LifeToken());
}

}  // namespace pelloria
