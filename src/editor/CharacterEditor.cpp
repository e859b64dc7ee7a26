/*
 * Runs the dressing screen: one figure is worn, recoloured, scored and saved through a shared
 * Character. Open chooses the mode by the episode number, where 0 edits a slot and anything else
 * scores a quest outfit. Changes made here by undo, redo, random looks and look codes all pass
 * through ApplyLook, which alters the figure and then calls Refresh to recompute the quest score,
 * goal line and hint. RecordLook has to run before a change, since it stores the figure as it
 * stands. The camera's picture exists between OnOpened and OnClosed, and Save takes its thumbnail
 * from it.
 */
#include "editor/CharacterEditor.h"

#include <algorithm>
#include <map>

#include "app/AssetLoader.h"
#include "app/MainCharacter.h"
#include "app/MessageBox.h"
#include "app/MissionReports.h"
#include "app/UIButton.h"
#include "character/Actor.h"
#include "character/Character.h"
#include "character/ColorVariationManager.h"
#include "character/RenderTextureCamera.h"
#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "data/StoryQuestData.h"
#include "editor/CharacterSelector.h"
#include "editor/ColorVariationSelector.h"
#include "editor/EditorRequests.h"
#include "editor/LookCode.h"
#include "editor/LookCodePopup.h"
#include "editor/PartsItemSelector.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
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
// An upper limit only: RefreshStyleInfo uses fewer lines when the layout holds fewer texts.
constexpr int kStyleLineCount = 5;

// Gives null when there is no loader; Open hands the result to SetSprite as it is.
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
    b.Optional("questGoal", questGoal);
    b.Optional("questHint", questHint);
    b.Optional("questHintIcon", questHintIcon);
    b.Field("closeButton", closeButton);
    b.Optional("hintButton", hintButton);
    b.Field("saveButton", saveButton);
    b.Optional("questConfirmButton", questConfirmButton);
    b.Field("itemSelector", itemSelector);
    b.Optional("colorSelector", colorSelector);
    b.Optional("undoButton", undoButton);
    b.Optional("redoButton", redoButton);
    b.Optional("randomButton", randomButton);
    b.Optional("lockButton", lockButton);
    b.Optional("lookCodeButton", lookCodeButton);
}

// Wires the buttons, then finds or builds the figure that the whole editor works on. Missing
// buttons are skipped, so a layout may leave out the optional ones.
void CharacterEditor::InitializeSelf() {
    if (closeButton) closeButton->onPointerClick = [this] { OnClickedCloseButton(); };
    if (hintButton) hintButton->onPointerClick = [this] { OnClickedHintButton(); };
    if (saveButton) saveButton->onPointerClick = [this] { OnClickedSaveButton(); };
    if (questConfirmButton) questConfirmButton->onPointerClick = [this] { OnClickedQuestConfirmButton(); };
    if (undoButton) undoButton->onPointerClick = [this] { Undo(); };
    if (redoButton) redoButton->onPointerClick = [this] { Redo(); };
    if (randomButton) randomButton->onPointerClick = [this] { Randomize(); };
    if (lookCodeButton) lookCodeButton->onPointerClick = [] {
        if (LookCodePopup* popup = LookCodePopup::Instance()) popup->Open();
    };
    if (lockButton) lockButton->onPointerClick = [this] {
        if (itemSelector) ToggleLock(itemSelector->SelectedSubCategory());
    };
    // The figure lives in the world the popup camera draws into the editor's picture.
    // The popup's own scene: popups are set up before their scene is the one shown.
    Scene* own = GetElement().GetScene();
    // The active scene is only a fallback for a popup whose element belongs to no scene.
    Scene& scene = own ? *own : SceneManager::Instance().ActiveScene();
    Element* world = nullptr;
    for (const auto& root : scene.Roots()) {
        // The root itself is tested as well as its descendants, and the first match ends the
        // search.
        world = root->Name() == kFigureWorld ? root.get() : root->FindDescendant(kFigureWorld);
        if (world) break;
    }
    // A layout without the world or the figure gets both created here, so the figure pointer is
    // set from this point on.
    if (!world) world = &scene.CreateRoot(kFigureWorld);
    figure = world->FindDescendant(kFigureName);
    if (!figure) {
        figure = &world->CreateChild(kFigureName);
        figure->usesRect = false;
    }
    // Hidden until OnOpened shows it; OnClosed hides it again.
    figure->SetActive(false);
    character = MainCharacter::Mount(*figure);
    if (!character) Log::Error("CharacterEditor: no figure to dress; the editor shows nothing");
    // The unscaled position and scale are kept because FitLayout multiplies from them each time it
    // runs.
    originalPosition = figure->localPosition;
    originalScale = figure->localScale;
    if (styleInfo) {
        std::vector<Text*> lines;
        styleInfo->FindAllInChildren<Text>(lines);
        styleInfoTexts = std::move(lines);
    }
}

