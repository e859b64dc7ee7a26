#include "editor/CharacterEditor.h"

#include <algorithm>

#include "app/AssetLoader.h"
#include "app/MainCharacter.h"
#include "app/MessageBox.h"
#include "app/MissionReports.h"
#include "app/UIButton.h"
#include "character/Actor.h"
#include "character/Character.h"
#include "character/RenderTextureCamera.h"
#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "data/StoryQuestData.h"
#include "editor/CharacterSelector.h"
#include "editor/EditorRequests.h"
#include "editor/PartsItemSelector.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/render/RenderTarget.h"
#include "platform/runtime/Application.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Element.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace pelloria {

namespace {
constexpr const char* kFigureWorld = "popupWorld";
constexpr const char* kFigureName = "editorCharacter";
constexpr int kStyleLineCount = 5;

const Sprite* BackgroundSprite(const std::string& name) {
    AssetLoader* loader = AssetLoader::Instance();
    return loader ? loader->GetBackgroundImageSprite(name) : nullptr;
}
}  // namespace

void CharacterEditor::BindFields(TemplateBinder& b) {
    b.Optional("questScore", questScore);
    b.Optional("styleInfo", styleInfo);
    b.Optional("backgroundImage", backgroundImage);
    b.Field("characterImage", characterImage);
    b.Optional("scoreGauge", scoreGauge);
    b.Field("closeButton", closeButton);
    b.Optional("hintButton", hintButton);
    b.Field("saveButton", saveButton);
    b.Optional("questConfirmButton", questConfirmButton);
    b.Field("itemSelector", itemSelector);
}

void CharacterEditor::InitializeSelf() {
    if (closeButton) closeButton->onPointerClick = [this] { OnClickedCloseButton(); };
    if (hintButton) hintButton->onPointerClick = [this] { OnClickedHintButton(); };
    if (saveButton) saveButton->onPointerClick = [this] { OnClickedSaveButton(); };
    if (questConfirmButton) questConfirmButton->onPointerClick = [this] { OnClickedQuestConfirmButton(); };
    // The figure lives in the world the popup camera draws into the editor's picture.
    // The popup's own scene: popups are set up before their scene is the one shown.
    Scene* own = GetElement().GetScene();
    Scene& scene = own ? *own : SceneManager::Instance().ActiveScene();
    Element* world = nullptr;
    for (const auto& root : scene.Roots()) {
        world = root->Name() == kFigureWorld ? root.get() : root->FindDescendant(kFigureWorld);
        if (world) break;
    }
    if (!world) world = &scene.CreateRoot(kFigureWorld);
    figure = world->FindDescendant(kFigureName);
    if (!figure) {
        figure = &world->CreateChild(kFigureName);
        figure->usesRect = false;
    }
    figure->SetActive(false);
    character = MainCharacter::Mount(*figure);
    if (!character) Log::Error("CharacterEditor: no figure to dress; the editor shows nothing");
    originalPosition = figure->localPosition;
    originalScale = figure->localScale;
    if (styleInfo) {
        std::vector<Text*> lines;
        styleInfo->FindAllInChildren<Text>(lines);
        styleInfoTexts = std::move(lines);
    }
}

void CharacterEditor::Open(int slot, std::shared_ptr<const SaveData::Character> saveData, int episode) {
    Open();
    episodeId = episode;
    slotId = slot;
    if (!character) return;
    if (saveData) {
        character->Load(*saveData);
    } else {
        character->Reset(0, false);
    }
    character->PlayIdleAnimation(0);
    if (itemSelector) itemSelector->Initialize(character, IsQuestMode());
    if (IsQuestMode()) {
        if (backgroundImage) backgroundImage->SetSprite(BackgroundSprite("bg_002_c05"));
        if (hintButton) hintButton->GetElement().SetActive(true);
        if (questScore) questScore->SetActive(true);
        if (questConfirmButton) questConfirmButton->GetElement().SetActive(true);
        if (scoreGauge) scoreGauge->SetValueWithoutNotify(0.0f);
        DressAsQuestHeroine();
        if (saveButton) saveButton->GetElement().SetActive(false);
        EditorRequests::RequestQuestStart(episodeId);
    } else {
        if (backgroundImage) backgroundImage->SetSprite(BackgroundSprite("bg_costume"));
        if (hintButton) hintButton->GetElement().SetActive(false);
        if (questScore) questScore->SetActive(false);
        if (questConfirmButton) questConfirmButton->GetElement().SetActive(false);
        if (saveButton) saveButton->GetElement().SetActive(character->IsDirty());
    }
    Refresh();
}

