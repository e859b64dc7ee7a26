#pragma once
// The style quest around the editor's quest mode: the card of what the quest asks for, the result
// with its grade and rewards, and a line of the editor's style panel.
#include <string>

#include "app/Popup.h"
#include "data/Enums.h"
#include "save/SaveData.h"
#include "story/StoryRequests.h"

namespace pelloria {

class StoryQuestData;
class Text;
class UIButton;
class UIImage;

// The grade of a successful quest: Gold from ScoreLevel2, Silver from ScoreLevel1, else Bronze.
EpisodeClearGrade GradeFor(int score, const StoryQuestData& quest);

// What a successful quest does to the player's data, in one change of the save store: the grade
// for the score, the rewards drawn for it (shown in `view`, whose parts may be absent), the grade
// stored (the next episode unlocked on a first clear), and a newly reached Gold reported to the
// missions. The result popup runs it; so does any tool that plays quests.
struct QuestClear {
    EpisodeClearGrade grade = EpisodeClearGrade::None;
    bool raised = false;  // the stored grade rose
    bool drawn = false;   // a reward draw answered
};
QuestClear ClearQuest(SaveData& save, const StoryQuestData& quest, int score, const QuestRewardView& view);

class CodiQuestStart : public Popup<CodiQuestStart> {
public:
    Element* styleKeyward1 = nullptr;
    Element* styleKeyward2 = nullptr;
    Element* styleKeyward3 = nullptr;
    Element* colorKeyward = nullptr;
    Element* line = nullptr;
    Element* keywards = nullptr;
    Text* questTitle = nullptr;
    Text* questDescription = nullptr;
    UIButton* startButton = nullptr;

    void Open(int episodeId);
    using Popup<CodiQuestStart>::Open;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "CodiQuestStart"; }

protected:
    void InitializeSelf() override;
};

class CodiQuestResult : public Popup<CodiQuestResult> {
public:
    Element* clearResult = nullptr;
    Element* failResult = nullptr;
    Element* rewards = nullptr;
    Element* rewardItem1 = nullptr;
    Element* rewardItem2 = nullptr;
    UIImage* clearGrade = nullptr;
    UIImage* rewardGoods = nullptr;
    UIImage* rewardItemIcon1 = nullptr;
    UIImage* rewardItemIcon2 = nullptr;
    Text* failResultMessage = nullptr;
    Text* rewardGoodsCount = nullptr;
    Text* scoreText = nullptr;
    UIButton* closeButton = nullptr;
    class RawImage* characterImage = nullptr;
    // The figure that wears the outfit: the dressing room's own, drawn by the popup camera.
    class Character* character = nullptr;

    void Open(int episodeId, int score, QuestResultAndReason result, const SaveData::Character& characterData);
    using Popup<CodiQuestResult>::Open;
    EpisodeClearGrade LastGrade() const { return lastGrade; }

    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "CodiQuestResult"; }

protected:
    void InitializeSelf() override;
    void OnClosed() override;

private:
    void ShowCharacter(const SaveData::Character& look, bool isClear);
    void Clear(const StoryQuestData& quest, int score);
    void Failed(const StoryQuestData& quest, int score, QuestResultAndReason reason);
    EpisodeClearGrade lastGrade = EpisodeClearGrade::None;
    Element* figure = nullptr;
};

// One line of the editor's style panel: the style's name and the grade.
class StyleInfoText : public Component {
public:
    Text* styleType = nullptr;
    Text* styleGrade = nullptr;
    void Initialize(StyleType type, StyleGrade grade);
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "StyleInfoText"; }
};

}  // namespace pelloria
