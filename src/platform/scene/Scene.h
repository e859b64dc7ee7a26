#pragma once
// Scenes hold root elements; the scene manager runs the frame's life events over every loaded scene.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Element.h"

namespace pelloria {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Element& CreateRoot(std::string name);
    Element& AddRoot(std::unique_ptr<Element> root);
    std::unique_ptr<Element> DetachRoot(Element* root);
    const std::vector<std::unique_ptr<Element>>& Roots() const { return roots_; }
    Element* FindRoot(std::string_view name) const;

private:
    friend class Element;
    friend class SceneManager;
    std::string name_;
    std::vector<std::unique_ptr<Element>> roots_;
};

class SceneManager {
public:
    static SceneManager& Instance();

    // The scene the game is in, and the scene of objects kept across scene changes.
    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }
    // Replaces the active scene: the old one is destroyed (its components see OnDestroy).
    void ActivateScene(std::unique_ptr<Scene> scene);
    // Moves a root element into the persistent scene.
    void KeepAcrossScenes(Element& root);

    void Update(float dt, float unscaledDt);
    void FixedUpdate(float step);
    void LateUpdate(float dt);
    // Destroys what was marked during the frame.
    void FlushDestroyed();
    // Tears everything down (application quit).
    void Clear();

    // Every root of the loaded scenes, persistent scene last.
    std::vector<Element*> AllRoots() const;
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Element* r : AllRoots())
            if (includeInactive || r->ActiveSelf()) r->FindAllInChildren<T>(out, includeInactive);
        if (!includeInactive) {
            std::erase_if(out, [](T* t) { return !t->GetElement().ActiveInHierarchy(); });
        }
        return out;
    }
    Element* FindPath(std::string_view path) const;

    void MarkForDestroy(Element* e) { pendingDestroy_.push_back(Handle<Element>(e)); }

    // Counts changes to the shape of the trees: elements added, removed, moved, renamed, shown or
    // hidden, components added, removed, enabled or disabled. What a walk of the trees found holds
    // as long as this has not moved.
    static std::uint64_t TreeVersion() { return treeVersion_; }
    static void NoteTreeChanged() { ++treeVersion_; }

private:
    SceneManager();
    void VisitComponents(const std::function<void(Component&)>& fn);
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Handle<Element>> pendingDestroy_;
    static inline std::uint64_t treeVersion_ = 0;
};

}  // namespace pelloria
