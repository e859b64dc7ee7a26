/*
 * Implements the scene tree, the activity events of its components and the rectangle layout.
 * Parents own their children, and parent_ points back without owning. Changes to structure or
 * activity are reported through SceneManager::NoteTreeChanged, and a change in effective activity
 * runs down the subtree through RaiseEnableChange. Rectangles and matrices are not stored: they
 * are worked out from the parent chain on each call, so a changed anchor or size takes effect at
 * once.
 */
#include "platform/scene/Element.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/StepSequence.h"
#include "platform/scene/Scene.h"

namespace pelloria {

Element::Element(std::string name) : name_(std::move(name)) {}

void Element::SetName(std::string name) {
    name_ = std::move(name);
    SceneManager::NoteTreeChanged();
}

Element::~Element() {
    // Children go first, then our own components, so OnDestroy sees a whole parent.
    children_.clear();
    for (auto& c : components_) {
        // A raised OnEnable is still owed its OnDisable.
        if (c->enabledRaised_) {
            c->enabledRaised_ = false;
            c->OnDisable();
        }
        c->OnDestroy();
    }
    // Components are freed after the last OnDestroy, so these handlers can still reach one
    // another.
    components_.clear();
}

// The scene is known at the root, so this climbs there; a detached tree gives null.
Scene* Element::GetScene() const {
    const Element* e = this;
    while (e->parent_) e = e->parent_;
    return e->scene_;
}

// Takes ownership and appends the child last, which draws it over its siblings. No enable events
// are raised here; SetParent compares activity itself.
Element& Element::AddChild(std::unique_ptr<Element> child) {
    Element& ref = *child;
    child->parent_ = this;
    child->scene_ = nullptr;
    children_.push_back(std::move(child));
    SceneManager::NoteTreeChanged();
    return ref;
}

Element& Element::CreateChild(std::string name) { return AddChild(std::make_unique<Element>(std::move(name))); }

void Element::SetParent(Element* newParent) {
    // Moving under itself or a descendant would form a cycle that no owner holds.
    if (newParent == parent_ || newParent == this || (newParent && newParent->IsDescendantOf(this))) return;
    // Must be read before the move, while the old ancestors still count.
    const bool wasActive = ActiveInHierarchy();
    std::unique_ptr<Element> self;
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
        if (it == sib.end()) return;
        self = std::move(*it);
        sib.erase(it);
        SceneManager::NoteTreeChanged();
    } else if (Scene* s = scene_) {
        self = s->DetachRoot(this);
    }
    // A parentless element outside a scene has no owner here to take it from, so it stays put.
    if (!self) return;
    if (newParent) {
        newParent->AddChild(std::move(self));
    } else {
        SceneManager::Instance().ActiveScene().AddRoot(std::move(self));
    }
    const bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive) RaiseEnableChange(nowActive);
}

int Element::SiblingIndex() const {
    // children_ only gives the reference something to bind to; the next line returns before it is
    // used.
    const auto& sib = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    if (!parent_ && !scene_) return 0;
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Element::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    const int from = SiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (from == index) return;
    auto self = std::move(sib[static_cast<std::size_t>(from)]);
    sib.erase(sib.begin() + from);
    // The index is the final position, counted after removal: moving A to 2 in A B C D gives B C A
    // D.
    sib.insert(sib.begin() + index, std::move(self));
    SceneManager::NoteTreeChanged();
}

bool Element::IsDescendantOf(const Element* ancestor) const {
    for (const Element* e = parent_; e; e = e->parent_)
        if (e == ancestor) return true;
    return false;
}

// Tests each child before its subtree. With includeInactive false, an inactive child hides
// everything below it.
Element* Element::FindDescendant(std::string_view name, bool includeInactive) const {
    for (auto& c : children_) {
        if (!includeInactive && !c->activeSelf_) continue;
        if (c->name_ == name) return c.get();
        if (Element* f = c->FindDescendant(name, includeInactive)) return f;
    }
    return nullptr;
}

namespace {
// Collects the depth-first matches of `name` under `root`, in order, up to `wanted`.
void CollectNamed(const Element& root, std::string_view name, bool includeInactive, int wanted,
                  std::vector<Element*>& out) {
    for (auto& c : root.Children()) {
        if (static_cast<int>(out.size()) >= wanted) return;
        if (!includeInactive && !c->ActiveSelf()) continue;
        if (c->Name() == name) out.push_back(c.get());
        // The search continues below a match, so nested elements of the same name count too.
        CollectNamed(*c, name, includeInactive, wanted, out);
    }
}
}  // namespace