void CharacterEditor::DressAsQuestHeroine() {
    if (!figure) return;
    Actor& actor = figure->AddComponent<Actor>();
    actor.actorType = NpcType::Player;
    actor.Initialize(0.2f, true);
    actor.SetFacial(1);
    figure->RemoveComponent(&actor);
}

void CharacterEditor::OnOpened() {
    if (figure) figure->SetActive(true);
    RenderTextureCamera* camera = RenderTextureCamera::Instance();
    if (camera && characterImage) {
        RenderTarget* target = camera->CreateTexture(characterImage->GetElement().Size());
        characterImage->texture = target ? target->ColorTexture() : nullptr;
    }
    FitLayout();
}

float CharacterEditor::LayoutScale(glm::vec2 reference, glm::vec2 screen) {
    if (reference.y <= 0 || screen.y <= 0 || screen.x <= 0) return 1.0f;
    const float s = (reference.x / reference.y) / (screen.x / screen.y);
    // Never smaller than laid out: a wide screen has room to spare at the sides.
    return std::max(1.0f, s);
}

void CharacterEditor::FitLayout() {
    glm::vec2 reference{1920, 1080};
    if (Canvas* canvas = GetElement().FindInParents<Canvas>()) reference = canvas->referenceResolution;
    const glm::vec2 screen = Application::Instance().ScreenSize();
    const float s = LayoutScale(reference, screen);
    if (characterImage) characterImage->GetElement().localScale = {s, s, s};
    if (figure) {
        figure->localPosition = s * originalPosition;
        figure->localScale = s * originalScale;
    }
}

void CharacterEditor::Update(float) {
    if (IsQuestMode() || !saveButton || !character) return;
    const bool dirty = character->IsDirty();
    if (saveButton->GetElement().ActiveSelf() != dirty) saveButton->GetElement().SetActive(dirty);
}

std::optional<int> CharacterEditor::GetScoreByGrade(StyleGrade gradeType) {
    switch (gradeType) {
    case StyleGrade::B: return 500;
    case StyleGrade::A: return 1000;
    case StyleGrade::S: return 3000;
    case StyleGrade::SS: return 6000;
    }
    return std::nullopt;
}

int CharacterEditor::GetScore(StyleType requireStyle, const PartsData& partsData) {
    if (requireStyle == StyleType::None) return 0;
    for (int n = 0; n < PartsData::kStyleCount; ++n) {
        if (partsData.StyleTypeAt(n) != requireStyle) continue;
        const StyleGrade grade = partsData.StyleGradeAt(n);
        const std::optional<int> score = GetScoreByGrade(grade);
        if (!score) {
            // The table loader only lets known grades through; a stray one scores nothing.
            Log::WarningOnce("CharacterEditor: style grade " + std::to_string(static_cast<int>(grade)) + " of part " +
                           std::to_string(partsData.TypeId()) + " is not supported");
            return 0;
        }
        return *score;
    }
    return 0;
}

QuestResultAndReason CharacterEditor::QuestResult(int score, ColorPropertyType requireColor, bool fulfilled) {
    if (requireColor != ColorPropertyType::None && !fulfilled) return QuestResultAndReason::FailNotRequireColor;
    return score > 0 ? QuestResultAndReason::Success : QuestResultAndReason::FailNoScore;
}

