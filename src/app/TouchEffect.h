/*
 * Two components share the work: one watches the pointer and places the burst, the other sits
 * inside the burst and animates it.
 */
#pragma once
// A burst drawn wherever the screen is touched.
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace pelloria {

class UIImage;
class ParticleBurst;
class Camera;

class TweenTouch : public Component {
public:
    // PlayTween needs both images and starts nothing if either is null.
    UIImage* effect1 = nullptr;
    UIImage* effect2 = nullptr;
    ParticleBurst* particleEffect = nullptr;

    void PlayTween();
    void BindFields(TemplateBinder& b) override;
    void OnDestroy() override;
    std::string TypeName() const override { return "TweenTouch"; }
};

class TouchEffect : public Component {
public:
    std::string effect = "TouchEffectBurst";  // template of the burst
    // Found among the burst's children at creation; while it is null, touches are ignored.
    TweenTouch* touchEffect = nullptr;
    Element* burst = nullptr;

    void OnCreated() override;
    void Update(float dt) override;
    void Configure(const nlohmann::json& props) override;
    std::string TypeName() const override { return "TouchEffect"; }
};

}  // namespace pelloria