// Opens the editor on a slot or, with a nonzero episode, on a quest. A null saveData starts from a
// reset figure instead of a loaded one. The episode has to be stored before the item selector is
// initialized and before Refresh, as both depend on IsQuestMode.
void CharacterEditor::Open(int slot, std::shared_ptr<const SaveData::Character> saveData, int episode) {
    Open();
    if (colorSelector) colorSelector->Initialize();
    episodeId = episode;
    slotId = slot;
    // Undo steps and locks last for one session, so nothing from the previously edited figure can
    // be brought back.
    history.Clear();
    lockedSubTypes.clear();
    RefreshHistoryButtons();
    // A quest dresses the story's heroine: her face and hair are not the player's to change.
    if (randomButton) randomButton->GetElement().SetActive(episode == 0);
    if (lookCodeButton) lookCodeButton->GetElement().SetActive(episode == 0);
    // Without a figure the popup still opens, but no items are listed and no score is worked out.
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
        // Stays hidden for the whole quest, because Update leaves the button alone in quest mode.
        if (saveButton) saveButton->GetElement().SetActive(false);
        EditorRequests::RequestQuestStart(episodeId);
    } else {
        if (backgroundImage) backgroundImage->SetSprite(BackgroundSprite("bg_costume"));
        if (hintButton) hintButton->GetElement().SetActive(false);
        if (questScore) questScore->SetActive(false);
        if (questConfirmButton) questConfirmButton->GetElement().SetActive(false);
        // Only the starting state; Update keeps the button in step with unsaved changes
        // afterwards.
        if (saveButton) saveButton->GetElement().SetActive(character->IsDirty());
    }
    Refresh();
}

// The Actor component is on the figure only for the length of this call: it is added, initialized
// as the player type, given its face and removed again.
void CharacterEditor::DressAsQuestHeroine() {
    if (!figure) return;
    Actor& actor = figure->AddComponent<Actor>();
    actor.actorType = NpcType::Player;
    actor.Initialize(0.2f, true);
    actor.SetFacial(1);
    figure->RemoveComponent(&actor);
}

// The render target is made at the size of the picture element and shown in it. If the camera
// yields no target the picture's texture is cleared, so nothing stale is displayed.
void CharacterEditor::OnOpened() {
    if (figure) figure->SetActive(true);
    RenderTextureCamera* camera = RenderTextureCamera::Instance();
    if (camera && characterImage) {
        RenderTarget* target = camera->CreateTexture(characterImage->GetElement().Size());
        characterImage->texture = target ? target->ColorTexture() : nullptr;
    }
    FitLayout();
}

// Compares the two aspect ratios. With a 1920x1080 reference, a 1440x1080 screen gives 1.778 /
// 1.333 = 1.33, while a 2400x1080 screen gives 0.8, which is raised to 1. Sizes that would divide
// by zero also give 1.
float CharacterEditor::LayoutScale(glm::vec2 reference, glm::vec2 screen) {
    if (reference.y <= 0 || screen.y <= 0 || screen.x <= 0) return 1.0f;
    const float s = (reference.x / reference.y) / (screen.x / screen.y);
    // Never smaller than laid out: a wide screen has room to spare at the sides.
    return std::max(1.0f, s);
}

void CharacterEditor::FitLayout() {
    // Used only when no Canvas is found among the parents.
    glm::vec2 reference{1920, 1080};
    if (Canvas* canvas = GetElement().FindInParents<Canvas>()) reference = canvas->referenceResolution;
    const glm::vec2 screen = Application::Instance().ScreenSize();
    const float s = LayoutScale(reference, screen);
    if (characterImage) characterImage->GetElement().localScale = {s, s, s};
    if (figure) {
        // Scaled from the stored originals, not from the current values, so that fitting again
        // does not multiply the scale on top of itself.
        figure->localPosition = s * originalPosition;
        figure->localScale = s * originalScale;
    }
}

