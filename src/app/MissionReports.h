#pragma once
// Every screen reports here what the player did for a mission (a character saved, a part bought
// with cookies, a Gold clear...). The mission list, a screen above the frame, connects and counts;
// no screen needs to know it. While nothing is connected the report is told in the log and its
// closing action runs at once, so the reporting screen carries on as after a reward popup.
#include <functional>

#include "data/MissionData.h"
#include "platform/reactive/Signal.h"

namespace pelloria {

class MissionReports {
public:
    // `onClosed` runs once the reward popup a finished mission shows has closed, or at once.
    static void ReportProgress(MissionKind kind, int addCount = 1, std::function<void()> onClosed = {});
    static Sink<MissionKind, int, std::function<void()>> Reported() {
        return Sink<MissionKind, int, std::function<void()>>(Signal());
    }

private:
    static pelloria::Signal<MissionKind, int, std::function<void()>>& Signal();
};

}  // namespace pelloria