void CharacterEditor::Refresh() {
    if (!IsQuestMode() || !character) {
        if (styleInfo) styleInfo->SetActive(false);
        return;
    }
    const StoryQuestData* q = StoryQuestData::Find(episodeId);
    currentScore = 0;
    isFulfillColor = false;
    if (!q) {
        if (styleInfo) styleInfo->SetActive(false);
        return;
    }
    for (int id : character->EquippedParts()) {
        const PartsData* p = PartsData::Find(id);
        if (!p) continue;
        currentScore += GetScore(q->RequireStyle1(), *p) + GetScore(q->RequireStyle2(), *p) + GetScore(q->RequireStyle3(), *p);
        if (q->RequireColor() != ColorPropertyType::None && q->RequireColor() == p->ColorProperty()) {
            currentScore += QuestRequireColorScore;
            isFulfillColor = true;
        }
    }
    if (q->RequireColor() != ColorPropertyType::None) {
        for (int colorId : character->EquippedColors()) {
            const ColorVariationData* v = ColorVariationData::Find(colorId);
            if (v && v->ColorProperty() == q->RequireColor()) {
                currentScore += QuestRequireColorScore;
                isFulfillColor = true;
            }
        }
    }
    if (scoreGauge && q->ScoreLevel2() > 0)
        scoreGauge->SetValueWithoutNotify(static_cast<float>(currentScore) / static_cast<float>(q->ScoreLevel2()));
    RefreshStyleInfo();
}

void CharacterEditor::RefreshStyleInfo() {
    if (!styleInfo) return;
    const PartsData* p = nullptr;
    if (IsQuestMode() && character && itemSelector) p = PartsData::Find(character->GetPartsId(itemSelector->SelectedSubCategory()));
    if (!p || p->StyleType1() == StyleType::None) {
        styleInfo->SetActive(false);
        return;
    }
    styleInfo->SetActive(true);
    const int count = std::min<int>(kStyleLineCount, static_cast<int>(styleInfoTexts.size()));
    for (int n = 0; n < count; ++n) {
        Text* line = styleInfoTexts[static_cast<std::size_t>(n)];
        const StyleType type = p->StyleTypeAt(n);
        line->GetElement().SetActive(type != StyleType::None);
        if (type == StyleType::None) continue;
        line->SetText(Tr("Style/" + std::string(EnumName(type))) + "  " + std::string(EnumName(p->StyleGradeAt(n))));
    }
}

void CharacterEditor::OnClickedCloseButton() {
    if (IsQuestMode() || !character || !character->IsDirty()) {
        Close();
        return;
    }
    MessageBoxYesNo* box = MessageBoxYesNo::Instance();
    if (!box) {
        Close();
        return;
    }
    box->Open(Tr("Common/ConfirmSave"), [this] {
        Save();
        Close();
    }, [this] { Close(); });
}

void CharacterEditor::OnClickedHintButton() { EditorRequests::RequestQuestStart(episodeId); }

void CharacterEditor::OnClickedSaveButton() {
    if (character && character->IsDirty()) Save();
}

void CharacterEditor::Save() {
    if (!character) return;
    RenderTextureCamera* camera = RenderTextureCamera::Instance();
    RenderTarget* target = camera ? camera->Texture() : nullptr;
    if (!target) {
        Log::Error("CharacterEditor: no picture of the character to thumbnail; the slot is saved with an empty one");
        character->Save(slotId, Image());
    } else {
        character->Save(slotId, *target->ColorTexture());
    }
    MissionReports::ReportProgress(MissionKind::SaveCharacter, 1);
}

void CharacterEditor::OnClickedQuestConfirmButton() {
    Close();
    const StoryQuestData* q = StoryQuestData::Find(episodeId);
    const QuestResultAndReason result =
        QuestResult(currentScore, q ? q->RequireColor() : ColorPropertyType::None, isFulfillColor);
    EditorRequests::RequestQuestResult(episodeId, currentScore, result, character ? character->GetSaveData() : SaveData::Character{});
}

void CharacterEditor::OnClosed() {
    if (characterImage) characterImage->texture.reset();
    if (RenderTextureCamera* camera = RenderTextureCamera::Instance()) camera->ReleaseTexture();
    if (figure) figure->SetActive(false);
    if (!IsQuestMode()) {
        if (CharacterSelector* selector = CharacterSelector::Instance()) selector->Refresh();
        EditorRequests::RequestStudioRefresh();
        EditorRequests::RequestSpinWheelOffer();
    }
    EditorRequests::RequestCloseColorVariations(false);
}

}  // namespace pelloria
