/*
 * Keeps one record per held pointer and routes its events to components. PointerDown raycasts once
 * and stores who takes the press and who could take a drag; PointerMove and PointerUp then work
 * from that record, and a move or release for an unknown id sends no event. Raycast searches the
 * layers from CollectLayers for the current screen size, so SetScreenSize must match the real
 * screen. Components are held through handles, since a callback may destroy them.
 */
#include "platform/scene/PointerInput.h"

#include "platform/scene/Canvas.h"
#include "platform/scene/Element.h"
#include "platform/scene/RenderLayer.h"

namespace pelloria {

PointerInput& PointerInput::Instance() {
    static PointerInput input;
    return input;
}

namespace {
bool Clipped(const Element& e, glm::vec2 world);

// Depth-first, frontmost first: later siblings are drawn on top, children above their parent.
Element* HitTree(Element& e, glm::vec2 world, glm::vec2* localOut) {
    // A blocked subtree returns no hit, so the search goes on to whatever lies behind it.
    if (!e.ActiveSelf() || e.IsDestroyed() || e.raycastBlocked) return nullptr;
    const auto& kids = e.Children();
    // Children are searched before this element's own rectangle is tested, so a child reaching
    // outside its parent can still be hit.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (Element* hit = HitTree(**it, world, localOut)) return hit;
    for (auto& c : e.Components()) {
        if (!c->IsEnabled() || !c->IsRaycastTarget()) continue;
        const glm::vec2 local = e.WorldToLocal(world);
        if (e.usesRect && !e.LocalRect().Contains(local)) continue;
        if (!c->HitTest(local.x, local.y)) continue;
        if (Clipped(e, world)) continue;
        if (localOut) *localOut = local;
        return &e;
    }
    return nullptr;
}

// Walks the ancestors and tests the point in each mask's own space. The element's own mask is not
// consulted, as it limits just what is below it.
bool Clipped(const Element& e, glm::vec2 world) {
    for (const Element* p = e.Parent(); p; p = p->Parent()) {
        for (auto& c : p->Components()) {
            if (c->IsEnabled() && c->ClipsChildren() && !p->LocalRect().Contains(p->WorldToLocal(world))) return true;
        }
    }
    return false;
}

// Finds the nearest taker from the hit element upwards, so a press may go to a button while the
// drag goes to the scroll view around it. A null element gives null.
Component* HandlerFor(Element* e, bool drag) {
    for (; e; e = e->Parent()) {
        for (auto& c : e->Components()) {
            if (!c->IsEnabled()) continue;
            if (drag ? c->AcceptsDrag() : c->AcceptsPointer()) return c.get();
        }
    }
    return nullptr;
}
}  // namespace

Element* PointerInput::Raycast(glm::vec2 screen, glm::vec2* localOut) const {
    auto layers = CollectLayers(screenSize_);
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        // A camera's world is touched only where it is drawn, not on the bars around a letterbox.
        if (it->camera && !it->camera->ViewportContains(screen, screenSize_)) continue;
        const glm::vec2 world = it->camera ? it->camera->ScreenToWorld(screen, screenSize_) : screen;
        // The first hit ends the search even if nothing in its ancestry handles pointers, so a
        // plain graphic that is a raycast target covers what lies behind it.
        if (Element* hit = HitTree(*it->root, world, localOut)) return hit;
    }
    return nullptr;
}

void PointerInput::PointerDown(int id, glm::vec2 screen) {
    if (pointers_.empty()) {
        primaryDownThisFrame_ = true;
        primaryPosition_ = screen;
    }
    // A second finger cancels the drags in progress.
    if (!pointers_.empty()) {
        for (auto& [pid, p] : pointers_)
            if (p.dragging) EndDrag(p, p.position, pid);
    }
    Pointer p;
    p.position = p.pressPosition = screen;
    Element* hit = Raycast(screen);
    p.pressHandler = Handle<Component>(HandlerFor(hit, false));
    p.dragCandidate = Handle<Component>(HandlerFor(hit, true));
    pointers_[id] = p;
    if (Component* h = p.pressHandler.Get()) {
        PointerEvent ev{id, screen, {0, 0}, screen, &h->GetElement(), false};
        h->OnPointerDown(ev);
    }
}

void PointerInput::PointerMove(int id, glm::vec2 screen) {
    // The map is ordered by id, so the lowest held id counts as primary. With nothing held, a
    // hovering mouse moves the position too.
    if (pointers_.empty() || id == pointers_.begin()->first) primaryPosition_ = screen;
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    const glm::vec2 delta = screen - p.position;
    p.position = screen;
    // The distance is measured from the press, not from the last move. A press at (100, 100) moved
    // through (103, 104) to (106, 108) reaches the default 10 pixels: OnBeginDrag gets (6, 8),
    // then OnDrag gets the last step, (3, 4), in the same call.
    if (!p.dragging && pointers_.size() == 1 && glm::length(screen - p.pressPosition) >= dragThreshold) {
        if (Component* d = p.dragCandidate.Get()) {
            p.dragging = true;
            p.dragHandler = p.dragCandidate;
            PointerEvent ev{id, screen, screen - p.pressPosition, p.pressPosition, &d->GetElement(), false};
            d->OnBeginDrag(ev);
        }
    }
    if (p.dragging) {
        if (Component* d = p.dragHandler.Get()) {
            PointerEvent ev{id, screen, delta, p.pressPosition, &d->GetElement(), false};
            d->OnDrag(ev);
        }
    }
}

void PointerInput::EndDrag(Pointer& p, glm::vec2 screen, int id) {
    p.dragging = false;
    if (Component* d = p.dragHandler.Get()) {
        PointerEvent ev{id, screen, {0, 0}, p.pressPosition, &d->GetElement(), false};
        d->OnEndDrag(ev);
    }
    p.dragHandler = {};
    // With the candidate gone, this pointer cannot begin another drag until it is pressed again.
    p.dragCandidate = {};
}

void PointerInput::PointerUp(int id, glm::vec2 screen) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // The record is copied and erased before any callback, so TouchCount already leaves this
    // pointer out.
    Pointer p = it->second;
    pointers_.erase(it);
    const bool wasDragging = p.dragging;
    if (Component* h = p.pressHandler.Get()) {
        PointerEvent ev{id, screen, {0, 0}, p.pressPosition, &h->GetElement(), false};
        h->OnPointerUp(ev);
        // A click is a release over the element that took the press, without a drag.
        if (!wasDragging && p.pressHandler.Get()) {
            Element* hit = Raycast(screen);
            // Handlers are compared, not elements: pressing a button's label and releasing on its
            // icon still clicks.
            if (HandlerFor(hit, false) == h) h->OnPointerClick(ev);
        }
    }
    if (wasDragging) EndDrag(p, screen, id);
}

// Ends running drags, then forgets the pointers without sending OnPointerUp or a click.
void PointerInput::CancelAll() {
    for (auto& [id, p] : pointers_)
        if (p.dragging) EndDrag(p, p.position, id);
    pointers_.clear();
}

}  // namespace pelloria
