/*
 * Keeps one root element in the persistent scene, with a canvas for the overlays and a component
 * that drains the event queue from its update. Templates are loaded on demand and built as the
 * root's last child, and the back key is offered to those children from last to first. Events wait
 * in a shared queue: Post fills it and makes sure the root exists, DispatchPending empties it. The
 * buttons shrink while held and announce a click before running their action.
 */
#include "platform/services/ServiceOverlay.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/services/LocalAdvertising.h"
#include "platform/services/LocalGallery.h"
#include "platform/services/LocalPurchases.h"
#include "platform/services/Services.h"

namespace pelloria {
namespace {

// Built on the first call, so it does not depend on the order in which other files' globals are
// initialised.
std::vector<std::function<void()>>& Pending() {
    static std::vector<std::function<void()>> pending;
    return pending;
}

Handle<Element>& RootHandle() {
    static Handle<Element> root;
    return root;
}

// Runs the services' events from the frame's update.
class ServiceDispatcher : public Component {
public:
    void Update(float) override { ServiceOverlay::DispatchPending(); }
    std::string TypeName() const override { return "ServiceDispatcher"; }
};

}  // namespace

Element& ServiceOverlay::Root() {
    Handle<Element>& h = RootHandle();
    // A root that is gone or already marked destroyed is replaced by a new one, dispatcher
    // included. Callers should therefore ask again instead of keeping the reference.
    if (Element* e = h.Get(); e && !e->IsDestroyed()) return *e;
    Element& root = SceneManager::Instance().PersistentScene().CreateRoot(rootName);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    root.AddComponent<ServiceDispatcher>();
    h = Handle<Element>(&root);
    return root;
}

bool ServiceOverlay::LoadTemplate(std::string_view templateName) {
    // The component types are registered before a template is looked up or parsed, so they are
    // known by the time Instantiate builds from it.
    RegisterServiceComponents();
    auto& templates = Templates::Instance();
    if (templates.Find(templateName)) return true;
    // Not in the catalogue (a test, a tool): read it from the asset folder.
    const std::string file = Services::Environment().assetDir + "/templates/" + std::string(templateName) + ".json";
    std::string error;
    auto data = ParseTemplate(std::string(templateName), file, error);
    if (!data) {
        Log::Error("Services: " + error);
        return false;
    }
    templates.Add(std::move(*data));
    return true;
}

Element* ServiceOverlay::Instantiate(std::string_view templateName) {
    if (!LoadTemplate(templateName)) return nullptr;
    Element* e = Templates::Instance().Instantiate(templateName, &Root());
    // Back starts from the last child, so this also makes the newest overlay the first to get the
    // key.
    if (e) e->SetAsLastSibling();
    return e;
}

void ServiceOverlay::Post(std::function<void()> event) {
    Root();  // the dispatcher must exist for the event to run
    Pending().push_back(std::move(event));
}

void ServiceOverlay::DispatchPending() {
    // The queue is taken out before anything runs, because an event may call Post, and growing the
    // vector during the loop would invalidate its iterators. If A and B are due and A posts C,
    // this call runs A and B, and C waits for the next call.
    auto due = std::move(Pending());
    // A moved-from vector has an unspecified content, so it is emptied explicitly.
    Pending().clear();
    for (auto& event : due)
        if (event) event();
}

bool ServiceOverlay::Back() {
    // Reads the handle instead of calling Root(), so that a key press does not create the overlay
    // root.
    Element* root = RootHandle().Get();
    if (!root) return false;
    const auto& kids = root->Children();
    // Hidden or destroyed children, and those with none of the three components below, are passed
    // over, so the key can reach an older overlay or the game.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        Element& e = **it;
        if (e.IsDestroyed() || !e.ActiveSelf()) continue;
        if (auto* ad = e.Find<AdOverlay>()) {
            if (ad->CountdownEnded()) ad->Finish();
            return true;
        }
        if (auto* confirm = e.Find<PurchaseConfirm>()) {
            confirm->Answer(false);
            return true;
        }
        if (auto* picker = e.Find<GalleryPicker>()) {
            picker->Cancel();
            return true;
        }
    }
    return false;
}

void ServiceOverlay::ClearPending() { Pending().clear(); }

void ServiceButton::SetPressed(bool pressed) {
    // Repeated calls with the same state must stop here. A second press would otherwise save the
    // shrunken scale as the rest scale, and 1 would go to 0.95 and then 0.9025.
    if (pressed == pressed_) return;
    Element& e = GetElement();
    if (pressed) {
        restScale_ = e.localScale;
        e.localScale = restScale_ * 0.95f;
    } else {
        e.localScale = restScale_;
    }
    pressed_ = pressed;
}

void ServiceButton::OnPointerDown(PointerEvent&) { SetPressed(true); }
void ServiceButton::OnPointerUp(PointerEvent&) { SetPressed(false); }
// A button disabled while held gets its rest scale back, so it does not reappear shrunken.
void ServiceButton::OnDisable() { SetPressed(false); }
void ServiceButton::OnPointerClick(PointerEvent&) { Click(); }

Signal<>& ServiceButton::ClickedSignal() {
    static Signal<> s;
    return s;
}

void ServiceButton::Click() {
    // A disabled button neither announces the click nor runs its action, also when a script calls
    // this directly.
    if (!IsActiveAndEnabled()) return;
    ClickedSignal().Publish();
    // The action may destroy this button's overlay: run a copy.
    if (auto action = onClick) action();
}

void RegisterServiceComponents() {
    auto& r = ComponentRegistry::Instance();
    // This one name stands for the whole set, so the types below have to be registered together.
    if (r.Has("ServiceButton")) return;
    r.Add<ServiceButton>("ServiceButton");
    r.Add<AdOverlay>("AdOverlay");
    r.Add<PurchaseConfirm>("PurchaseConfirm");
    r.Add<GalleryPicker>("GalleryPicker");
    r.Add<GalleryTile>("GalleryTile");
}

}  // namespace pelloria
