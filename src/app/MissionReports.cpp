/*
 * Sends mission progress through one shared signal; when PublishToScreen returns false, the
 * closing action runs here instead, so the caller's flow still continues.
 */
#include "app/MissionReports.h"

#include "app/ScreenSignal.h"

namespace pelloria {

pelloria::Signal<MissionKind, int, std::function<void()>>& MissionReports::Signal() {
    static pelloria::Signal<MissionKind, int, std::function<void()>> s;
    return s;
}

void MissionReports::ReportProgress(MissionKind kind, int addCount, std::function<void()> onClosed) {
    if (PublishToScreen(Signal(), "Mission progress", "MissionList", kind, addCount, onClosed)) return;
    if (onClosed) onClosed();
}

}  // namespace pelloria
