/*
 * Draws the episode map and leads from a tap to the StageStart popup. CloverWorld instantiates the
 * map at initialization, indexes its buttons by episode id, and shows or hides it together with
 * the popup, swapping places with MainScene. Buttons draw themselves from the save as newest,
 * graded or locked. Tapping an unlocked button that is not yet selected stores the choice, moves
 * the pawn and opens StageStart after a short pause. Refresh redraws an episode and its successor
 * when progress changes.
 */
#include "story/CloverWorld.h"

#include <nlohmann/json.hpp>

#include "app/MainScene.h"
#include "app/UIButton.h"
#include "data/StoryQuestData.h"
#include "platform/core/Log.h"
#include "platform/scene/Template.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "save/SaveData.h"
#include "story/StageStart.h"

namespace pelloria {

namespace {
constexpr float kReferenceWidth = 1920.0f;
}

void EpisodeButton::BindFields(TemplateBinder& b) {
    b.Optional("glow", glow);
    b.Optional("episodeNumber", episodeNumber);
}

void EpisodeButton::Configure(const nlohmann::json& props) {
    if (const auto it = props.find("episodeId"); it != props.end() && it->is_number_integer()) episodeId = it->get<int>();
}

void EpisodeButton::OnCreated() {
    image = GetElement().Find<UIImage>();
    // The layout's own alpha is the peak of the pulse, so it has to be read before Refresh sets
    // the image to 0.
    if (glow) glowAlpha = glow->Alpha();
    if (auto* button = GetElement().Find<UIButton>()) button->onPointerClick = [this] { OnClicked(); };
}

void EpisodeButton::OnDestroy() {
    // The pulse loops without end, so it has to be stopped explicitly.
    if (glowTween) glowTween->Kill();
}

// Open means the newest episode or one with a grade. Without a save the answer is locked, so a tap
// does nothing.
bool EpisodeButton::IsLocked() const {
    const SaveData* save = SaveData::Instance();
    if (!save) return true;
    return episodeId != save->LastEpisodeId() && save->GetEpisodeClearGrade(episodeId) == EpisodeClearGrade::None;
}

void EpisodeButton::Refresh() {
    const SaveData* save = SaveData::Instance();
    if (!save) return;
    if (episodeId == save->LastEpisodeId()) {
        if (image) image->SetSprite(SpriteLibrary::Find("UISprites", "btn_stage"));
        if (glow) {
            glow->GetElement().SetActive(true);
            // Refresh can run many times while the episode stays the newest; a pulse already
            // running is kept instead of jumping back to alpha 0.
            if (!glowTween || !glowTween->IsActive()) {
                UIImage* g = glow;
                g->SetAlpha(0);
                // Half a second up from 0 to glowAlpha and half a second back, so one full pulse
                // lasts a second. The lambdas hold the image itself, not the button, and the tween
                // is linked to that image's life token.
                glowTween = Tween::To<float>([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, glowAlpha, 0.5f);
                glowTween->SetLoops(-1, LoopType::Yoyo).SetLink(g->LifeToken());
            }
        }
    } else {
        const EpisodeClearGrade grade = save->GetEpisodeClearGrade(episodeId);
        const char* sprite = grade == EpisodeClearGrade::Gold     ? "btn_gold"
                             : grade == EpisodeClearGrade::Silver ? "btn_silver"
                             : grade == EpisodeClearGrade::Bronze ? "btn_bronze"
                                                                  : "btn_stage_locked";
        if (image) image->SetSprite(SpriteLibrary::Find("UISprites", sprite));
        if (glowTween) glowTween->Kill();
        // Dropping the killed tween lets a later Refresh build a new one if this episode is the
        // newest again.
        glowTween.reset();
        if (glow) glow->GetElement().SetActive(false);
    }
    if (Element* lock = GetElement().FindPath("lock")) lock->SetActive(IsLocked());
    if (const StoryQuestData* quest = StoryQuestData::Find(episodeId); quest && episodeNumber)
        episodeNumber->SetText(std::to_string(quest->Chapter()) + "-" + std::to_string(quest->Episode()));
}

void EpisodeButton::OnClicked() {
    SaveData* save = SaveData::Instance();
    if (!save || IsLocked()) return;
    // Tapping the episode that already carries the pawn opens StageStart at once; another one
    // first goes through the selection and the pause below.
    if (save->LastSelectedEpisodeId() == episodeId) {
        if (StageStart* start = StageStart::Instance()) start->Open(episodeId);
        return;
    }
    save->SelectEpisode(episodeId);
    if (CloverWorld* world = CloverWorld::Instance()) world->OnSelectedEpisode(this);
    Sequences().Start(SelectThenOpen());
}

// Leaves 0.2 seconds in which the pawn is seen on its new place. StageStart is looked up only
// after the wait, and episodeId is read from the button then too.
StepSequence EpisodeButton::SelectThenOpen() {
    co_await Seconds(0.2f);
    if (StageStart* start = StageStart::Instance()) start->Open(episodeId);
}

void CloverWorld::BindFields(TemplateBinder& b) {
    b.Field("mapRoot", mapRoot);
    b.Field("backButton", backButton);
}

void CloverWorld::InitializeSelf() {
    if (backButton) backButton->onPointerClick = [this] { OnClickedBackButton(); };
    if (!mapRoot) return;
    maps = Templates::Instance().Instantiate("CloverWorldMaps", mapRoot);
    if (!maps) return;
    if (auto* scroll = maps->FindInChildren<ScrollRect>(true)) content = scroll->content;
    if (content) characterPawn = content->FindPath("CharacterPawn");
    std::vector<EpisodeButton*> buttons;
    maps->FindAllInChildren<EpisodeButton>(buttons, true);
    for (EpisodeButton* button : buttons) {
        // emplace keeps the first button of a duplicated id; the second is left out of the index,
        // so ButtonOf does not find it.
        if (!episodeButtons.emplace(button->episodeId, button).second)
            Log::Warning("CloverWorld: two buttons stand for episode " + std::to_string(button->episodeId));
    }
    // Buttons need their final places now, because OnOpened puts the pawn at a button's world
    // position.
    if (content)
        if (auto* layout = content->FindInChildren<LayoutGroup>(true)) layout->Arrange();
    maps->SetActive(false);
}

EpisodeButton* CloverWorld::ButtonOf(int episodeId) const {
    const auto it = episodeButtons.find(episodeId);
    return it == episodeButtons.end() ? nullptr : it->second;
}

void CloverWorld::OnOpened() {
    if (maps) maps->SetActive(true);
    // The pawn moves before the scroll offset is worked out below, since that offset is taken from
    // the pawn's place.
    if (SaveData* save = SaveData::Instance())
        if (EpisodeButton* button = ButtonOf(save->LastSelectedEpisodeId())) OnSelectedEpisode(button);
    for (auto& [id, button] : episodeButtons) button->Refresh();
    // Brings the pawn to the middle of the reference width: with the pawn at x 1500 the content
    // goes to 960 - 1500 = -540.
    if (content && characterPawn) content->anchoredPosition = {kReferenceWidth * 0.5f - characterPawn->PositionInParent().x, 0};
    if (MainScene* scene = MainScene::Instance()) scene->Close();
}

void CloverWorld::OnSelectedEpisode(EpisodeButton* episodeButton) {
    if (!characterPawn || !episodeButton) return;
    characterPawn->SetWorldPosition(episodeButton->GetElement().WorldPosition());
}

void CloverWorld::OnClickedBackButton() {
    Close();
    if (maps) maps->SetActive(false);
    if (MainScene* scene = MainScene::Instance()) scene->Open();
}

void CloverWorld::Refresh(int episodeId) {
    if (EpisodeButton* button = ButtonOf(episodeId)) button->Refresh();
    const StoryQuestData* quest = StoryQuestData::Find(episodeId);
    // A quest that names itself as next has no further button to redraw.
    if (quest && quest->NextId() != episodeId)
        if (EpisodeButton* next = ButtonOf(quest->NextId())) next->Refresh();
}

}  // namespace pelloria
