#pragma once
// A mission of the mission list, backed by one of eleven kinds named by the table's ScriptName.
// A kind knows where the player goes to do its task (OnGoto); reporting and paying are the same
// for all of them.
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "data/MissionData.h"

namespace pelloria {

class Mission {
public:
    using Action = std::function<void()>;
    virtual ~Mission() = default;

    void Initialize(const MissionData& row) { data = &row; }
    const MissionData* Data() const { return data; }
    virtual MissionKind Kind() const = 0;
    // Closes the mission list and opens the place where the task is done.
    virtual void OnGoto() = 0;

    // One report of `addCount` actions; `onClosed` runs when the reward popup closes, or at once
    // when nothing is paid (not for a task outside the game, which only becomes pending).
    void ReportProgress(int addCount, Action onClosed);
    // Stores the count; pays and shows the reward when that completed the mission (returns true).
    bool MissionProgress(int currentCount, Action onClosed);

protected:
    const MissionData* data = nullptr;
};

// The kind a ScriptName names; none for a name no kind has (a data error the table refuses).
std::unique_ptr<Mission> CreateMission(std::string_view scriptName);

#define PELLORIA_MISSION_KIND(Name)                                          \
    class Mission##Name : public Mission {                                   \
    public:                                                                  \
        static constexpr MissionKind kKind = MissionKind::Name;              \
        MissionKind Kind() const override { return kKind; }                  \
        void OnGoto() override;                                              \
    };
PELLORIA_MISSION_KIND(CollectSetParts)
PELLORIA_MISSION_KIND(Dyeing)
PELLORIA_MISSION_KIND(EpisodeGoldClear)
PELLORIA_MISSION_KIND(FollowOfficial)
PELLORIA_MISSION_KIND(GetFreeCookies)
PELLORIA_MISSION_KIND(GetPartsInBoutique)
PELLORIA_MISSION_KIND(GetPartsWithCookies)
PELLORIA_MISSION_KIND(SaveBackground)
PELLORIA_MISSION_KIND(SaveCharacter)
PELLORIA_MISSION_KIND(ShareCharacter)
PELLORIA_MISSION_KIND(WriteReview)
#undef PELLORIA_MISSION_KIND

}  // namespace pelloria
