#pragma once
// Mouse and touch become pointer events (down, up, click, begin-drag, drag, end-drag), delivered to
// the frontmost raycast target under the pointer. A press captures the pointer for the element that
// took it, so its release and drags go there; a drag the pressed element does not use goes to the
// nearest ancestor that takes drags (a scroll view). A second finger cancels drags.
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Handle.h"

namespace pelloria {

class Element;
class Component;
class Camera;

struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0, 0};       // screen pixels, origin at the lower left
    glm::vec2 delta{0, 0};          // movement since the last event
    glm::vec2 pressPosition{0, 0};
    Element* target = nullptr;      // the element receiving the event
    bool used = false;
};

class PointerInput {
public:
    static PointerInput& Instance();

    void SetScreenSize(glm::vec2 size) { screenSize_ = size; }
    glm::vec2 ScreenSize() const { return screenSize_; }

    void PointerDown(int id, glm::vec2 screen);
    void PointerMove(int id, glm::vec2 screen);
    void PointerUp(int id, glm::vec2 screen);
    void CancelAll();

    int TouchCount() const { return static_cast<int>(pointers_.size()); }
    // The first pointer went down during the current frame (the touch burst listens for this).
    bool PrimaryWentDownThisFrame() const { return primaryDownThisFrame_; }
    glm::vec2 PrimaryPosition() const { return primaryPosition_; }
    void BeginFrame() { primaryDownThisFrame_ = false; }

    // Frontmost raycast target at a screen point, and the point in that element's local space.
    Element* Raycast(glm::vec2 screen, glm::vec2* localOut = nullptr) const;
    // Drag distance, in screen pixels, before a press becomes a drag.
    float dragThreshold = 10.0f;

private:
    struct Pointer {
        glm::vec2 position{0, 0};
        glm::vec2 pressPosition{0, 0};
        Handle<Component> pressHandler;
        Handle<Component> dragHandler;
        Handle<Component> dragCandidate;
        bool dragging = false;
    };
    void EndDrag(Pointer& p, glm::vec2 screen, int id);
    std::map<int, Pointer> pointers_;
    glm::vec2 screenSize_{1920, 1080};
    bool primaryDownThisFrame_ = false;
    glm::vec2 primaryPosition_{0, 0};
};

}  // namespace pelloria
