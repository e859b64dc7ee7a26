/*
 * Queues scene loads and carries them out from Tick, so LoadAsync returns before anything is
 * looked up or built. An operation is done once its template has been looked up, failed if there
 * was none, and activated at most once; the queue and the caller share it. LoadNow goes through
 * the same activation without the queue.
 */
#include "platform/scene/SceneLoader.h"

#include <vector>

#include "platform/core/Log.h"

namespace pelloria {
namespace {
std::vector<std::shared_ptr<SceneLoadOperation>>& Pending() {
    static std::vector<std::shared_ptr<SceneLoadOperation>> p;
    return p;
}
}  // namespace

void SceneLoadOperation::DoActivate() {
    if (activated_ || !done_ || failed_ || !data_) return;
    activated_ = true;
    auto scene = std::make_unique<Scene>(name_);
    // A scene file is either one root or {"roots": [...]}.
    std::vector<Element*> roots;
    if (auto r = data_->root.find("roots"); r != data_->root.end() && r->is_array()) {
        for (const auto& node : *r) roots.push_back(&scene->AddRoot(Templates::Build(node, data_->file)));
    } else {
        roots.push_back(&scene->AddRoot(Templates::Build(data_->root, data_->file)));
    }
    // The new scene becomes active before Finish runs, so code raised there finds it as the active
    // scene. The pointers in roots stay valid, as the scene owns the elements.
    SceneManager::Instance().ActivateScene(std::move(scene));
    for (Element* e : roots) Templates::Finish(*e);
}

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadAsync(const std::string& address, bool activateOnLoad) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->name_ = address;
    op->allowSceneActivation = activateOnLoad;
    Pending().push_back(op);
    return op;
}

bool SceneLoader::LoadNow(const std::string& address) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->name_ = address;
    op->data_ = Templates::Instance().Find(address);
    op->done_ = true;
    if (!op->data_) {
        Log::Error("SceneLoader: no scene \"" + address + "\"");
        return false;
    }
    op->DoActivate();
    return true;
}

void SceneLoader::Tick() {
    // The queue is emptied first, because activating a scene may run code that calls LoadAsync;
    // such loads wait for the next Tick.
    auto pending = std::move(Pending());
    Pending().clear();
    for (auto& op : pending) {
        if (op->activated_) continue;
        if (!op->done_) {
            op->data_ = Templates::Instance().Find(op->name_);
            op->done_ = true;
            if (!op->data_) {
                op->failed_ = true;
                Log::Error("SceneLoader: no scene \"" + op->name_ + "\"");
                continue;
            }
        }
        if (op->allowSceneActivation || op->activationRequested_) {
            op->DoActivate();
        } else {
            // Queued again until activation is allowed or requested; done_ keeps the lookup from
            // being repeated.
            Pending().push_back(op);
        }
    }
}

}  // namespace pelloria
