/*
 * Handles a button's press, release and click, its enabled and disabled looks, and a toggle built
 * on it. Creation records the authored sprite, text colour and scale, which Enable and the release
 * later restore. Pointer actions are run from a copy, so that an action may replace itself while
 * running.
 */
#include "app/UIButton.h"

#include <nlohmann/json.hpp>

#include "app/SoundPlayer.h"
#include "platform/scene/Element.h"
#include "platform/scene/Template.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"

namespace pelloria {

void UIButton::OnCreated() {
    image = GetElement().Find<UIImage>();
    if (image && image->GetSprite()) enableImage = *image->GetSprite();
    text = GetElement().FindInChildren<Text>(true);
    if (text) enableTextColor = text->color;
    isEnable = true;
    restScale_ = GetElement().localScale;
}

void UIButton::Configure(const nlohmann::json& props) {
    if (auto c = props.find("disableTextColor"); c != props.end())
        if (auto col = ParseColor(*c)) disableTextColor = *col;
    if (auto s = props.find("disableImage"); s != props.end() && s->is_string())
        if (const Sprite* sp = SpriteLibrary::Find(s->get<std::string>())) disableImage = *sp;
    pressFeedback = props.value("pressFeedback", pressFeedback);
}

void UIButton::Enable() {
    if (image && enableImage) image->SetSprite(*enableImage);
    if (text) text->color = enableTextColor;
    isEnable = true;
}

void UIButton::Disable() {
    if (image && disableImage) image->SetSprite(*disableImage);
    if (text) text->color = disableTextColor;
    isEnable = false;
    // A button disabled while held gets its scale back here, without waiting for the release.
    SetPressed(false);
}

void UIButton::Click() {
    // The sound plays even when no action is set.
    if (SoundPlayer* sp = SoundPlayer::Instance()) sp->PlaySound(SoundSourceType::Button);
    if (onPointerClick) {
        // The action may replace itself (a popup re-wiring its buttons): run a copy.
        auto action = onPointerClick;
        action();
    }
}

void UIButton::OnPointerClick(PointerEvent&) {
    if (!isEnable) return;
    Click();
}

void UIButton::OnPointerDown(PointerEvent&) {
    if (!isEnable) return;
    SetPressed(true);
    if (onPointerDown) {
        auto action = onPointerDown;
        action();
    }
}

void UIButton::OnPointerUp(PointerEvent&) {
    // Comes before the enabled check, so that a release ends the squash on a disabled button too.
    SetPressed(false);
    if (!isEnable) return;
    if (onPointerUp) {
        auto action = onPointerUp;
        action();
    }
}

void UIButton::OnDisable() { SetPressed(false); }

void UIButton::SetPressed(bool pressed) {
    // A repeated press must not get through: it would record the squashed 0.94 as the rest scale
    // and shrink the button to about 0.88.
    if (!pressFeedback || pressed == pressed_ || !ElementPtr()) return;
    pressed_ = pressed;
    if (pressed) {
        restScale_ = GetElement().localScale;
        GetElement().localScale = restScale_ * glm::vec3(0.94f, 0.94f, 1.0f);
    } else {
        GetElement().localScale = restScale_;
    }
}

// A toggle without a mark counts as on.
bool ToggleButton::IsOn() const { return !disableMark || !disableMark->ActiveSelf(); }

// Only sets the look; the onEnabled callback is run by a click alone.
void ToggleButton::OnEnabled() {
    if (disableMark) disableMark->SetActive(false);
}

void ToggleButton::OnDisabled() {
    if (disableMark) disableMark->SetActive(true);
}

void ToggleButton::OnPointerClick(PointerEvent& e) {
    if (!isEnable) return;
    UIButton::OnPointerClick(e);
    // The mark is read after the base click action, so an action that changes it also changes the
    // branch taken. The callbacks run before the mark switches, so IsOn still gives the old state
    // inside them.
    if (disableMark && disableMark->ActiveSelf()) {
        if (onEnabled) onEnabled();
        disableMark->SetActive(false);
    } else {
        if (onDisabled) onDisabled();
        if (disableMark) disableMark->SetActive(true);
    }
}

void ToggleButton::BindFields(TemplateBinder& b) { b.Optional("disableMark", disableMark); }

}  // namespace pelloria
