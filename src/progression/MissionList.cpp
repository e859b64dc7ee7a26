/*
 * Builds the mission cards, routes progress reports to the matching card's mission and shows the
 * rewards of finished ones. InitializeSelf fills missionSlots; reports, the settling of an outside
 * task and the refresh all walk that list, so a report made before it is filled finds no card.
 * Progress itself lives in the save, and the cards read it in Refresh. Payment happens in Mission,
 * which opens MissionReward just to show it.
 */
#include "progression/MissionList.h"

#include "app/UIButton.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Element.h"
#include "platform/scene/Template.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "save/SaveData.h"

namespace pelloria {

// ---- MissionSlot ----

void MissionSlot::BindFields(TemplateBinder& b) {
    b.Field("completed", completed);
    b.Field("descriptionText", descriptionText);
    b.Field("rewardText", rewardText);
    b.Field("shortcutButton", shortcutButton);
}

// Keeps the address of the row, so the row must outlive the card. On false the card has no mission
// and the list hides it.
bool MissionSlot::Initialize(const MissionData& row) {
    missionData = &row;
    if (rewardText) rewardText->SetText(std::to_string(row.Reward()));
    model_ = CreateMission(row.ScriptName());
    if (!model_) return false;
    model_->Initialize(row);
    if (shortcutButton) shortcutButton->onPointerClick = [this] {
        if (model_) model_->OnGoto();
    };
    return true;
}

void MissionSlot::Refresh() {
    const SaveData* save = SaveData::Instance();
    if (!missionData || !save) return;
    std::string text = Tr(missionData->TextLocaleKey());
    // The counter appears only when more than one action is needed: 2 of 5 done appends (2/5).
    if (missionData->RequireCount() > 1) {
        text += " (" + std::to_string(save->GetMissionCount(missionData->TypeId())) + "/" +
                std::to_string(missionData->RequireCount()) + ")";
    }
    if (descriptionText) descriptionText->SetText(text);
    const bool done = save->IsMissionCompleted(missionData->TypeId());
    if (completed) completed->SetActive(done);
    if (shortcutButton) shortcutButton->GetElement().SetActive(!done);
}

// ---- MissionList ----

void MissionList::BindFields(TemplateBinder& b) {
    b.Field("slotRoot", slotRoot);
    b.Field("closeButton", closeButton);
}

void MissionList::InitializeSelf() {
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
    if (!slotRoot) return;
    if (slotRoot->Parent())
        if (auto* scroll = slotRoot->Parent()->Find<ScrollRect>()) scroll->content = slotRoot;
    for (int i = 0; i < MissionData::Size(); ++i) {
        const MissionData* row = &MissionData::At(i);
        Element* e = Templates::Instance().Instantiate("MissionSlot", slotRoot);
        auto* slot = e ? e->Find<MissionSlot>() : nullptr;
        // All rows share one template, so once it fails to yield a slot the remaining rows are not
        // tried.
        if (!slot) break;
        e->SetName("missionSlot" + std::to_string(i));
        if (!slot->Initialize(*row)) {
            // A row of unknown kind is hidden and skipped, so the slots in missionSlots all have a
            // mission.
            e->SetActive(false);
            continue;
        }
        missionSlots.push_back(slot);
    }
}

void MissionList::OnOpened() { RefreshSlots(); }

void MissionList::RefreshSlots() {
    for (MissionSlot* slot : missionSlots) slot->Refresh();
}

void MissionList::ReportProgress(MissionKind kind, int addCount, Action onClosed) {
    for (MissionSlot* slot : missionSlots) {
        Mission* m = slot->MissionModel();
        if (m && m->Kind() == kind) {
            m->ReportProgress(addCount, std::move(onClosed));
            // A closed list needs no redraw, since OnOpened refreshes the cards.
            if (IsOpened()) RefreshSlots();
            return;
        }
    }
}

void MissionList::UpdateAchievedMission() {
    SaveData* save = SaveData::Instance();
    if (!save || save->AchievedMission() == 0) return;
    const MissionData* row = MissionData::Find(save->AchievedMission());
    if (!row) return;
    for (MissionSlot* slot : missionSlots) {
        Mission* m = slot->MissionModel();
        if (!m || ScriptNameOf(m->Kind()) != row->ScriptName()) continue;
        // Zero means nothing is pending, so a later call stops at the first check. The mark stays
        // in place if no card matched.
        save->MissionAchieved(0);
        m->MissionProgress(1, nullptr);
        if (IsOpened()) RefreshSlots();
        return;
    }
}

// ---- MissionReward ----

void MissionReward::BindFields(TemplateBinder& b) {
    b.Field("descriptionText", descriptionText);
    b.Field("rewardText", rewardText);
    b.Field("closeButton", closeButton);
}

void MissionReward::InitializeSelf() {
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
}

void MissionReward::Open(const MissionData& missionData, Action onClosedAction) {
    onClosed = std::move(onClosedAction);
    if (IsOpened()) {
        reserved = &missionData;
        return;
    }
    Show(missionData);
}

void MissionReward::Show(const MissionData& missionData) {
    Popup<MissionReward>::Open();
    if (descriptionText) descriptionText->SetText(Tr(missionData.TextLocaleKey()));
    if (rewardText) rewardText->SetText(std::to_string(missionData.Reward()));
}

void MissionReward::OnClosed() {
    if (reserved) {
        const MissionData* next = reserved;
        // Cleared before Show, so closing the second popup goes on to the callback instead of
        // showing the same mission again.
        reserved = nullptr;
        Show(*next);
        return;
    }
    // Taken out of the member before the call, because the action may open this popup again and
    // store a new onClosed.
    Action action = std::move(onClosed);
    onClosed = nullptr;
    if (action) action();
}

}  // namespace pelloria
