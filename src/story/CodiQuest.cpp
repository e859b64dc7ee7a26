/*
 * Shows a quest's requirements before play and its outcome afterwards. CodiQuestStart turns the
 * required styles and colour into labels and centres the block. CodiQuestResult renders the
 * dressed character into its picture, then branches on the result: success grades the score,
 * requests the reward and records the grade through ClearQuest, then refreshes the map, while
 * failure shows a message and leaves the save alone. Both branches send an analytics event. The
 * render texture requested on opening is given back on closing.
 */
#include "story/CodiQuest.h"

#include <algorithm>

#include "app/MainCharacter.h"
#include "app/MissionReports.h"
#include "app/PushManager.h"
#include "character/Character.h"
#include "character/RenderTextureCamera.h"
#include "platform/render/RenderTarget.h"
#include "platform/scene/Scene.h"
#include "app/UIButton.h"
#include "data/StoryQuestData.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Template.h"
#include "platform/services/Analytics.h"
#include "platform/services/Services.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "story/CloverWorld.h"
#include "story/StoryRequests.h"

namespace pelloria {

namespace {

// Switches the label on as well as writing it, because an earlier quest may have hidden it. A
// missing label is skipped.
void SetLabel(Element* label, const std::string& text) {
    if (!label) return;
    label->SetActive(true);
    if (auto* t = label->FindInChildren<Text>(true)) t->SetText(text);
}

std::string StyleName(StyleType style) { return Tr("StyleType/" + std::string(EnumName(style))); }

}  // namespace

// Both limits are inclusive and Bronze is the floor, so the score alone cannot express a failure;
// callers decide that first. With limits 100 and 200, a score of 200 is Gold, 199 Silver and 99
// Bronze.
EpisodeClearGrade GradeFor(int score, const StoryQuestData& quest) {
    if (score >= quest.ScoreLevel2()) return EpisodeClearGrade::Gold;
    if (score >= quest.ScoreLevel1()) return EpisodeClearGrade::Silver;
    return EpisodeClearGrade::Bronze;
}

QuestClear ClearQuest(SaveData& save, const StoryQuestData& quest, int score, const QuestRewardView& view) {
    QuestClear r;
    r.grade = GradeFor(score, quest);
    {
        // The reward and the grade are one change: both are kept, or neither.
        auto change = save.BeginChange();
        // The view goes along with the request so that whoever answers can show the reward in it;
        // drawn tells whether anyone did.
        r.drawn = StoryRequests::RequestQuestReward(quest.TypeId(), r.grade, view);
        r.raised = save.UpdateEpisodeClearGrade(quest.TypeId(), r.grade);
    }
    // Stands outside the block, so the change has ended before the mission is told. Gold alone is
    // not enough: the save must also report the grade as raised, which keeps a repeated Gold from
    // counting again.
    if (r.grade == EpisodeClearGrade::Gold && r.raised) MissionReports::ReportProgress(MissionKind::EpisodeGoldClear, 1);
    return r;
}

void CodiQuestStart::BindFields(TemplateBinder& b) {
    b.Field("styleKeyward1", styleKeyward1);
    b.Field("styleKeyward2", styleKeyward2);
    b.Field("styleKeyward3", styleKeyward3);
    b.Field("colorKeyward", colorKeyward);
    b.Field("line", line);
    b.Field("keywards", keywards);
    b.Optional("questTitle", questTitle);
    b.Optional("questDescription", questDescription);
    b.Field("startButton", startButton);
}

void CodiQuestStart::InitializeSelf() {
    if (startButton) startButton->onPointerClick = [this] { Close(); };
}

void CodiQuestStart::Open(int episodeId) {
    Popup<CodiQuestStart>::Open();
    const StoryQuestData* quest = StoryQuestData::Find(episodeId);
    if (!quest) return;
    if (questTitle) questTitle->SetText(Tr("StoryQuest/Title_" + std::to_string(episodeId)));
    if (questDescription) questDescription->SetText(Tr("StoryQuest/Description_" + std::to_string(episodeId)));
    SetLabel(styleKeyward1, StyleName(quest->RequireStyle1()));
    SetLabel(styleKeyward2, StyleName(quest->RequireStyle2()));
    // The third style is optional. Its label must be hidden when unused, both to clear an earlier
    // quest's text and because the centring below counts active labels.
    if (quest->RequireStyle3() != StyleType::None) SetLabel(styleKeyward3, StyleName(quest->RequireStyle3()));
    else if (styleKeyward3) styleKeyward3->SetActive(false);
    // The dividing line and the colour label appear together, only for quests that require a
    // colour.
    const bool color = quest->RequireColor() != ColorPropertyType::None;
    if (line) line->SetActive(color);
    if (color) {
        SetLabel(colorKeyward, Tr("CodiQuestStart/Require") + " : " + Tr("ColorType/" + std::string(EnumName(quest->RequireColor()))));
    } else if (colorKeyward) {
        colorKeyward->SetActive(false);
    }
    // The labels line up at once, as a block in the middle of their area however many there are.
    if (keywards)
        if (auto* layout = keywards->Find<LayoutGroup>()) {
            float used = 0;
            int shown = 0;
            for (const auto& child : keywards->Children())
                if (child->ActiveSelf()) {
                    // Hidden labels take no room, so the active states set above must be final
                    // before this sum.
                    used += child->Size().y;
                    ++shown;
                }
            // A gap lies between neighbours, so n labels have n - 1 gaps; the max keeps an empty
            // list from giving a negative gap.
            used += layout->spacing.y * static_cast<float>(std::max(0, shown - 1));
            // Half of the free height goes before the first label. In an area 400 high, three
            // labels of 60 with spacing 20 use 180 + 40 = 220, which leaves a padding of 90.
            // Labels taller than the area get 0 rather than a negative padding.
            layout->padding.z = std::max(0.0f, (keywards->Size().y - used) * 0.5f);
            layout->Arrange();
        }
}

void CodiQuestResult::BindFields(TemplateBinder& b) {
    b.Field("clearResult", clearResult);
    b.Field("failResult", failResult);
    b.Field("rewards", rewards);
    b.Field("rewardItem1", rewardItem1);
    b.Field("rewardItem2", rewardItem2);
    b.Field("clearGrade", clearGrade);
    b.Field("rewardGoods", rewardGoods);
    b.Field("rewardItemIcon1", rewardItemIcon1);
    b.Field("rewardItemIcon2", rewardItemIcon2);
    b.Field("failResultMessage", failResultMessage);
    b.Field("rewardGoodsCount", rewardGoodsCount);
    b.Field("scoreText", scoreText);
    b.Optional("characterImage", characterImage);
    // The button sits on the popup's own element, not on a bound child, which is why it is looked
    // up here.
    closeButton = GetElement().Find<UIButton>();
}

void CodiQuestResult::InitializeSelf() {
    // A tap anywhere closes the result.
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
}

// Dresses the figure in the given look, starts the win or lose animation and points the picture at
// the camera's texture. Without a picture, figure, camera or character it returns early, and the
// rest of the result is still shown.
void CodiQuestResult::ShowCharacter(const SaveData::Character& look, bool isClear) {
    if (!characterImage) return;
    // Found once and kept, so later openings reuse the same figure.
    if (!figure) {
        // The dressing room's figure in the popup camera's world, found by the scene's names.
        if (Element* world = SceneManager::Instance().FindPath("popupWorld")) figure = world->FindDescendant("editorCharacter");
    }
    RenderTextureCamera* camera = RenderTextureCamera::Instance();
    if (!figure || !camera) return;
    figure->SetActive(true);
    character = MainCharacter::Mount(*figure);
    if (!character) return;
    character->Load(look);
    character->PlayResultAnimation(isClear);
    // The texture is requested at the picture's own size, so the render matches the area it fills.
    RenderTarget* target = camera->CreateTexture(characterImage->GetElement().Size());
    characterImage->texture = target ? target->ColorTexture() : nullptr;
}

void CodiQuestResult::OnClosed() {
    // The picture lets go of its texture before the camera is asked to release it, so it does not
    // hold on to a texture that is being given back.
    if (characterImage) characterImage->texture.reset();
    if (figure) {
        if (RenderTextureCamera* camera = RenderTextureCamera::Instance()) camera->ReleaseTexture();
        figure->SetActive(false);
    }
}

void CodiQuestResult::Open(int episodeId, int score, QuestResultAndReason result, const SaveData::Character& characterData) {
    Popup<CodiQuestResult>::Open();
    ShowCharacter(characterData, result == QuestResultAndReason::Success);
    // Reset before the quest lookup, so a failure or an unknown quest does not leave the grade of
    // an earlier success; Clear alone sets another value.
    lastGrade = EpisodeClearGrade::None;
    const StoryQuestData* quest = StoryQuestData::Find(episodeId);
    if (!quest) {
        Log::Warning("CodiQuestResult: no quest " + std::to_string(episodeId));
        return;
    }
    if (scoreText) scoreText->SetText(std::to_string(score));
    if (result == QuestResultAndReason::Success) Clear(*quest, score);
    else Failed(*quest, score, result);
}

void CodiQuestResult::Clear(const StoryQuestData& quest, int score) {
    if (clearResult) clearResult->SetActive(true);
    if (rewards) rewards->SetActive(true);
    if (failResult) failResult->SetActive(false);
    // ClearQuest computes the grade again with the same function and score, so the stamp and the
    // saved grade agree.
    const EpisodeClearGrade grade = GradeFor(score, quest);
    lastGrade = grade;
    if (clearGrade) {
        const char* stamp = grade == EpisodeClearGrade::Gold ? "clear_1" : grade == EpisodeClearGrade::Silver ? "clear_2" : "clear_3";
        // Without the sprite the stamp keeps its present picture and size.
        if (const Sprite* s = SpriteLibrary::Find("UISprites", stamp)) {
            clearGrade->SetSprite(s);
            clearGrade->SetNativeSize();
        }
    }
    if (SaveData* save = SaveData::Instance()) {
        // The reward slots are switched on before ClearQuest, which passes them to the draw; doing
        // it afterwards would override whatever the draw had hidden.
        for (Element* e : {rewardItem1, rewardItem2}) if (e) e->SetActive(true);
        if (rewardGoods) rewardGoods->GetElement().SetActive(true);
        if (rewardGoodsCount) rewardGoodsCount->GetElement().SetActive(true);
        const QuestClear done =
            ClearQuest(*save, quest, score, QuestRewardView{rewardItem1, rewardItem2, rewardItemIcon1, rewardItemIcon2, rewardGoods, rewardGoodsCount});
        // Nothing drawn (no draw answers): no empty reward panel.
        if (!done.drawn && rewards) rewards->SetActive(false);
    }
    // Must follow ClearQuest: the map buttons read grade and newest episode from the save, so an
    // earlier refresh would draw the old state.
    if (CloverWorld* world = CloverWorld::Instance()) world->Refresh(quest.TypeId());
    // raw_data joins episode, score and grade name with bars: episode 12 with score 340 starts
    // "12|340|".
    AnalyticsEvents::Send("episode_clear", {{"episode_id", std::to_string(quest.TypeId())},
                                                     {"raw_data", std::to_string(quest.TypeId()) + "|" + std::to_string(score) + "|" +
                                                                      std::string(EnumName(grade))}});
}

// Touches neither reward nor grade, so an earlier clear of the episode stays as it was. Only a
// missing required colour has its own message; other reasons share the general one.
void CodiQuestResult::Failed(const StoryQuestData& quest, int score, QuestResultAndReason reason) {
    if (failResult) failResult->SetActive(true);
    if (clearResult) clearResult->SetActive(false);
    if (rewards) rewards->SetActive(false);
    if (failResultMessage)
        failResultMessage->SetText(Tr(reason == QuestResultAndReason::FailNotRequireColor ? "CodiQuestResult/FailRequire" : "CodiQuestResult/Fail"));
    AnalyticsEvents::Send("episode_failed", {{"episode_id", std::to_string(quest.TypeId())},
                                                      {"raw_data", std::to_string(quest.TypeId()) + "|" + std::to_string(score) + "|" +
                                                                       std::string(EnumName(reason))}});
}

void StyleInfoText::BindFields(TemplateBinder& b) {
    b.Field("styleType", styleType);
    b.Field("styleGrade", styleGrade);
}

// The style name is translated, while the grade is shown as its plain enum name.
void StyleInfoText::Initialize(StyleType type, StyleGrade grade) {
    if (styleType) styleType->SetText(StyleName(type));
    if (styleGrade) styleGrade->SetText(std::string(EnumName(grade)));
}

}  // namespace pelloria