// Polls the figure rather than being told of changes, so any edit that makes it dirty brings up
// the save button. SetActive is called only when the state really differs.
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
    // Reached only by a value outside the four cases, such as a number cast to the enumeration;
    // GetScore turns it into a warning and 0 points.
    return std::nullopt;
}

// Only the first matching slot counts: a part with the style at A in one slot and at S in a later
// one earns 1000, not 4000.
int CharacterEditor::GetScore(StyleType requireStyle, const PartsData& partsData) {
    // Has to come before the loop, since an unused slot also holds None and would otherwise match.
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

// Adds up style points and colour points over the parts of a look; unknown part ids add nothing.
// The part's own colour and its variation's colour are rewarded separately. A part with one
// required style at A and another at B, matching the colour both ways, earns 1000 + 500 + 3000 +
// 3000 = 7500.
int CharacterEditor::LookScore(const StoryQuestData& q, const QuestLook& look, bool* fulfillsColor) {
    int score = 0;
    bool fulfilled = false;
    const ColorPropertyType color = q.RequireColor();
    for (const auto& [id, colorId] : look) {
        const PartsData* p = PartsData::Find(id);
        if (!p) continue;
        score += GetScore(q.RequireStyle1(), *p) + GetScore(q.RequireStyle2(), *p) + GetScore(q.RequireStyle3(), *p);
        if (color == ColorPropertyType::None) continue;
        if (color == p->ColorProperty()) {
            score += QuestRequireColorScore;
            fulfilled = true;
        }
        const ColorVariationData* v = colorId ? ColorVariationData::Find(colorId) : nullptr;
        if (v && v->ColorProperty() == color) {
            score += QuestRequireColorScore;
            fulfilled = true;
        }
    }
    // Written on every call that passes a pointer, so the caller's old value never survives.
    if (fulfillsColor) *fulfillsColor = fulfilled;
    return score;
}

// Parts missing from the table stay in the list with colour 0, which keeps one entry for each
// equipped id.
CharacterEditor::QuestLook CharacterEditor::WornLook() const {
    QuestLook look;
    if (!character) return look;
    for (int id : character->EquippedParts()) {
        const PartsData* p = PartsData::Find(id);
        look.emplace_back(id, p ? character->GetColorId(p->PartsSubType()) : 0);
    }
    return look;
}

// Tries each wearable part in turn: it copies the worn look without that part's sub-category, adds
// the part and compares the two scores. If the outfit scores 4000 and swapping a 500-point part
// for a 3000-point one gives 6500, the gain is 2500. The figure itself is not touched.
CharacterEditor::QuestHint CharacterEditor::BestOwnedPart() const {
    QuestHint best;
    const StoryQuestData* q = StoryQuestData::Find(episodeId);
    if (!q || !character || !itemSelector) return best;
    // The quest keeps the heroine's face and hair.
    static const std::set<PartsSubType> kept = {PartsSubType::Eye, PartsSubType::Brow, PartsSubType::Mouth, PartsSubType::Deco, PartsSubType::Mustache,
                                                PartsSubType::HairFront, PartsSubType::HairBack, PartsSubType::Skin};
    const QuestLook look = WornLook();
    std::vector<PartsSubType> subs;
    for (const auto& [id, colorId] : look) {
        const PartsData* worn = PartsData::Find(id);
        // Kept at the same index as look. An unknown part gets -1, which equals no real
        // sub-category, so its entry stays in every trial look.
        subs.push_back(worn ? worn->PartsSubType() : static_cast<PartsSubType>(-1));
    }
    const int now = LookScore(*q, look);
    for (const PartsData& p : PartsData::All()) {
        const PartsSubType sub = p.PartsSubType();
        if (kept.count(sub) || !itemSelector->IsWearable(p, sub)) continue;
        QuestLook tried;
        for (std::size_t i = 0; i < look.size(); ++i)
            if (subs[i] != sub) tried.push_back(look[i]);
        const auto* variations = ColorVariationManager::Instance().GetData(p.TypeId());
        // The first variation in the list stands for the base colouring; 0 is used when the part
        // has none.
        tried.emplace_back(p.TypeId(), variations && !variations->empty() ? variations->front()->Key() : 0);
        const int gain = LookScore(*q, tried) - now;
        // Strictly greater, starting from 0: a part that gains nothing is not suggested, and among
        // equal gains the first in the table wins.
        if (gain > best.gain) best = {p.TypeId(), gain};
    }
    return best;
}

// Each token is set before the text that may use it is fetched. With levels 3000 and 6000, a score
// of 4000 gives the silver text with 2000 to gold, and a score of 1000 gives 5000 to gold and 2000
// to silver.
std::string CharacterEditor::QuestGoalText(int score, int scoreLevel1, int scoreLevel2) {
    Localization& loc = Localization::Instance();
    loc.SetToken("Score", std::to_string(score));
    if (score >= scoreLevel2) return Tr("CharacterEditor/QuestGold");
    loc.SetToken("ToGold", std::to_string(scoreLevel2 - score));
    if (score >= scoreLevel1) return Tr("CharacterEditor/QuestSilver");
    loc.SetToken("ToSilver", std::to_string(scoreLevel1 - score));
    return Tr("CharacterEditor/QuestToGo");
}

// The colour is checked first, so an outfit without the required colour fails for that reason
// whatever its score, even 0.
QuestResultAndReason CharacterEditor::QuestResult(int score, ColorPropertyType requireColor, bool fulfilled) {
    if (requireColor != ColorPropertyType::None && !fulfilled) return QuestResultAndReason::FailNotRequireColor;
    return score > 0 ? QuestResultAndReason::Success : QuestResultAndReason::FailNoScore;
}

// Call after any change of the outfit in a quest; the confirm button reports the score and colour
// flag stored here. In normal mode it only hides the style panel.
void CharacterEditor::Refresh() {
    if (!IsQuestMode() || !character) {
        if (styleInfo) styleInfo->SetActive(false);
        return;
    }
    const StoryQuestData* q = StoryQuestData::Find(episodeId);
    // Cleared before the quest is checked, so an unknown episode leaves a score of 0 instead of an
    // earlier one.
    currentScore = 0;
    isFulfillColor = false;
    if (!q) {
        if (styleInfo) styleInfo->SetActive(false);
        return;
    }
    currentScore = LookScore(*q, WornLook(), &isFulfillColor);
    // The check on the gold level avoids a division by zero. A score of 4500 with gold at 6000
    // sets the gauge to 0.75.
    if (scoreGauge && q->ScoreLevel2() > 0)
        scoreGauge->SetValueWithoutNotify(static_cast<float>(currentScore) / static_cast<float>(q->ScoreLevel2()));
    if (questGoal) questGoal->SetText(QuestGoalText(currentScore, q->ScoreLevel1(), q->ScoreLevel2()));
    if (questHint) {
        const QuestHint hint = BestOwnedPart();
        Localization::Instance().SetToken("Gain", std::to_string(hint.gain));
        questHint->SetText(Tr(hint.partId ? "CharacterEditor/QuestHint" : "CharacterEditor/QuestNoHint"));
        if (questHintIcon) {
            const PartsData* part = PartsData::Find(hint.partId);
            AssetLoader* loader = AssetLoader::HasInstance() ? AssetLoader::Instance() : nullptr;
            const Sprite* icon = part && loader ? loader->GetCharacterIconSprite(part->IconPath()) : nullptr;
            // Shown only when a sprite was found, so the icon of an earlier suggestion does not
            // linger.
            questHintIcon->GetElement().SetActive(icon != nullptr);
            if (icon) questHintIcon->SetSprite(icon);
        }
    }
    RefreshStyleInfo();
}

// Describes the part worn in the sub-category now selected, and hides the panel when there is none
// or its first style is empty.
void CharacterEditor::RefreshStyleInfo() {
    if (!styleInfo) return;
    const PartsData* p = nullptr;
    if (IsQuestMode() && character && itemSelector) p = PartsData::Find(character->GetPartsId(itemSelector->SelectedSubCategory()));
    if (!p || p->StyleType1() == StyleType::None) {
        styleInfo->SetActive(false);
        return;
    }
    styleInfo->SetActive(true);
    // Each style the quest asks for shows what this part brings to it (its first line of that
    // style scores, as in the gauge); a free line shows the required colour's points.
    const StoryQuestData* q = StoryQuestData::Find(episodeId);
    // Remembers the styles already credited. A second line of the same style shows its grade
    // without points, matching GetScore, which counts only the first.
    std::set<StyleType> counted;
    const int count = std::min<int>(kStyleLineCount, static_cast<int>(styleInfoTexts.size()));
    int used = 0;
    for (int n = 0; n < count; ++n) {
        Text* line = styleInfoTexts[static_cast<std::size_t>(n)];
        const StyleType type = p->StyleTypeAt(n);
        line->GetElement().SetActive(type != StyleType::None);
        if (type == StyleType::None) continue;
        // Ends up as the index just past the last style line, where the colour line can go without
        // overwriting a style.
        used = n + 1;
        std::string text = Tr("Style/" + std::string(EnumName(type))) + "  " + std::string(EnumName(p->StyleGradeAt(n)));
        const bool required = q && (type == q->RequireStyle1() || type == q->RequireStyle2() || type == q->RequireStyle3());
        if (required && counted.insert(type).second) text += "  +" + std::to_string(GetScore(type, *p));
        line->SetText(text);
    }
    if (q && q->RequireColor() != ColorPropertyType::None && used < count) {
        // The difference between the two scores cancels the style points and the part's own colour
        // bonus, leaving the variation's bonus; the own bonus is then added back. When both match,
        // that is 3000 + 3000 = 6000.
        const int colour = LookScore(*q, {{p->TypeId(), character->GetColorId(p->PartsSubType())}}) -
                           LookScore(*q, {{p->TypeId(), 0}}) + (p->ColorProperty() == q->RequireColor() ? QuestRequireColorScore : 0);
        if (colour > 0) {
            Text* line = styleInfoTexts[static_cast<std::size_t>(used)];
            line->GetElement().SetActive(true);
            line->SetText(Tr("ColorType/" + std::string(EnumName(q->RequireColor()))) + "  +" + std::to_string(colour));
        }
    }
}

void CharacterEditor::RecordLook() {
    if (!character) return;
    history.Record(character->GetSaveData());
    RefreshHistoryButtons();
}

// Buttons with nothing to undo or redo are hidden, not greyed out, so this has to follow every
// change of the history.
void CharacterEditor::RefreshHistoryButtons() {
    if (undoButton) undoButton->GetElement().SetActive(history.CanUndo());
    if (redoButton) redoButton->GetElement().SetActive(history.CanRedo());
}

// Sorts the record into one part per sub-category plus a list of decorations, then changes only
// what differs from the figure. It records no history itself: Randomize and ApplyLookCode do so
// beforehand, while Undo and Redo must not add a new step.
void CharacterEditor::ApplyLook(const SaveData::Character& look) {
    if (!character) return;
    std::map<PartsSubType, std::pair<int, int>> wear;
    std::vector<std::pair<int, int>> decorations;
    for (std::size_t i = 0; i < look.partIds.size(); ++i) {
        const PartsData* p = PartsData::Find(look.partIds[i]);
        if (!p) continue;
        int color = 0;
        // A colour is matched by the part its variation belongs to, not by its position, so the
        // colour list need not line up with the part list. Without a match the colour stays 0.
        for (int c : look.colorIds) {
            const ColorVariationData* v = ColorVariationData::Find(c);
            if (v && v->PartTypeId() == p->TypeId()) color = c;
        }
        if (p->PartsSubType() == PartsSubType::Deco) {
            decorations.emplace_back(p->TypeId(), color);
        } else {
            // If the record names two parts of one sub-category, the later one replaces the
            // earlier.
            wear[p->PartsSubType()] = {p->TypeId(), color};
        }
    }
    for (int v = 0; v < kPartsSubTypeCount; ++v) {
        const auto sub = static_cast<PartsSubType>(v);
        if (sub == PartsSubType::Deco) continue;
        const auto it = wear.find(sub);
        if (it == wear.end()) {
            // A sub-category the record does not mention is emptied, but only if something is worn
            // there.
            if (character->GetPartsId(sub) != 0) character->ResetParts(v);
        } else if (character->GetPartsId(sub) != it->second.first || character->GetColorId(sub) != it->second.second) {
            character->SetParts(it->second.first, it->second.second, false);
        }
    }
    // Decorations are not held one per sub-category like the rest, so they are all taken off and
    // put on again instead of being compared.
    character->ResetAllFaceDeco();
    for (auto [id, color] : decorations) character->SetParts(id, color, false);
    character->SetSkinColor(look.skinColor, false);
    character->SetHairColor(look.hairColorA, look.hairColorB);
    character->SetBrowColor(look.browColor);
    character->SetMustacheColor(look.mustacheColor);
    if (itemSelector) itemSelector->RefreshListing();
    Refresh();
}

// An empty result from the history leaves the figure as it is; the buttons are refreshed either
// way.
void CharacterEditor::Undo() {
    if (!character) return;
    if (auto look = history.Undo(character->GetSaveData())) ApplyLook(*look);
    RefreshHistoryButtons();
}

void CharacterEditor::Redo() {
    if (!character) return;
    if (auto look = history.Redo(character->GetSaveData())) ApplyLook(*look);
    RefreshHistoryButtons();
}

void CharacterEditor::ToggleLock(PartsSubType subType) {
    // erase returns how many entries it removed, so 0 means the sub-category was unlocked and is
    // now locked.
    if (!lockedSubTypes.erase(subType)) lockedSubTypes.insert(subType);
    if (itemSelector) itemSelector->RefreshLocks();
}

// Builds a complete new record from the parts to keep and the random picks, then puts it on in one
// go. As ApplyLook empties whatever the record leaves out, everything to be kept must be copied
// into it.
void CharacterEditor::Randomize() {
    if (!character || !itemSelector) return;
    // Sub-categories a figure always shows something in; the rest may also come out bare.
    static const std::set<PartsSubType> always = {PartsSubType::Eye, PartsSubType::Brow, PartsSubType::Mouth,
                                                  PartsSubType::HairFront, PartsSubType::HairBack, PartsSubType::Shoe};
    SaveData::Character look = character->GetSaveData();
    std::map<PartsSubType, std::pair<int, int>> wear;
    std::vector<int> kept;
    for (std::size_t i = 0; i < look.partIds.size(); ++i) {
        const PartsData* p = PartsData::Find(look.partIds[i]);
        if (!p) continue;
        if (p->PartsSubType() == PartsSubType::Deco || IsLocked(p->PartsSubType()) || p->PartsSubType() == PartsSubType::Skin)
            kept.push_back(p->TypeId());
    }
    // Draws one wearable part and one of its colours for a sub-category. Where bare is allowed,
    // the range gets one extra value: with 4 candidates the draw runs from 0 to 4, and 4 means
    // bare. Returning without an entry in wear leaves the sub-category empty.
    auto pick = [&](PartsSubType sub, bool mayBeBare) {
        std::vector<const PartsData*> candidates;
        for (const PartsData& p : PartsData::All())
            if (itemSelector->IsWearable(p, sub)) candidates.push_back(&p);
        const int choices = static_cast<int>(candidates.size()) + (mayBeBare ? 1 : 0);
        if (choices == 0) return;
        const int n = Random::Range(0, choices);
        if (n >= static_cast<int>(candidates.size())) return;
        const PartsData* p = candidates[static_cast<std::size_t>(n)];
        const auto* variations = ColorVariationManager::Instance().GetData(p->TypeId());
        int color = 0;
        if (variations && !variations->empty())
            color = (*variations)[static_cast<std::size_t>(Random::Range(0, static_cast<int>(variations->size())))]->Key();
        wear[sub] = {p->TypeId(), color};
    };
    // One lock among these four turns off the choice between dress and separates; the unlocked
    // ones then go through the general pick below and may come out bare.
    const bool lockedOutfit = IsLocked(PartsSubType::Top) || IsLocked(PartsSubType::Onepiece) ||
                              IsLocked(PartsSubType::Skirt) || IsLocked(PartsSubType::Pants);
    // A dress or a top with a skirt or trousers, unless the player keeps part of the outfit.
    const bool dress = !lockedOutfit && Random::Range(0, 3) == 0;
    for (int v = 0; v < kPartsSubTypeCount; ++v) {
        const auto sub = static_cast<PartsSubType>(v);
        // These are already in kept, so a draw here would compete with the part being preserved.
        if (sub == PartsSubType::Deco || sub == PartsSubType::Skin || IsLocked(sub)) continue;
        if (!lockedOutfit) {
            if (sub == PartsSubType::Onepiece) {
                if (dress) pick(sub, false);
                continue;
            }
            if (sub == PartsSubType::Top) {
                if (!dress) pick(sub, false);
                continue;
            }
            if (sub == PartsSubType::Skirt || sub == PartsSubType::Pants) {
                if (!dress && (sub == PartsSubType::Skirt) == (Random::Range(0, 2) == 0)) pick(sub, false);
                continue;
            }
        }
        pick(sub, !always.count(sub));
    }
    // Starts as a copy so that the skin, hair, brow and mustache colours carry over; only parts
    // and variations are rebuilt.
    SaveData::Character next = look;
    next.partIds.clear();
    next.colorIds.clear();
    for (int id : kept) {
        next.partIds.push_back(id);
        // The colour is looked up at the part's old index, with a bounds check because the colour
        // list may be shorter than the part list.
        for (std::size_t i = 0; i < look.partIds.size(); ++i)
            if (look.partIds[i] == id && i < look.colorIds.size()) next.colorIds.push_back(look.colorIds[i]);
    }
    for (auto& [sub, part] : wear) {
        next.partIds.push_back(part.first);
        next.colorIds.push_back(part.second);
    }
    // Must precede ApplyLook, or the history would store the new look and undo could not return to
    // the old one.
    RecordLook();
    ApplyLook(next);
    character->PlayEquipAnimation();
}

std::string CharacterEditor::CurrentLookCode() const {
    return character ? LookCode::Encode(character->GetSaveData()) : std::string();
}

// Reads the whole code before touching the figure, so a failed read returns with neither the look
// nor the history changed. On success error is left as the caller passed it.
bool CharacterEditor::ApplyLookCode(const std::string& code, int& skipped, std::string& error) {
    skipped = 0;
    LookCode::Result read = LookCode::Decode(code);
    if (!read.look) {
        error = read.error;
        return false;
    }
    SaveData::Character look = *read.look;
    SaveData::Character wearable = look;
    wearable.partIds.clear();
    wearable.colorIds.clear();
    for (std::size_t i = 0; i < look.partIds.size(); ++i) {
        const PartsData* p = PartsData::Find(look.partIds[i]);
        // Without an item selector nothing can be checked, so every part counts as skipped.
        if (!p || !itemSelector || !itemSelector->IsWearable(*p, p->PartsSubType())) {
            ++skipped;
            continue;
        }
        wearable.partIds.push_back(look.partIds[i]);
        // Read at the part's own index, so a decoded look needs at least as many colours as parts.
        wearable.colorIds.push_back(look.colorIds[i]);
    }
    RecordLook();
    ApplyLook(wearable);
    return true;
}

// Asks about saving only in normal mode with unsaved changes. If no message box is available the
// popup closes without saving.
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
        // Save comes first because closing releases the camera's texture, which the thumbnail is
        // made from.
        Save();
        Close();
    }, [this] { Close(); });
}

