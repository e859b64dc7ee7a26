/*
 * Fills the popup for a chosen episode and carries out what its buttons ask for. Open reads the
 * quest and the save and stores the episode id, which the click handlers use later. The start and
 * the automatic rewards take their clovers first and go on only when that succeeded; the start
 * then leads to the cut-scene or straight to the quest editor, the rewards to the reward list.
 */
#include "story/StageStart.h"

#include "app/AssetLoader.h"
#include "app/PushManager.h"
#include "app/UIButton.h"
#include "data/GameConst.h"
#include "data/PartsData.h"
#include "data/StoryQuestData.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Template.h"
#include "platform/services/Analytics.h"
#include "platform/services/Services.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "save/SaveData.h"
#include "story/StageAutoRewardList.h"
#include "story/StoryPlayer.h"
#include "story/StoryRequests.h"

namespace pelloria {

namespace {

void SendEpisodeEvent(const char* name, int episodeId) {
    AnalyticsEvents::Send(name, {{"episode_id", std::to_string(episodeId)}});
}

// When the part, the loader or the sprite is missing, the image is left as it was. The native size
// is set after the sprite because it follows from it.
void ShowPartIcon(UIImage* image, int partId) {
    if (!image) return;
    const PartsData* part = PartsData::Find(partId);
    AssetLoader* loader = AssetLoader::HasInstance() ? AssetLoader::Instance() : nullptr;
    const Sprite* sprite = part && loader ? loader->GetCharacterIconSprite(part->IconPath()) : nullptr;
    if (!sprite) return;
    image->SetSprite(sprite);
    image->SetNativeSize();
}

}  // namespace

// Holding exactly the price is enough and leaves 0; the test comes before the debit, so a refusal
// changes nothing.
bool PayEpisodeStart(SaveData& save) {
    if (save.variables.Clover.Value() < GameConst::ConsumeCloverPerEpisode) return false;
    save.Debit(MoneyType::Clover, GameConst::ConsumeCloverPerEpisode);
    return true;
}

bool PayAutoRewards(SaveData& save, int episodeId, int count) {
    // Only 1 and 10 have a price. Another count, such as 5, gets 0 and is refused below, so it can
    // never pass as a free draw.
    const int cost = count == 10 ? StageStart::AutoTenTimesCost : count == 1 ? StageStart::AutoOnceCost : 0;
    if (cost == 0 || save.GetEpisodeClearGrade(episodeId) != EpisodeClearGrade::Gold) return false;
    // With 29 clovers a count of 10 is refused (29 < 30) while a count of 1 still goes through.
    if (save.variables.Clover.Value() < cost) return false;
    save.Debit(MoneyType::Clover, cost);
    return true;
}

// The two optional fields may be absent from a template: without questTitle no quest name is
// shown, and without storySkip the skip button's own element is hidden or shown in its place.
void StageStart::BindFields(TemplateBinder& b) {
    b.Field("autoOnceDisable", autoOnceDisable);
    b.Field("autoTenTimesDisable", autoTenTimesDisable);
    b.Field("storySkipCkeck", storySkipCkeck);
    b.Optional("storySkip", storySkip);
    b.Field("rewardItem1", rewardItem1);
    b.Field("rewardItem2", rewardItem2);
    b.Field("dyePotionHoldingCount", dyePotionHoldingCount);
    b.Field("rewardItemHoldingCount1", rewardItemHoldingCount1);
    b.Field("rewardItemHoldingCount2", rewardItemHoldingCount2);
    b.Field("title", title);
    b.Optional("questTitle", questTitle);
    b.Field("autoOnceButton", autoOnceButton);
    b.Field("autoTenTimesButton", autoTenTimesButton);
    b.Field("closeButton", closeButton);
    b.Field("startButton", startButton);
    b.Field("storySkipButton", storySkipButton);
}

void StageStart::InitializeSelf() {
    if (autoOnceButton) autoOnceButton->onPointerClick = [this] { OnClickedAutoOnceButton(); };
    if (autoTenTimesButton) autoTenTimesButton->onPointerClick = [this] { OnClickedAutoTenTimesButton(); };
    if (closeButton) closeButton->onPointerClick = [this] { OnClickedCloseButton(); };
    if (startButton) startButton->onPointerClick = [this] { OnClickedStartButton(); };
    if (storySkipButton) storySkipButton->onPointerClick = [this] { OnClickedStorySkipButton(); };
}

// The id is stored before the quest and the save are checked, and the handlers act on it, so it
// has to name the episode on show.
void StageStart::Open(int id) {
    Popup<StageStart>::Open();
    episodeId = id;
    const StoryQuestData* quest = StoryQuestData::Find(id);
    SaveData* save = SaveData::Instance();
    if (!quest || !save) return;
    Localization& loc = Localization::Instance();
    if (title) title->SetText("CHAPTER " + std::to_string(quest->Chapter()) + "-" + std::to_string(quest->Episode()));
    if (questTitle) questTitle->SetText(Tr("StoryQuest/Title_" + std::to_string(id)));
    loc.SetToken("HoldingCount", std::to_string(save->variables.DyeingPotion.Value()));
    if (dyePotionHoldingCount) dyePotionHoldingCount->SetText(Tr("StageStart/HoldingCount"));
    ShowPartIcon(rewardItem1, quest->RewardTypeId1());
    ShowPartIcon(rewardItem2, quest->RewardTypeId2());
    const auto& extra = save->ItemExtraCount();
    // A part with no entry in the map counts as 0 spare copies; the lookup uses find so that it
    // adds no entry.
    auto extraOf = [&](int partId) {
        const auto it = extra.find(partId);
        return it == extra.end() ? 0 : it->second;
    };
    // Both slots share the ExtraCount token, so each text must be built before the token is set
    // again. With 2 and 0 spare copies, setting both first would show 0 twice.
    loc.SetToken("ExtraCount", std::to_string(extraOf(quest->RewardTypeId1())));
    if (rewardItemHoldingCount1) rewardItemHoldingCount1->SetText(Tr("StageStart/ExtraCount"));
    loc.SetToken("ExtraCount", std::to_string(extraOf(quest->RewardTypeId2())));
    if (rewardItemHoldingCount2) rewardItemHoldingCount2->SetText(Tr("StageStart/ExtraCount"));
    // One flag drives both the covers and the buttons, so a button is enabled exactly when its
    // cover is hidden.
    const bool gold = save->GetEpisodeClearGrade(id) == EpisodeClearGrade::Gold;
    if (autoOnceDisable) autoOnceDisable->SetActive(!gold);
    if (autoTenTimesDisable) autoTenTimesDisable->SetActive(!gold);
    for (UIButton* button : {autoOnceButton, autoTenTimesButton}) {
        if (!button) continue;
        if (gold) button->Enable();
        else button->Disable();
    }
    // Until the player has a name the skip toggle stays hidden, and its check mark is not updated.
    const bool named = !save->PlayerName().empty();
    Element* toggle = storySkip ? storySkip : storySkipButton ? &storySkipButton->GetElement() : nullptr;
    if (toggle) toggle->SetActive(named);
    if (named && storySkipCkeck) storySkipCkeck->SetActive(save->IsStorySkip());
}

// The clovers are taken before anything else happens, and the start event is sent only for a paid
// start. With the skip on, the popup closes here and the quest editor is requested; otherwise it
// stays open, because PlayStoryEpisode closes it after building the episode.
void StageStart::OnClickedStartButton() {
    SaveData* save = SaveData::Instance();
    if (!save) return;
    if (!PayEpisodeStart(*save)) {
        StoryRequests::RequestNotEnoughClovers();
        return;
    }
    const int id = episodeId;
    SendEpisodeEvent("episode_start", id);
    if (save->IsStorySkip()) {
        Close();
        StoryRequests::RequestQuestEditor(id);
        return;
    }
    StoryPlayer::PlayStoryEpisode(id);
}

void StageStart::OnClickedAutoOnceButton() {
    SaveData* save = SaveData::Instance();
    // With Gold settled here and a count that has a price, a refused payment below can only mean
    // too few clovers, so the shortage request is the right answer.
    if (!save || save->GetEpisodeClearGrade(episodeId) != EpisodeClearGrade::Gold) return;
    const int id = episodeId;
    if (!PayAutoRewards(*save, id, 1)) {
        StoryRequests::RequestNotEnoughClovers();
        return;
    }
    Close();
    if (StageAutoRewardList* list = StageAutoRewardList::Instance()) list->Open(id, 1);
    SendEpisodeEvent("episode_auto_1x", id);
}

// Works like the single draw, with the price of ten: 30 clovers are taken at once, and the list
// then opens with ten draws.
void StageStart::OnClickedAutoTenTimesButton() {
    SaveData* save = SaveData::Instance();
    if (!save || save->GetEpisodeClearGrade(episodeId) != EpisodeClearGrade::Gold) return;
    const int id = episodeId;
    if (!PayAutoRewards(*save, id, 10)) {
        StoryRequests::RequestNotEnoughClovers();
        return;
    }
    Close();
    if (StageAutoRewardList* list = StageAutoRewardList::Instance()) list->Open(id, 10);
    SendEpisodeEvent("episode_auto_10x", id);
}

// The spin wheel is requested only on this way out; the start and automatic reward handlers call
// Close directly and so make no offer.
void StageStart::OnClickedCloseButton() {
    Close();
    StoryRequests::RequestSpinWheelOffer();
}

void StageStart::OnClickedStorySkipButton() {
    SaveData* save = SaveData::Instance();
    if (!save) return;
    save->ToggleStorySkip();
    // Read back from the save after the toggle, so the mark shows the stored state.
    if (storySkipCkeck) storySkipCkeck->SetActive(save->IsStorySkip());
}

}  // namespace pelloria
