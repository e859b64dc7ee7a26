#pragma once
// What the local services show sits on one screen canvas above everything the game draws (the
// banner first, full-screen overlays after it). The same root carries the dispatcher that hands
// the services' events to the game on the main thread, one frame after they happen.
#include <functional>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/reactive/Signal.h"
#include "platform/scene/Component.h"
#include "platform/scene/Element.h"

namespace pelloria {

class ServiceOverlay {
public:
    // Drawn above every canvas of the game.
    static constexpr int sortingOrder = 30000;
    static constexpr const char* rootName = "ServicesOverlay";

    // The overlay root in the persistent scene, made on first use.
    static Element& Root();
    // Makes sure the named template is known: from the catalogue, else from the asset folder.
    static bool LoadTemplate(std::string_view templateName);
    // Builds the named template (from the catalogue, else from the asset folder) as the topmost
    // child of the root; none (logged) when it cannot be had.
    static Element* Instantiate(std::string_view templateName);
    // Runs `event` during the next frame's update (events posted while running wait a frame more).
    static void Post(std::function<void()> event);
    // Runs the events due now; the dispatcher calls it once per frame.
    static void DispatchPending();
    // The back key (Escape) while an overlay is up belongs to it, not to the game beneath: it
    // cancels a purchase or a picture pick, closes an advertisement whose countdown has ended and
    // is swallowed before that. True when an overlay took it; the game handles it otherwise.
    static bool Back();
    // Forgets pending events (tests).
    static void ClearPending();
};

// The services' own tap target: their overlays live below the game's widgets, so they cannot use
// the game's button. Every click is announced, so the game can play its click sound.
class ServiceButton : public Component {
public:
    std::function<void()> onClick;
    static Sink<> Clicked() { return Sink<>(ClickedSignal()); }

    bool AcceptsPointer() const override { return true; }
    void OnPointerDown(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e) override;
    void OnPointerClick(PointerEvent& e) override;
    void OnDisable() override;
    // What a tap does (scripts and tests may call it).
    void Click();
    std::string TypeName() const override { return "ServiceButton"; }

private:
    static Signal<>& ClickedSignal();
    void SetPressed(bool pressed);
    bool pressed_ = false;
    glm::vec3 restScale_{1, 1, 1};
};

// Makes the services' component types known to templates (done on first use of an overlay).
void RegisterServiceComponents();

}  // namespace pelloria
