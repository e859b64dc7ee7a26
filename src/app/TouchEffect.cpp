/*
 * Shows an animated burst at the point of each new touch. One instance of the template is made at
 * creation and reused: a touch moves it and restarts its tweens.
 */
#include "app/TouchEffect.h"

#include <nlohmann/json.hpp>

#include "platform/scene/Element.h"
#include "platform/scene/PointerInput.h"
#include "platform/scene/Template.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ParticleBurst.h"

namespace pelloria {

void TweenTouch::BindFields(TemplateBinder& b) {
    b.Field("effect1", effect1);
    b.Field("effect2", effect2);
    b.Optional("particleEffect", particleEffect);
}

void TweenTouch::PlayTween() {
    // A second touch may come before the 0.6 seconds are over; without this, both runs would write
    // the same scales and alphas.
    TweenManager::Instance().KillById(TweenId(this));
    if (!effect1 || !effect2) return;
    Element* e1 = effect1->ElementPtr();
    Element* e2 = effect2->ElementPtr();
    UIImage* i1 = effect1;
    UIImage* i2 = effect2;
    // Both images go back to their starting look, since an earlier run leaves them faded or half
    // way.
    e1->localScale = {2, 2, 1};
    i1->color = {1, 1, 1, 1};
    e2->localScale = {0.5f, 0.5f, 1};
    i2->color = {1, 1, 1, 1};
    auto scaleTo = [](Element* e, float to, float d) {
        return Tween::To<float>([e] { return e->localScale.x; }, [e](float v) { e->localScale = {v, v, 1}; }, to, d);
    };
    auto fadeTo = [](UIImage* i, float to, float d) {
        return Tween::To<float>([i] { return i->color.a; }, [i](float v) { i->color.a = v; }, to, d);
    };
    // The first image shrinks from 2 to 0 and fades during 0 to 0.4 s. The second grows from 0.5
    // to 1 during 0 to 0.6 s and fades from 0.2 s, so both end together.
    auto seq = Sequence::Create();
    seq->Append(scaleTo(e1, 0.0f, 0.4f));
    seq->Insert(0.0f, fadeTo(i1, 0.0f, 0.4f));
    seq->Insert(0.0f, scaleTo(e2, 1.0f, 0.6f));
    seq->Insert(0.2f, fadeTo(i2, 0.0f, 0.4f));
    seq->SetId(TweenId(this));
    seq->SetLink(LifeToken());
    if (particleEffect) particleEffect->Play();
}

void TweenTouch::OnDestroy() { TweenManager::Instance().KillById(TweenId(this)); }

void TouchEffect::Configure(const nlohmann::json& props) { effect = props.value("effect", effect); }

void TouchEffect::OnCreated() {
    burst = Templates::Instance().Instantiate(effect, &GetElement());
    if (!burst) return;
    touchEffect = burst->FindInChildren<TweenTouch>(true);
    // Hidden until the first touch; Update activates it before placing and playing it.
    burst->SetActive(false);
}

void TouchEffect::Update(float) {
    auto& input = PointerInput::Instance();
    if (!input.PrimaryWentDownThisFrame() || !burst || !touchEffect) return;
    burst->SetActive(true);
    // The burst lives in this element's canvas: screen pixels become its parent's local space.
    Element* parent = burst->Parent();
    burst->SetPositionInParent(parent ? parent->WorldToLocal(input.PrimaryPosition()) : input.PrimaryPosition());
    touchEffect->PlayTween();
}

}  // namespace pelloria
