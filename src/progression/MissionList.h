#pragma once
// The mission list (one card per row of the mission table, in table order) and the popup that
// shows a finished mission's cookies.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Popup.h"
#include "progression/Mission.h"

namespace pelloria {

class Text;
class UIButton;

class MissionSlot : public Component {
public:
    Element* completed = nullptr;
    Text* descriptionText = nullptr;
    Text* rewardText = nullptr;
    UIButton* shortcutButton = nullptr;
    const MissionData* missionData = nullptr;

    Mission* MissionModel() const { return model_.get(); }
    // False when the row's ScriptName names no kind.
    bool Initialize(const MissionData& row);
    void Refresh();

    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "MissionSlot"; }

private:
    std::unique_ptr<Mission> model_;
};

class MissionList : public Popup<MissionList> {
public:
    using Action = std::function<void()>;
    Element* slotRoot = nullptr;
    UIButton* closeButton = nullptr;
    std::vector<MissionSlot*> missionSlots;

    // The first card of kind T counts the report; no card of that kind: nothing happens.
    template <class T>
    void ReportProgress(int addCount, Action onClosed) {
        for (MissionSlot* slot : missionSlots)
            if (auto* m = dynamic_cast<T*>(slot->MissionModel())) {
                m->ReportProgress(addCount, std::move(onClosed));
                return;
            }
    }
    void ReportProgress(MissionKind kind, int addCount, Action onClosed);
    // Settles the task done outside the game, when the player is back.
    void UpdateAchievedMission();
    void RefreshSlots();

    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "MissionList"; }

protected:
    void InitializeSelf() override;
    void OnOpened() override;
};

class MissionReward : public Popup<MissionReward> {
public:
    using Action = std::function<void()>;
    Text* descriptionText = nullptr;
    Text* rewardText = nullptr;
    UIButton* closeButton = nullptr;
    Action onClosed;
    const MissionData* reserved = nullptr;

    // Shows the mission's reward; while one is up the newest waits behind it.
    void Open(const MissionData& missionData, Action onClosedAction);
    using Popup<MissionReward>::Open;

    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "MissionReward"; }

protected:
    void InitializeSelf() override;
    void OnClosed() override;

private:
    void Show(const MissionData& missionData);
};

}  // namespace pelloria
