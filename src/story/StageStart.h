#pragma once
// The popup that opens for a chosen episode of the story map: its title, the two parts its quest
// can give and how many spare copies the player holds, the dyeing potions, the start for 3
// clovers, the cut-scene skip for this run, and the automatic rewards once Gold is reached.
#include "app/Popup.h"

namespace pelloria {

class Text;
class UIButton;
class UIImage;

class SaveData;

// The price of playing an episode: 3 clovers taken, or false (nothing taken) when fewer are held.
bool PayEpisodeStart(SaveData& save);
// The price of an episode's automatic rewards, `count` 1 (3 clovers) or 10 (30): taken, or false
// (nothing taken) when the episode has no Gold clear or too few clovers are held.
bool PayAutoRewards(SaveData& save, int episodeId, int count);

class StageStart : public Popup<StageStart> {
public:
    static constexpr int AutoOnceCost = 3;
    static constexpr int AutoTenTimesCost = 30;

    Element* autoOnceDisable = nullptr;
    Element* autoTenTimesDisable = nullptr;
    Element* storySkipCkeck = nullptr;
    Element* storySkip = nullptr;  // the toggle's row, shown once the heroine has a name
    UIImage* rewardItem1 = nullptr;
    UIImage* rewardItem2 = nullptr;
    Text* dyePotionHoldingCount = nullptr;
    Text* rewardItemHoldingCount1 = nullptr;
    Text* rewardItemHoldingCount2 = nullptr;
    Text* title = nullptr;
    Text* questTitle = nullptr;  // the quest's name, under the chapter and episode
    UIButton* autoOnceButton = nullptr;
    UIButton* autoTenTimesButton = nullptr;
    UIButton* closeButton = nullptr;
    UIButton* startButton = nullptr;
    UIButton* storySkipButton = nullptr;
    int episodeId = 0;

    void Open(int episodeId);
    using Popup<StageStart>::Open;

    void OnClickedStartButton();
    void OnClickedAutoOnceButton();
    void OnClickedAutoTenTimesButton();
    void OnClickedCloseButton();
    void OnClickedStorySkipButton();

    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "StageStart"; }

protected:
    void InitializeSelf() override;
};

}  // namespace pelloria
