#pragma once
// The daily login reward: a cycle of day buttons, one reward per calendar day of the game's clock.
// Missed days neither reset nor skip the cycle; the reward is granted when the popup is closed.
#include <string>
#include <vector>

#include "app/Popup.h"
#include "data/Enums.h"
#include "platform/core/StepSequence.h"

namespace pelloria {

class Text;
class UIButton;
class UIImage;

class DayButton : public Component {
public:
    Element* completed = nullptr;
    Element* selected = nullptr;
    UIImage* rewardImage = nullptr;
    Text* rewardCountText = nullptr;
    MoneyType rewardType = MoneyType::Cookie;
    bool isBoutiqueReward = false;
    int rewardCount = 0;

    // Draws the day: its currency's icon and amount (a boutique day keeps its own picture).
    void Initialize();

    void BindFields(TemplateBinder& b) override;
    void Configure(const nlohmann::json& props) override;
    std::string TypeName() const override { return "DayButton"; }
};

class Attendance : public Popup<Attendance> {
public:
    Element* goButton = nullptr;
    Element* dayButtonsRoot = nullptr;
    UIButton* closeButton = nullptr;
    std::vector<DayButton*> dayButtons;

    // True when no reward was taken on today's calendar day (or ever).
    static bool CanAttendance();
    // Opens on today's day of the cycle when a reward is due.
    void OpenIfDue();
    // Midnight passed while playing: opens as soon as no other popup is up, if still due.
    StepSequence OfferWhenFree();
    // The cycle position that will be rewarded now (a stored day outside the cycle starts it over).
    int CurrentDay() const;

    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "Attendance"; }

protected:
    void InitializeSelf() override;
    void OnOpened() override;

private:
    void CloseAndReward();
    bool rewarding_ = false;
};

}  // namespace pelloria
