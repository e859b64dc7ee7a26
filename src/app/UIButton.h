#pragma once
// The game's button: press, release and click actions, a click sound, and an enabled/disabled look.
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace pelloria {

class UIImage;
class Text;

class UIButton : public Component {
public:
    std::function<void()> onPointerClick, onPointerDown, onPointerUp;
    glm::vec4 disableTextColor{1, 1, 1, 1};
    std::optional<Sprite> disableImage;
    glm::vec4 enableTextColor{1, 1, 1, 1};
    std::optional<Sprite> enableImage;
    UIImage* image = nullptr;
    Text* text = nullptr;
    bool isEnable = false;
    // A little squash while pressed, so a tap feels like a tap.
    bool pressFeedback = true;

    void OnCreated() override;
    void Enable();
    void Disable();
    bool IsEnable() const { return isEnable; }

    bool AcceptsPointer() const override { return true; }
    void OnPointerClick(PointerEvent& e) override;
    void OnPointerDown(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e) override;
    void OnDisable() override;
    void Configure(const nlohmann::json& props) override;
    std::string TypeName() const override { return "UIButton"; }

protected:
    // The click of a button: sound, then the action.
    void Click();

private:
    void SetPressed(bool pressed);
    bool pressed_ = false;
    glm::vec3 restScale_{1, 1, 1};
};

// An on/off button: its `disableMark` shows while it is off.
class ToggleButton : public UIButton {
public:
    std::function<void()> onEnabled, onDisabled;
    Element* disableMark = nullptr;

    void OnEnabled();
    void OnDisabled();
    bool IsOn() const;
    void OnPointerClick(PointerEvent& e) override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "ToggleButton"; }
};

}  // namespace pelloria