// Each step commits to the match it finds: if the first "a" lacks the rest of the path, other "a"
// elements are not tried. An empty path returns this element.
Element* Element::FindPath(std::string_view path, bool includeInactive) const {
    const Element* cur = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Leading or doubled slashes have no effect.
        if (step.empty()) continue;
        int nth = 1;
        if (const auto br = step.find('['); br != std::string_view::npos && step.back() == ']') {
            // For "b[2]", br is 1 and the size 4, so one character, "2", is taken.
            const auto num = step.substr(br + 1, step.size() - br - 2);
            // Without a readable number, nth stays 1.
            std::from_chars(num.data(), num.data() + num.size(), nth);
            step = step.substr(0, br);
        }
        std::vector<Element*> found;
        CollectNamed(*cur, step, includeInactive, nth, found);
        if (static_cast<int>(found.size()) < nth || nth < 1) return nullptr;
        cur = found[static_cast<std::size_t>(nth - 1)];
    }
    return const_cast<Element*>(cur);
}

std::string Element::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

// Destroy sets destroyed_, so a destroyed element and its subtree count as inactive before they
// are deleted.
bool Element::ActiveInHierarchy() const {
    for (const Element* e = this; e; e = e->parent_)
        if (!e->activeSelf_ || e->destroyed_) return false;
    return true;
}

void Element::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = ActiveInHierarchy();
    activeSelf_ = active;
    SceneManager::NoteTreeChanged();
    const bool now = ActiveInHierarchy();
    // Under an inactive parent the flag changes but no event follows.
    if (was != now) RaiseEnableChange(now);
}

void Element::RaiseEnableChange(bool nowActive) {
    // Snapshot: handlers may add or remove components and children.
    Handle<Element> self(this);
    std::vector<Handle<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& h : comps) {
        Component* c = h.Get();
        // Components not yet created wait for RaiseCreated or AttachComponent.
        if (!c || !c->created_) continue;
        if (nowActive && c->enabled_ && !c->enabledRaised_) {
            c->enabledRaised_ = true;
            if (!c->firstEnabledDone_) {
                c->firstEnabledDone_ = true;
                c->OnFirstEnabled();
            }
            // OnFirstEnabled may have destroyed the component, so the handle is asked again.
            if (h.Get()) c->OnEnable();
        } else if (!nowActive && c->enabledRaised_) {
            c->enabledRaised_ = false;
            c->OnDisable();
            // Routines of a component end when its element goes out of sight.
            if (h.Get() && c->sequences_) c->sequences_->StopAll();
        }
    }
    // A handler may have deleted this element, after which children_ must not be touched.
    if (!self) return;
    std::vector<Handle<Element>> kids;
    for (auto& ch : children_) kids.emplace_back(ch.get());
    // Children switched off themselves were inactive before and stay so, hence they are passed
    // over.
    for (auto& k : kids)
        if (Element* e = k.Get(); e && e->activeSelf_) e->RaiseEnableChange(nowActive);
}

// Raises OnCreated on parents before children, at most once per component thanks to created_. This
// covers components attached with raiseCreated false.
void Element::RaiseCreated() {
    std::vector<Handle<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& h : comps) {
        if (Component* c = h.Get(); c && !c->created_) {
            c->created_ = true;
            c->OnCreated();
        }
    }
    std::vector<Handle<Element>> kids;
    for (auto& ch : children_) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (Element* e = k.Get()) e->RaiseCreated();
}

void Element::Destroy() {
    if (destroyed_) return;
    // Read before destroyed_ is set, as afterwards the answer is always false.
    const bool was = ActiveInHierarchy();
    destroyed_ = true;
    SceneManager::NoteTreeChanged();
    if (was) RaiseEnableChange(false);
    SceneManager::Instance().MarkForDestroy(this);
}

Component& Element::AttachComponent(std::unique_ptr<Component> component, bool raiseCreated) {
    Component& ref = *component;
    component->element_ = this;
    components_.push_back(std::move(component));
    SceneManager::NoteTreeChanged();
    if (raiseCreated) {
        ref.created_ = true;
        ref.OnCreated();
        // OnCreated may have disabled the component or already raised its enable events, so both
        // flags are checked.
        if (ActiveInHierarchy() && ref.enabled_ && !ref.enabledRaised_) {
            ref.enabledRaised_ = true;
            ref.firstEnabledDone_ = true;
            ref.OnFirstEnabled();
            ref.OnEnable();
        }
    }
    return ref;
}

