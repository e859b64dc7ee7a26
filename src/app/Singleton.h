#pragma once
// Managers are singletons: `T::Instance()` finds the one in the loaded scenes or, when there is
// none, creates it on a fresh object that survives scene changes. After the application starts
// quitting no singleton is created again.
#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Element.h"
#include "platform/scene/Scene.h"

namespace pelloria {

// The unqualified class name of a type, for log lines and object names.
template <class T>
std::string TypeNameOf() {
    int status = 0;
    char* d = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && d ? d : typeid(T).name();
    std::free(d);
    if (auto p = name.rfind("::"); p != std::string::npos) name = name.substr(p + 2);
    return name;
}

// Hooks the engine runs for every singleton type: at application start and at quit.
class SingletonHooks {
public:
    static void Add(std::function<void()> onStart, std::function<void()> onQuit);
    static void ApplicationStarted();
    static void ApplicationQuitting();
};

template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        if (applicationIsQuitting) {
            Log::Warning("[Singleton] Instance '" + TypeNameOf<T>() +
                         "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        // Re-entrant: a creation hook may reach its own singleton again on the same thread.
        std::lock_guard lock(Lock());
        if (!instance) {
            // One walk: the first active one is the instance, and all of them are counted.
            auto all = SceneManager::Instance().FindAll<T>(true);
            for (T* t : all) {
                if (t->GetElement().ActiveInHierarchy()) {
                    instance = t;
                    break;
                }
            }
            if (all.size() >= 2) {
                Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopening the scene might fix it.");
                return instance;
            }
            if (!instance) {
                Element& obj = SceneManager::Instance().ActiveScene().CreateRoot("(singleton) " + TypeNameOf<T>());
                obj.usesRect = false;
                T& created = obj.AddComponent<T>();
                instance = &created;
                SceneManager::Instance().KeepAcrossScenes(obj);
            } else {
                Log::Info("[Singleton] Using instance already created: " + instance->GetElement().Name());
            }
        }
        return instance;
    }

    static bool HasInstance() { return instance != nullptr && !applicationIsQuitting; }
    // The registered instance, or none; never creates one and never logs (for owners that only
    // want to unhook themselves from it while being torn down).
    static T* Existing() { return instance; }
    static bool IsQuitting() { return applicationIsQuitting; }

protected:
    Singleton() { RegisterHooks(); }
    void OnCreated() override { instance = static_cast<T*>(this); }
    void OnDestroy() override { instance = nullptr; }

private:
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex m;
        return m;
    }
    static void RegisterHooks() {
        static const bool once = [] {
            SingletonHooks::Add([] { applicationIsQuitting = false; }, [] { applicationIsQuitting = true; });
            return true;
        }();
        (void)once;
    }
    static inline T* instance = nullptr;
    static inline bool applicationIsQuitting = false;
};

}  // namespace pelloria
