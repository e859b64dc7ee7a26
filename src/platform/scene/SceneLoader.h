#pragma once
// Scenes are templates: loading reads and checks the file in the background of the frame loop;
// activation builds the tree, replaces the current scene and raises the created events.
#include <memory>
#include <string>

#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"

namespace pelloria {

class SceneLoadOperation {
public:
    bool IsDone() const { return done_; }
    bool Failed() const { return failed_; }
    float Progress() const { return done_ ? 1.0f : 0.0f; }
    // When false, a loaded scene waits for Activate().
    bool allowSceneActivation = true;
    // Asks for the loaded scene to replace the active one; the switch happens at the start of the
    // next frame, so the caller (often a handler inside the old scene) finishes first.
    void Activate() { activationRequested_ = true; }
    bool IsActivated() const { return activated_; }

private:
    friend class SceneLoader;
    std::string name_;
    const TemplateData* data_ = nullptr;
    void DoActivate();
    bool done_ = false, failed_ = false, activated_ = false, activationRequested_ = false;
};

class SceneLoader {
public:
    // Starts loading the scene template of this address; completes on a later frame.
    static std::shared_ptr<SceneLoadOperation> LoadAsync(const std::string& address, bool activateOnLoad);
    // Builds and activates at once.
    static bool LoadNow(const std::string& address);
    // Advances pending loads (the frame loop calls this).
    static void Tick();
};

}  // namespace pelloria
