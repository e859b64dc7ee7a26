/*
 * Owns the element trees and runs the frame's life events over them. A root belongs to one scene
 * through a unique_ptr, and moving it between scenes hands over that ownership without rebuilding
 * the element. Event passes work from snapshots of handles, because callbacks may add or destroy
 * elements while the pass runs. Destruction is delayed: marked elements wait in pendingDestroy_
 * until FlushDestroyed takes them out of their parent or scene. Adding or removing elements here
 * raises the tree version, which tells cached walks to start over.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/core/StepSequence.h"

namespace pelloria {

Scene::~Scene() {
    // Last root first, as a scene is torn down from the top of its drawing order.
    while (!roots_.empty()) roots_.pop_back();
    SceneManager::NoteTreeChanged();
}

Element& Scene::CreateRoot(std::string name) { return AddRoot(std::make_unique<Element>(std::move(name))); }

Element& Scene::AddRoot(std::unique_ptr<Element> root) {
    // Stays valid after the move and when roots_ grows, because the vector holds pointers and the
    // element itself does not move.
    Element& ref = *root;
    root->parent_ = nullptr;
    root->scene_ = this;
    roots_.push_back(std::move(root));
    SceneManager::NoteTreeChanged();
    return ref;
}

// Hands ownership to the caller, so dropping the result destroys the tree. Returns null when the
// element is not a root of this scene.
std::unique_ptr<Element> Scene::DetachRoot(Element* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == root; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    owned->scene_ = nullptr;
    SceneManager::NoteTreeChanged();
    return owned;
}

Element* Scene::FindRoot(std::string_view name) const {
    for (auto& r : roots_)
        if (r->Name() == name && !r->IsDestroyed()) return r.get();
    return nullptr;
}

SceneManager& SceneManager::Instance() {
    static SceneManager manager;
    return manager;
}

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Empty")), persistent_(std::make_unique<Scene>("Persistent")) {}

void SceneManager::ActivateScene(std::unique_ptr<Scene> scene) {
    auto old = std::move(active_);
    active_ = std::move(scene);
    // The old scene dies only once the new one is in place, so teardown code that asks for
    // ActiveScene() gets the new scene.
    old.reset();
    NoteTreeChanged();
}

// Does nothing for a child element or for a root that is already persistent.
void SceneManager::KeepAcrossScenes(Element& root) {
    if (root.Parent() || root.GetScene() == persistent_.get()) return;
    if (Scene* s = root.GetScene()) {
        if (auto owned = s->DetachRoot(&root)) persistent_->AddRoot(std::move(owned));
    }
}

std::vector<Element*> SceneManager::AllRoots() const {
    std::vector<Element*> out;
    for (auto& r : active_->roots_) out.push_back(r.get());
    for (auto& r : persistent_->roots_) out.push_back(r.get());
    return out;
}

Element* SceneManager::FindPath(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // "A/B/C" gives first "A" and rest "B/C"; "A" alone leaves rest empty, and the start element
    // itself is the result.
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // The first name is a root, or failing that any element of that name (a popup inside the
    // popup layer is addressed by its own name).
    Element* start = nullptr;
    for (Element* r : AllRoots()) {
        if (r->IsDestroyed()) continue;
        if (r->Name() == first) {
            start = r;
            break;
        }
    }
    // A second pass, so a root in either scene wins over a nested element of the same name.
    if (!start) {
        for (Element* r : AllRoots()) {
            if (r->IsDestroyed()) continue;
            if ((start = r->FindDescendant(first))) break;
        }
    }
    if (!start) return nullptr;
    return rest.empty() ? start : start->FindPath(rest);
}

namespace {
void Visit(Element& e, const std::function<void(Component&)>& fn) {
    if (!e.ActiveSelf() || e.IsDestroyed()) return;
    Handle<Element> self(&e);
    // Copied first, since fn may add or remove components and so invalidate the live list. A
    // component added meanwhile waits for the next pass.
    std::vector<Handle<Component>> comps;
    comps.reserve(e.Components().size());
    for (auto& c : e.Components()) comps.emplace_back(c.get());
    for (auto& h : comps) {
        Component* c = h.Get();
        // Checked again before each call, because the previous one may have disabled or destroyed
        // things. self must be tested before e is touched, as e may be gone by then.
        if (!c || !c->IsEnabled() || !self || !e.ActiveSelf() || e.IsDestroyed()) continue;
        fn(*c);
    }
    if (!self || !e.ActiveSelf()) return;
    // Gathered after the element's own components ran, so children they have just created are
    // visited in this same pass.
    std::vector<Handle<Element>> kids;
    kids.reserve(e.ChildCount());
    for (auto& ch : e.Children()) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (Element* ch = k.Get()) Visit(*ch, fn);
}
}  // namespace

void SceneManager::VisitComponents(const std::function<void(Component&)>& fn) {
    std::vector<Handle<Element>> roots;
    for (Element* r : AllRoots()) roots.emplace_back(r);
    for (auto& r : roots)
        if (Element* e = r.Get()) Visit(*e, fn);
}

void SceneManager::Update(float dt, float unscaledDt) {
    VisitComponents([&](Component& c) {
        if (!c.started_) {
            // Set before the call, so a nested pass could not start the component twice. Start
            // runs right before the first Update, which for a component that begins disabled means
            // the first pass that finds it enabled.
            c.started_ = true;
            Handle<Component> h(&c);
            c.Start();
            // Start may have destroyed the component, and c must not be touched after that.
            if (!h) return;
        }
        Handle<Component> h(&c);
        c.Update(dt);
        if (h && c.HasSequences()) c.SequencesPtr()->Tick(dt, unscaledDt);
    });
}

void SceneManager::FixedUpdate(float step) {
    VisitComponents([&](Component& c) {
        // A component created after this frame's Update pass has not started yet, so it is skipped
        // until Start has run.
        if (c.started_) c.FixedUpdate(step);
    });
}

void SceneManager::LateUpdate(float dt) {
    VisitComponents([&](Component& c) {
        if (c.started_) c.LateUpdate(dt);
    });
}

void SceneManager::FlushDestroyed() {
    // Destroying an element can mark more of them. Those go into the emptied pendingDestroy_ and
    // are handled by another round, until nothing is left.
    while (!pendingDestroy_.empty()) {
        auto pending = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& h : pending) {
            Element* e = h.Get();
            // Null when an ancestor earlier in the list has already taken this element with it, or
            // when it was marked twice.
            if (!e) continue;
            if (Element* p = e->Parent()) {
                auto& sib = p->children_;
                auto it = std::find_if(sib.begin(), sib.end(), [&](auto& q) { return q.get() == e; });
                if (it != sib.end()) {
                    // Taken out of the list before it is destroyed at the end of this block, so
                    // its teardown does not run in the middle of the erase.
                    auto owned = std::move(*it);
                    sib.erase(it);
                    NoteTreeChanged();
                }
            } else if (Scene* s = e->GetScene()) {
                auto owned = s->DetachRoot(e);
            }
        }
    }
}

void SceneManager::Clear() {
    active_ = std::make_unique<Scene>("Empty");
    persistent_ = std::make_unique<Scene>("Persistent");
    // Cleared after both scenes are replaced, so marks made during their teardown are dropped too.
    pendingDestroy_.clear();
    NoteTreeChanged();
}

}  // namespace pelloria