void Element::RemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == component; });
    if (it == components_.end()) return;
    // Taken out of the list first, so Find no longer returns it during its last events, while this
    // pointer keeps it alive until they finish.
    auto owned = std::move(*it);
    components_.erase(it);
    SceneManager::NoteTreeChanged();
    if (owned->enabledRaised_) owned->OnDisable();
    owned->OnDestroy();
}

void Element::SetOffsetMin(glm::vec2 v) {
    // The opposite corner is read before the size changes, so it stays fixed. With pivot 0.5,
    // offsets -50 and 50 and a new minimum of -70, the size becomes 120 and the position -10.
    const glm::vec2 max = OffsetMax();
    sizeDelta = max - v;
    anchoredPosition = v + sizeDelta * pivot;
}

void Element::SetOffsetMax(glm::vec2 v) {
    const glm::vec2 min = OffsetMin();
    sizeDelta = v - min;
    anchoredPosition = min + sizeDelta * pivot;
}

void Element::SetSize(glm::vec2 size) {
    const Rect pr = ParentRect();
    // Removes the part the anchors supply: a width of 300 in an 800 wide parent with anchors 0 to
    // 1 stores -500.
    sizeDelta = size - (anchorMax - anchorMin) * glm::vec2(pr.width, pr.height);
}

void Element::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

Rect Element::ParentRect() const {
    if (parent_) return parent_->LocalRect();
    // For a root the anchors therefore add nothing, and its size is sizeDelta.
    return Rect{0, 0, 0, 0};
}

Rect Element::LocalRect() const {
    if (!usesRect) return Rect{0, 0, 0, 0};
    const Rect pr = ParentRect();
    const glm::vec2 size = (anchorMax - anchorMin) * glm::vec2(pr.width, pr.height) + sizeDelta;
    return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec2 Element::PositionInParent() const {
    if (!usesRect) return localPosition;
    const Rect pr = ParentRect();
    // The reference point lies between the anchors at the pivot's fraction. In an 800 wide parent
    // with a centred pivot, both anchors at 1 give x = 400, and an anchoredPosition of -20 leads
    // to 380.
    const glm::vec2 anchorRef = pr.Min() + (anchorMin + (anchorMax - anchorMin) * pivot) * glm::vec2(pr.width, pr.height);
    return anchorRef + anchoredPosition;
}

void Element::SetPositionInParent(glm::vec2 p) {
    if (!usesRect) {
        localPosition = p;
        return;
    }
    // Adding the difference leaves the anchors alone: going from 380 to 10 changes -20 to -390.
    anchoredPosition += p - PositionInParent();
}

glm::mat3 Element::LocalMatrix() const {
    const glm::vec2 t = PositionInParent();
    const float r = glm::radians(localRotation);
    const float c = std::cos(r), s = std::sin(r);
    // Mirroring about the y axis negates x and combines with a negative scale.
    const float sx = localScale.x * (mirrorY ? -1.0f : 1.0f), sy = localScale.y;
    // column-major: T * R * S
    return glm::mat3(glm::vec3(c * sx, s * sx, 0), glm::vec3(-s * sy, c * sy, 0), glm::vec3(t.x, t.y, 1));
}

glm::mat3 Element::WorldMatrix() const {
    return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec2 Element::WorldPosition() const {
    const glm::mat3 m = WorldMatrix();
    // The translation column is where the pivot, the local origin, lands.
    return {m[2].x, m[2].y};
}

void Element::SetWorldPosition(glm::vec2 world) {
    // The position is stored in the parent's space, so the world point is converted there first.
    const glm::vec2 inParent = parent_ ? parent_->WorldToLocal(world) : world;
    SetPositionInParent(inParent);
}

glm::vec2 Element::WorldToLocal(glm::vec2 world) const {
    // Needs a non-zero x and y scale on this element and its ancestors, as otherwise the matrix
    // has no inverse.
    const glm::vec3 l = glm::inverse(WorldMatrix()) * glm::vec3(world, 1.0f);
    return {l.x, l.y};
}

}  // namespace pelloria
