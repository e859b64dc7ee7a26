#pragma once
// The full-screen popup in which the player dresses one character: of a character slot (normal
// mode, saved back to the slot) or the story's heroine for a style quest (scored, never saved).
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/Popup.h"
#include "data/Enums.h"
#include "editor/LookHistory.h"
#include "save/SaveData.h"

namespace pelloria {

class Character;
class ColorVariationSelector;
class PartsData;
class StoryQuestData;
class PartsItemSelector;
class RawImage;
class Slider;
class Text;
class UIButton;
class UIImage;

class CharacterEditor : public Popup<CharacterEditor> {
public:
    static constexpr int QuestRequireColorScore = 3000;

    Character* character = nullptr;
    Element* questScore = nullptr;
    Element* styleInfo = nullptr;
    UIImage* backgroundImage = nullptr;
    RawImage* characterImage = nullptr;
    Slider* scoreGauge = nullptr;
    Text* questGoal = nullptr;  // how far the outfit is from Silver and Gold
    Text* questHint = nullptr;  // the owned part that would raise the score most
    UIImage* questHintIcon = nullptr;
    UIButton* closeButton = nullptr;
    UIButton* hintButton = nullptr;
    UIButton* saveButton = nullptr;
    UIButton* questConfirmButton = nullptr;
    // Undo, redo, a random look, and the lock of the sub-category shown (kept by a random look).
    UIButton* undoButton = nullptr;
    UIButton* redoButton = nullptr;
    UIButton* randomButton = nullptr;
    UIButton* lockButton = nullptr;
    UIButton* lookCodeButton = nullptr;  // opens the look's code to share
    PartsItemSelector* itemSelector = nullptr;
    ColorVariationSelector* colorSelector = nullptr;
    // The style lines under styleInfo; the first five are used.
    std::vector<Text*> styleInfoTexts;

    void Open(int slot, std::shared_ptr<const SaveData::Character> saveData, int episode);
    using Popup<CharacterEditor>::Open;
    void Refresh();
    void RefreshStyleInfo();
    bool IsQuestMode() const { return episodeId != 0; }
    int CurrentScore() const { return currentScore; }
    bool IsFulfillColor() const { return isFulfillColor; }
    int SlotId() const { return slotId; }
    int EpisodeId() const { return episodeId; }

    // The score a part earns for one required style: the grade of its first matching style.
    static int GetScore(StyleType requireStyle, const PartsData& partsData);
    // 500, 1000, 3000, 6000 for B, A, S, SS; none for a grade outside them.
    static std::optional<int> GetScoreByGrade(StyleGrade gradeType);
    // The quest's result for a score and whether the required colour is worn.
    static QuestResultAndReason QuestResult(int score, ColorPropertyType requireColor, bool isFulfillColor);
    // A look as the quest sees it: each part with its colour variation (0 for none).
    using QuestLook = std::vector<std::pair<int, int>>;
    // The quest score of a look, and whether it wears the required colour: the one formula behind
    // the gauge, the grade and the hint.
    static int LookScore(const StoryQuestData& quest, const QuestLook& look, bool* fulfillsColor = nullptr);
    // The part the player may wear that raises the score most when put on in its base colouring in
    // place of what its sub-category wears now; none (part 0) when no such part raises it.
    struct QuestHint {
        int partId = 0;
        int gain = 0;
    };
    QuestHint BestOwnedPart() const;
    QuestLook WornLook() const;
    // What the quest's goal line says for a score: the points still missing to Silver and Gold.
    static std::string QuestGoalText(int score, int scoreLevel1, int scoreLevel2);
    // How much larger than laid out the figure is drawn on a screen narrower than the reference.
    static float LayoutScale(glm::vec2 reference, glm::vec2 screen);

    void OnClickedCloseButton();
    void OnClickedHintButton();
    void OnClickedSaveButton();
    void OnClickedQuestConfirmButton();
    void Save();

    // Called before every change of the look, so it can be undone.
    void RecordLook();
    void Undo();
    void Redo();
    const LookHistory& History() const { return history; }
    // Dresses every sub-category that is not locked in a random part the player may wear (some in
    // none), keeping the face decorations and the free colours.
    void Randomize();
    void ToggleLock(PartsSubType subType);
    bool IsLocked(PartsSubType subType) const { return lockedSubTypes.count(subType) > 0; }
    // The look as a code to share, and a shared look put on: parts the player does not have are
    // left out (counted in `skipped`); a code that cannot be read changes nothing and says why.
    std::string CurrentLookCode() const;
    bool ApplyLookCode(const std::string& code, int& skipped, std::string& error);

    void Update(float dt) override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "CharacterEditor"; }

protected:
    void InitializeSelf() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void FitLayout();
    void DressAsQuestHeroine();
    // Puts the record's parts and colours on, part by part, so the figure knows it changed.
    void ApplyLook(const SaveData::Character& look);
    void RefreshHistoryButtons();
    LookHistory history;
    std::set<PartsSubType> lockedSubTypes;
    Element* figure = nullptr;
    glm::vec2 originalPosition{0, 0};
    glm::vec3 originalScale{1, 1, 1};
    bool isFulfillColor = false;
    int currentScore = 0;
    int episodeId = 0;
    int slotId = 0;
};

}  // namespace pelloria
