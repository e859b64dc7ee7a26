/*
 * Counts progress on missions, pays their cookies and leads the player to where a task is done.
 * ReportProgress turns an added amount into a capped total and hands it to MissionProgress, which
 * stores it and pays on completion; a task done outside the game is only marked as pending in the
 * save. The OnGoto methods close the mission list, then request a place or use the options popup.
 * CreateMission builds the kind for a table name, and Initialize must give it a row before a
 * report can count.
 */
#include "progression/Mission.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/core/Log.h"
#include "progression/MissionList.h"
#include "progression/Option.h"
#include "progression/ProgressionRequests.h"
#include "save/SaveData.h"

namespace pelloria {

void Mission::ReportProgress(int addCount, Action onClosed) {
    SaveData* save = SaveData::Instance();
    if (!data || !save) {
        if (onClosed) onClosed();
        return;
    }
    if (save->IsMissionCompleted(data->TypeId())) {
        if (onClosed) onClosed();
        return;
    }
    if (!data->IsInApplication()) {
        // Done outside the game: settled when the player comes back.
        save->MissionAchieved(data->TypeId());
        return;
    }
    // Negative reports add nothing and the total stops at the required count: 4 stored, 3 added
    // and 5 required gives 5. onClosed is copied into the call, as it is still needed here when
    // nothing was paid.
    const int count = std::clamp(save->GetMissionCount(data->TypeId()) + std::max(addCount, 0), 0, data->RequireCount());
    if (!MissionProgress(count, onClosed) && onClosed) onClosed();
}

// Takes the new total, not an increment. It pays whenever the mission reads as completed after the
// count is stored, so ReportProgress turns finished missions away before calling it.
bool Mission::MissionProgress(int currentCount, Action onClosed) {
    SaveData* save = SaveData::Instance();
    if (!data || !save) return false;
    {
        // The count and its cookies are one change: a crash in between never pays twice or not at all.
        auto change = save->BeginChange();
        save->ProceedMission(data->TypeId(), currentCount);
        if (!save->IsMissionCompleted(data->TypeId())) return false;
        save->Credit(MoneyType::Cookie, data->Reward());
    }
    // The popup opens after the change has gone out of scope and takes over onClosed; without a
    // popup the callback runs at once.
    if (MissionReward* popup = MissionReward::Instance()) {
        popup->Open(*data, std::move(onClosed));
    } else if (onClosed) {
        onClosed();
    }
    return true;
}

namespace {
void CloseList() {
    if (MissionList* list = MissionList::Instance(); list && list->IsOpened()) list->Close();
}
void Go(ProgressionRequests::Place place) {
    CloseList();
    ProgressionRequests::RequestPlace(place);
}
}  // namespace

using Place = ProgressionRequests::Place;
void MissionSaveCharacter::OnGoto() { Go(Place::CharacterSlots); }
void MissionSaveBackground::OnGoto() { Go(Place::BackgroundSlots); }
void MissionShareCharacter::OnGoto() { Go(Place::Share); }
void MissionDyeing::OnGoto() { Go(Place::NewCharacterDyeing); }
void MissionGetPartsWithCookies::OnGoto() { Go(Place::NewCharacterShopping); }
void MissionGetPartsInBoutique::OnGoto() { Go(Place::Boutique); }
void MissionCollectSetParts::OnGoto() { Go(Place::Boutique); }
void MissionGetFreeCookies::OnGoto() { Go(Place::FreeCookies); }
void MissionEpisodeGoldClear::OnGoto() { Go(Place::StoryMap); }
void MissionWriteReview::OnGoto() {
    CloseList();
    if (Option* option = Option::Instance()) {
        option->Open();
        // GotoMarket reports the mission's progress itself, so nothing is reported here.
        option->GotoMarket();
    }
}
void MissionFollowOfficial::OnGoto() {
    CloseList();
    if (Option* option = Option::Instance()) {
        option->Open();
        option->GotoSocial();
    }
}

std::unique_ptr<Mission> CreateMission(std::string_view scriptName) {
    using Factory = std::unique_ptr<Mission> (*)();
    // Built once, on the first call. The keys view string literals, which live as long as the
    // program, and the match is exact, including case. A kind without an entry here cannot be
    // created from the table.
    static const std::map<std::string_view, Factory> kinds = {
        {"MissionCollectSetParts", [] { return std::unique_ptr<Mission>(new MissionCollectSetParts); }},
        {"MissionDyeing", [] { return std::unique_ptr<Mission>(new MissionDyeing); }},
        {"MissionEpisodeGoldClear", [] { return std::unique_ptr<Mission>(new MissionEpisodeGoldClear); }},
        {"MissionFollowOfficial", [] { return std::unique_ptr<Mission>(new MissionFollowOfficial); }},
        {"MissionGetFreeCookies", [] { return std::unique_ptr<Mission>(new MissionGetFreeCookies); }},
        {"MissionGetPartsInBoutique", [] { return std::unique_ptr<Mission>(new MissionGetPartsInBoutique); }},
        {"MissionGetPartsWithCookies", [] { return std::unique_ptr<Mission>(new MissionGetPartsWithCookies); }},
        {"MissionSaveBackground", [] { return std::unique_ptr<Mission>(new MissionSaveBackground); }},
        {"MissionSaveCharacter", [] { return std::unique_ptr<Mission>(new MissionSaveCharacter); }},
        {"MissionShareCharacter", [] { return std::unique_ptr<Mission>(new MissionShareCharacter); }},
        {"MissionWriteReview", [] { return std::unique_ptr<Mission>(new MissionWriteReview); }},
    };
    const auto it = kinds.find(scriptName);
    if (it == kinds.end()) {
        Log::Error("MissionData: no mission kind is named \"" + std::string(scriptName) + "\"");
        return nullptr;
    }
    return it->second();
}

}  // namespace pelloria
