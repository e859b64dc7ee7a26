/*
 * Switches a component on and off and raises the matching events, with enabledRaised_ keeping
 * OnEnable and OnDisable in pairs.
 */
#include "platform/scene/Component.h"

#include "platform/core/StepSequence.h"
#include "platform/scene/Element.h"
#include "platform/scene/Scene.h"

namespace pelloria {

Component::Component() = default;
Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    SceneManager::NoteTreeChanged();
    // The new flag is already stored, so Element can raise the event later, when the component is
    // created or its element becomes active.
    if (!created_ || !element_ || !element_->ActiveInHierarchy()) return;
    if (enabled && !enabledRaised_) {
        enabledRaised_ = true;
        if (!firstEnabledDone_) {
            firstEnabledDone_ = true;
            OnFirstEnabled();
        }
        OnEnable();
    } else if (!enabled && enabledRaised_) {
        enabledRaised_ = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const { return enabled_ && element_ && element_->ActiveInHierarchy(); }

SequenceRunner& Component::Sequences() {
    // Built on first use, so HasSequences stays false until then.
    if (!sequences_) sequences_ = std::make_unique<SequenceRunner>();
    return *sequences_;
}

}  // namespace pelloria
