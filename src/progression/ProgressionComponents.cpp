/*
 * Enters the component types of the daily screens into the shared ComponentRegistry, each under
 * its class name as text, so a new type for these screens needs its own entry here.
 */
#include "progression/ProgressionComponents.h"

#include "progression/Attendance.h"
#include "progression/MissionList.h"
#include "progression/Option.h"
#include "progression/SpinWheel.h"
#include "platform/scene/Template.h"

namespace pelloria {

void RegisterProgressionComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<MissionList>("MissionList");
    r.Add<MissionSlot>("MissionSlot");
    r.Add<MissionReward>("MissionReward");
    r.Add<Attendance>("Attendance");
    r.Add<DayButton>("DayButton");
    r.Add<SpinWheel>("SpinWheel");
    r.Add<SpinWheelMenu>("SpinWheelMenu");
    r.Add<Option>("Option");
}

}  // namespace pelloria
