#pragma once
// A behaviour attached to an element, with the life events the game relies on.
#include <memory>
#include <string>
#include <typeindex>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/Handle.h"

namespace pelloria {

class Element;
class DrawContext;
class TemplateBinder;
class SequenceRunner;
struct PointerEvent;

class Component : public LifeTracked {
public:
    Component();
    virtual ~Component();

    Element& GetElement() const { return *element_; }
    Element* ElementPtr() const { return element_; }

    // Enabled flag of the component itself (the element's active state is separate).
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its element active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Life events, in the order the engine raises them.
    virtual void OnCreated() {}       // once, right after the component and its template exist
    virtual void OnFirstEnabled() {}  // once, the first time it becomes active and enabled
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}  // once, on the first frame it is active
    virtual void Update(float /*dt*/) {}
    virtual void FixedUpdate(float /*step*/) {}
    virtual void LateUpdate(float /*dt*/) {}
    virtual void OnDestroy() {}

    // Drawing: graphics components emit quads here, in sibling order.
    virtual void Draw(DrawContext& /*ctx*/) {}
    // Pointer input. A component that returns true from AcceptsPointer/AcceptsDrag receives events.
    virtual bool AcceptsPointer() const { return false; }
    virtual bool AcceptsDrag() const { return false; }
    virtual void OnPointerDown(PointerEvent& /*e*/) {}
    virtual void OnPointerUp(PointerEvent& /*e*/) {}
    virtual void OnPointerClick(PointerEvent& /*e*/) {}
    virtual void OnBeginDrag(PointerEvent& /*e*/) {}
    virtual void OnDrag(PointerEvent& /*e*/) {}
    virtual void OnEndDrag(PointerEvent& /*e*/) {}
    // Hit test for raycast targets (graphics); `local` is in the element's rect space.
    virtual bool IsRaycastTarget() const { return false; }
    virtual bool HitTest(float /*localX*/, float /*localY*/) const { return true; }
    // A mask: children outside the element's rectangle are neither drawn nor hit.
    virtual bool ClipsChildren() const { return false; }

    // Fields named after child elements are bound here after template instantiation.
    virtual void BindFields(TemplateBinder& /*binder*/) {}
    // Properties from the template's component entry.
    virtual void Configure(const nlohmann::json& /*props*/) {}

    // Step sequences owned by this component: they stop when it is destroyed.
    SequenceRunner& Sequences();
    bool HasSequences() const { return sequences_ != nullptr; }
    SequenceRunner* SequencesPtr() const { return sequences_.get(); }

    virtual std::string TypeName() const { return "Component"; }

private:
    friend class Element;
    friend class SceneManager;
    Element* element_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool firstEnabledDone_ = false;
    bool started_ = false;
    bool enabledRaised_ = false;  // OnEnable raised and not yet matched by OnDisable
    std::unique_ptr<SequenceRunner> sequences_;
};

}  // namespace pelloria
