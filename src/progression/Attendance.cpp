/*
 * Pays a daily reward from a cycle of day buttons when the popup is closed, not when it opens.
 * OpenIfDue asks CanAttendance about the saved date and opens; OnOpened paints the cycle around
 * CurrentDay; CloseAndReward checks the date again, credits the reward and stores the next
 * position. The last date and the position live in the save, not in the popup. InitializeSelf has
 * to collect the buttons first, because OpenIfDue does nothing while the list is empty.
 */
#include "progression/Attendance.h"

#include <nlohmann/json.hpp>

#include "app/AssetLoader.h"
#include "app/GameDay.h"
#include "app/UIButton.h"
#include "platform/core/Log.h"
#include "platform/scene/Element.h"
#include "platform/scene/Template.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "progression/ProgressionRequests.h"
#include "save/DateTime.h"
#include "save/SaveData.h"

namespace pelloria {

// ---- DayButton ----

void DayButton::BindFields(TemplateBinder& b) {
    b.Field("completed", completed);
    b.Field("selected", selected);
    b.Field("rewardImage", rewardImage);
    b.Field("rewardCountText", rewardCountText);
}

void DayButton::Configure(const nlohmann::json& props) {
    // A name that is no MoneyType leaves rewardType as it was, and a missing key keeps the field's
    // current value, so the defaults of the class apply.
    if (auto it = props.find("rewardType"); it != props.end() && it->is_string())
        if (auto type = EnumFromName<MoneyType>(it->get<std::string>())) rewardType = *type;
    isBoutiqueReward = props.value("isBoutiqueReward", isBoutiqueReward);
    rewardCount = props.value("rewardCount", rewardCount);
}

void DayButton::Initialize() {
    if (isBoutiqueReward) return;
    if (rewardImage) {
        if (AssetLoader* loader = AssetLoader::Instance())
            if (const Sprite* s = loader->GetMoneySprite(rewardType)) rewardImage->SetSprite(s);
    }
    if (rewardCountText) rewardCountText->SetText(std::to_string(rewardCount));
}

// ---- Attendance ----

void Attendance::BindFields(TemplateBinder& b) {
    b.Field("goButton", goButton);
    b.Field("dayButtonsRoot", dayButtonsRoot);
    b.Field("closeButton", closeButton);
}

void Attendance::InitializeSelf() {
    if (closeButton) closeButton->onPointerClick = [this] { CloseAndReward(); };
    dayButtons.clear();
    if (!dayButtonsRoot) return;
    for (const auto& child : dayButtonsRoot->Children())
        if (auto* day = child->Find<DayButton>()) dayButtons.push_back(day);
}

// Compares whole day numbers, not elapsed hours. With the last reward on day 100, day 101 is due,
// day 100 is not, and day 99 is refused with a warning. Zero ticks stand for a reward never taken.
bool Attendance::CanAttendance() {
    const SaveData* save = SaveData::Instance();
    if (!save) return false;
    const DateTime& last = save->LastAttendanceDate();
    if (last.Ticks() == 0) return true;
    const std::int64_t today = GameDay::Today();
    if (last.DayNumber() > today) {
        // Taken on a day still to come (the clock was put back): nothing until that day has passed.
        Log::WarningOnce("Attendance: the last reward is dated after today; the next one waits for that day to pass");
        return false;
    }
    return today > last.DayNumber();
}

// The result is a valid index into dayButtons unless that list is empty, so CloseAndReward checks
// for empty before indexing. With seven buttons a stored 7 gives 0.
int Attendance::CurrentDay() const {
    const SaveData* save = SaveData::Instance();
    const int day = save ? save->LastAttendanceDay() : 0;
    if (day < 0 || day >= static_cast<int>(dayButtons.size())) {
        if (!dayButtons.empty())
            Log::WarningOnce("Attendance: the stored day " + std::to_string(day) + " is outside the cycle of " +
                             std::to_string(dayButtons.size()) + " days; the cycle starts over");
        return 0;
    }
    return day;
}

void Attendance::OpenIfDue() {
    if (IsOpened() || dayButtons.empty() || !CanAttendance()) return;
    Open();
}

StepSequence Attendance::OfferWhenFree() {
    co_await Until([] {
        PopupManager* pm = PopupManager::Instance();
        return !pm || pm->FrontmostOpen() == nullptr;
    });
    // Tested after the wait, because the reward may have been taken while another popup was up.
    OpenIfDue();
}

void Attendance::OnOpened() {
    rewarding_ = false;
    const int today = CurrentDay();
    for (int i = 0; i < static_cast<int>(dayButtons.size()); ++i) {
        DayButton* day = dayButtons[static_cast<std::size_t>(i)];
        day->Initialize();
        if (day->completed) day->completed->SetActive(i < today);
        if (day->selected) day->selected->SetActive(i == today);
    }
    if (goButton) goButton->SetActive(today == static_cast<int>(dayButtons.size()) - 1);
}

void Attendance::CloseAndReward() {
    // rewarding_ stays set until the next OnOpened, so a second click while closing pays nothing.
    if (!IsOpened() || rewarding_) return;
    rewarding_ = true;
    Close();
    SaveData* save = SaveData::Instance();
    if (!save || dayButtons.empty() || !CanAttendance()) return;
    const int today = CurrentDay();
    const DayButton& day = *dayButtons[static_cast<std::size_t>(today)];
    // Wraps at the end: with seven buttons, position 6 is followed by 0 and position 2 by 3.
    const int next = today + 1 == static_cast<int>(dayButtons.size()) ? 0 : today + 1;
    {
        // The reward and the day it was taken are one change: it is paid once, whatever happens.
        auto change = save->BeginChange();
        if (!day.isBoutiqueReward) save->Credit(day.rewardType, day.rewardCount);
        save->SaveLastAttendanceDay(next);
    }
    // Sent after the change has gone out of scope; the currency request only announces an amount
    // already credited.
    if (day.isBoutiqueReward) {
        ProgressionRequests::RequestFreeBoutiqueDraw();
    } else {
        ProgressionRequests::RequestCurrencyReward(day.rewardType, day.rewardCount, nullptr);
    }
}

}  // namespace pelloria
