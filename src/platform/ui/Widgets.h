#pragma once
// Interactive interface pieces: sliders, input fields, scroll views and layout groups.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Element.h"

namespace pelloria {

class Text;

// A horizontal (or vertical) slider: the fill grows from the minimum side and the handle follows
// the value; dragging or pressing on the track sets the value.
class Slider : public Component {
public:
    float minValue = 0.0f, maxValue = 1.0f;
    bool vertical = false;
    bool wholeNumbers = false;
    std::function<void(float)> onValueChanged;
    // A press on the slider: an edit begins (before the value it sets).
    std::function<void()> onPointerDown;

    float Value() const { return value_; }
    void SetValue(float v);                 // notifies on change
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;

    bool AcceptsPointer() const override { return true; }
    bool AcceptsDrag() const override { return true; }
    bool IsRaycastTarget() const override { return true; }
    void OnPointerDown(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnBeginDrag(PointerEvent& e) override { OnDrag(e); }
    void LateUpdate(float dt) override;
    void BindFields(TemplateBinder& b) override;
    void Configure(const nlohmann::json& props) override;
    std::string TypeName() const override { return "Slider"; }

    Element* fillRect = nullptr;
    Element* handleRect = nullptr;

private:
    void SetFromScreen(glm::vec2 screen);
    void UpdateVisuals();
    float value_ = 0.0f;
};

// A one-line (or multi-line) text field: a tap focuses it, typed text goes in, Return or a tap
// elsewhere ends the edit.
class InputField : public Component {
public:
    int characterLimit = 0;  // 0: no limit
    bool multiLine = false;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);  // no notification
    bool IsFocused() const { return focused_ == this; }
    void Focus();
    void Unfocus();
    static InputField* Focused() { return focused_; }
    // Keyboard entry from the frame loop.
    void InsertText(const std::string& utf8);
    void Backspace();

    bool AcceptsPointer() const override { return true; }
    bool IsRaycastTarget() const override { return true; }
    void OnPointerClick(PointerEvent& e) override;
    void OnDisable() override;
    void Update(float dt) override;
    void BindFields(TemplateBinder& b) override;
    void Configure(const nlohmann::json& props) override;
    std::string TypeName() const override { return "InputField"; }

    Text* textComponent = nullptr;
    Text* placeholder = nullptr;

private:
    void Refresh();
    // The text children as last seen alive: a field losing focus while its element is torn down
    // (the game quitting mid-typing) finds its children already gone and must not write to them.
    Text* Live(Text* current, Text*& seen, Handle<Text>& handle);
    Text* seenText_ = nullptr;
    Text* seenPlaceholder_ = nullptr;
    Handle<Text> textHandle_;
    Handle<Text> placeholderHandle_;
    std::string text_;
    float caretTime_ = 0.0f;
    static inline InputField* focused_ = nullptr;
};

// Scrolls its content element by drags (with inertia) inside a masked viewport.
class ScrollRect : public Component {
public:
    bool horizontal = false, vertical = true;
    float decelerationRate = 0.135f;
    Element* content = nullptr;
    std::string contentName = "content";
    Element* viewport = nullptr;  // defaults to this element

    bool AcceptsDrag() const override { return true; }
    bool IsRaycastTarget() const override { return true; }
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;
    void LateUpdate(float dt) override;
    void BindFields(TemplateBinder& b) override;
    void Configure(const nlohmann::json& props) override;
    std::string TypeName() const override { return "ScrollRect"; }

    // 0..1 from the start (top or left) of the content.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float t);

private:
    void Clamp();
    glm::vec2 velocity_{0, 0};
    bool dragging_ = false;
};

// Arranges active children in a grid of fixed cells, or in a column / row.
class LayoutGroup : public Component {
public:
    enum class Kind { Grid, Vertical, Horizontal };
    Kind kind = Kind::Vertical;
    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    glm::vec4 padding{0, 0, 0, 0};  // left, right, top, bottom
    int constraintCount = 0;        // grid: fixed number of columns (0: as many as fit)
    bool fitContent = true;         // grow this element to hold its children (scroll content)
    bool childCenter = false;

    void LateUpdate(float) override { Arrange(); }
    void OnEnable() override { Arrange(); }
    void Arrange();
    void Configure(const nlohmann::json& props) override;
    std::string TypeName() const override { return "LayoutGroup"; }
};

void RegisterUiComponents();

}  // namespace pelloria
