#pragma once
// Calls from the frame up to the screens travel as typed signals. A screen that is not part of
// the game yet simply is not connected; that is said once in the log, naming the screen, so a
// button that does nothing is never a silent mystery.
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Log.h"
#include "platform/reactive/Signal.h"

namespace pelloria {

// Publishes and returns true when somebody heard it; otherwise logs once that `screen` (the screen
// or manager that would answer) is missing for `what`, and returns false.
template <class... Args>
bool PublishToScreen(Signal<Args...>& signal, std::string_view what, std::string_view screen,
                     const std::type_identity_t<Args>&... args) {
    if (signal.Publish(args...) > 0) return true;
    Log::WarningOnce(std::string(what) + ": " + std::string(screen) + " is missing (nothing is connected)");
    return false;
}

}  // namespace pelloria
