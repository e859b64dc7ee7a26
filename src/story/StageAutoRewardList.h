#pragma once
// The rewards of a Gold-cleared episode collected without playing it: one row per draw, sliding in
// one after another, the list scrolling up from the fourth row on.
#include <memory>
#include <vector>

#include "app/Popup.h"

namespace pelloria {

class StoryQuestData;
class Text;
class UIButton;

class StageAutoReward : public Component {
public:
    Element* rewardItem1 = nullptr;
    Element* rewardItem2 = nullptr;
    class UIImage* rewardGoods = nullptr;
    UIImage* rewardItemIcon1 = nullptr;
    UIImage* rewardItemIcon2 = nullptr;
    Text* rewardGoodsCount = nullptr;
    Text* rewardRound = nullptr;

    // Draws, grants and shows one Gold-grade set of the quest's rewards; `index` counts from 1.
    void Initialize(const StoryQuestData& questData, int index);
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "StageAutoReward"; }
};

class StageAutoRewardList : public Popup<StageAutoRewardList> {
public:
    Text* title = nullptr;
    Element* rewardRoot = nullptr;
    class ScrollRect* scrollRect = nullptr;
    UIButton* closeButton = nullptr;
    class LayoutGroup* gridLayoutGroup = nullptr;
    std::vector<StageAutoReward*> rewards;

    void Open(int episodeId, int count);
    using Popup<StageAutoRewardList>::Open;
    // Rows shown now.
    int ShownRows() const;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "StageAutoRewardList"; }

protected:
    void InitializeSelf() override;
};

}  // namespace pelloria
