/*
 * Keeps two program-wide lists of callbacks, one run at application start and one at quit, each in
 * the order added.
 */
#include "app/Singleton.h"

namespace pelloria {
namespace {
struct Hooks {
    std::vector<std::function<void()>> start, quit;
};
Hooks& AllHooks() {
    // Built on first use, so Add works even during static initialisation.
    static Hooks h;
    return h;
}
}  // namespace

void SingletonHooks::Add(std::function<void()> onStart, std::function<void()> onQuit) {
    AllHooks().start.push_back(std::move(onStart));
    AllHooks().quit.push_back(std::move(onQuit));
}

void SingletonHooks::ApplicationStarted() {
    for (auto& f : AllHooks().start) f();
}

void SingletonHooks::ApplicationQuitting() {
    for (auto& f : AllHooks().quit) f();
}

}  // namespace pelloria