// Sends the same request that Open sends when a quest begins.
void CharacterEditor::OnClickedHintButton() { EditorRequests::RequestQuestStart(episodeId); }

void CharacterEditor::OnClickedSaveButton() {
    if (character && character->IsDirty()) Save();
}

// Stores the figure in the current slot with the camera's picture as thumbnail. A missing picture
// does not stop the save, and the mission progress is reported in both cases.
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

// Closing first works because OnClosed leaves the episode, score and colour flag in place for the
// lines below. An unknown quest has a score of 0 and no required colour, so it is reported as
// FailNoScore.
void CharacterEditor::OnClickedQuestConfirmButton() {
    Close();
    const StoryQuestData* q = StoryQuestData::Find(episodeId);
    const QuestResultAndReason result =
        QuestResult(currentScore, q ? q->RequireColor() : ColorPropertyType::None, isFulfillColor);
    EditorRequests::RequestQuestResult(episodeId, currentScore, result, character ? character->GetSaveData() : SaveData::Character{});
}

void CharacterEditor::OnClosed() {
    // The picture drops its hold on the texture before the camera is told to release it.
    if (characterImage) characterImage->texture.reset();
    if (RenderTextureCamera* camera = RenderTextureCamera::Instance()) camera->ReleaseTexture();
    if (figure) figure->SetActive(false);
    // Only slot editing can change what the slot list and the studio show, so a quest skips these
    // requests; the colour popups are closed in both modes.
    if (!IsQuestMode()) {
        if (CharacterSelector* selector = CharacterSelector::Instance()) selector->Refresh();
        EditorRequests::RequestStudioRefresh();
        EditorRequests::RequestSpinWheelOffer();
    }
    EditorRequests::RequestCloseColorVariations(false);
    EditorRequests::RequestClosePalette(false);
}

}  // namespace pelloria
