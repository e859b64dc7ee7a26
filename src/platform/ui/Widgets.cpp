/*
 * Turns pointer, keyboard and frame events into changes on the element tree, and registers the
 * interface components by name. Settings arrive from JSON through the Configure methods, and
 * element references arrive by name through BindFields. Input handlers change a stored value or an
 * anchored position, and one shared helper per widget then limits it or redraws it. Several
 * widgets repeat that helper every frame, so sizes or fields changed from outside are picked up
 * without a call. Keyboard focus is a single static pointer shared by all input fields, so at most
 * one field holds it.
 */
#include "platform/ui/Widgets.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/scene/Canvas.h"
#include "platform/scene/PointerInput.h"
#include "platform/scene/Template.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ParticleBurst.h"
#include "platform/ui/Text.h"

namespace pelloria {

// ---------------------------------------------------------------- Slider
void Slider::SetValue(float v) {
    // Compares the stored value after clamping and rounding, not the raw argument. With whole
    // numbers on, a drag from 3.1 to 3.4 stays at 3 and sends no notification.
    const float before = value_;
    SetValueWithoutNotify(v);
    if (value_ != before && onValueChanged) onValueChanged(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    // std::clamp needs its lower bound first, so the two limits are sorted here. This lets a
    // slider run backwards, with minValue above maxValue.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    value_ = v;
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // An empty range gives 0 instead of dividing by zero. A reversed range still works: from 10
    // down to 0, the value 4 gives (4 - 10) / (0 - 10) = 0.6.
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetFromScreen(glm::vec2 screen) {
    Element& e = GetElement();
    const glm::vec2 local = e.WorldToLocal(screen);
    const Rect r = e.LocalRect();
    // Measures from the rectangle's own left or bottom edge, so the pivot does not matter. The
    // floor of 1 avoids dividing by zero while the element has no size. On a track 200 wide, a
    // press 50 from the left gives 0.25, which is 2.5 in a range of 0 to 10.
    const float t = vertical ? (local.y - r.y) / std::max(1.0f, r.height) : (local.x - r.x) / std::max(1.0f, r.width);
    SetValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::OnPointerDown(PointerEvent& e) {
    // Inside this callback Value() still returns the value from before the press.
    if (onPointerDown) onPointerDown();
    SetFromScreen(e.position);
}
void Slider::OnDrag(PointerEvent& e) { SetFromScreen(e.position); }
// Redraws every frame because the limits and the bound elements are public fields that can change
// without going through a setter.
void Slider::LateUpdate(float) { UpdateVisuals(); }

void Slider::UpdateVisuals() {
    const float t = std::clamp(NormalizedValue(), 0.0f, 1.0f);
    if (fillRect) {
        fillRect->anchorMin = {0, 0};
        // The fraction becomes an anchor, and the zero sizeDelta below leaves no extra size, so
        // the fill covers exactly that share of its parent and follows the parent's resizing.
        fillRect->anchorMax = vertical ? glm::vec2(1, t) : glm::vec2(t, 1);
        fillRect->sizeDelta = {0, 0};
        fillRect->anchoredPosition = {0, 0};
    }
    if (handleRect) {
        handleRect->anchorMin = handleRect->anchorMax = vertical ? glm::vec2(0.5f, t) : glm::vec2(t, 0.5f);
        handleRect->anchoredPosition = {0, 0};
    }
}

void Slider::BindFields(TemplateBinder& b) {
    b.Optional("fillRect", fillRect);
    b.Optional("handleRect", handleRect);
}

void Slider::Configure(const nlohmann::json& props) {
    minValue = props.value("min", minValue);
    maxValue = props.value("max", maxValue);
    vertical = props.value("vertical", vertical);
    wholeNumbers = props.value("wholeNumbers", wholeNumbers);
    // Writes the field directly, so onValueChanged does not run while a template is being set up.
    value_ = props.value("value", value_);
}

// ---------------------------------------------------------------- InputField
void InputField::SetText(std::string text) {
    if (characterLimit > 0) {
        // Count characters, not bytes.
        std::size_t chars = 0, i = 0;
        // Steps from one UTF-8 lead byte to the next, so the cut falls between characters. With a
        // limit of 2, "aéb" stops at i = 3: one byte for "a" and two for "é".
        for (; i < text.size(); ++chars) {
            if (static_cast<int>(chars) == characterLimit) break;
            const unsigned char c = static_cast<unsigned char>(text[i]);
            i += c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        }
        // The last step can pass the end if the text stops in the middle of a sequence; without
        // the minimum, resize would pad the string with zero bytes.
        text.resize(std::min(i, text.size()));
    }
    text_ = std::move(text);
    Refresh();
}

void InputField::Focus() {
    if (focused_ == this) return;
    // The previous field ends its edit first, including its onEndEdit callback and stopping text
    // input, so the start below is not undone by it.
    if (focused_) focused_->Unfocus();
    focused_ = this;
    caretTime_ = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    Refresh();
}

void InputField::Unfocus() {
    if (focused_ != this) return;
    // Cleared before Refresh, which would otherwise still treat the field as focused and keep the
    // caret drawn and the placeholder hidden. The callback comes last and sees the field already
    // unfocused.
    focused_ = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    Refresh();
    if (onEndEdit) onEndEdit(text_);
}

// Typed text is appended at the end; there is no caret position to insert at. SetText applies the
// character limit, so typing into a full field leaves the text equal and sends no notification.
void InputField::InsertText(const std::string& utf8) {
    std::string s = utf8;
    if (!multiLine) std::erase(s, '\n');
    const std::string before = text_;
    SetText(text_ + s);
    if (text_ != before && onValueChanged) onValueChanged(text_);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    // Walks back over UTF-8 continuation bytes (binary 10xxxxxx) to the lead byte, so one press
    // removes a whole character. For "é", stored as C3 A9, it starts at A9, moves to C3 and erases
    // both.
    std::size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    text_.erase(i);
    Refresh();
    if (onValueChanged) onValueChanged(text_);
}

void InputField::OnPointerClick(PointerEvent&) { Focus(); }

void InputField::OnDisable() {
    // Releases the static focus pointer, so it does not go on pointing at a disabled field. This
    // also ends the edit and runs onEndEdit.
    if (focused_ == this) Unfocus();
}

void InputField::Update(float dt) {
    if (focused_ != this) return;
    caretTime_ += dt;
    Refresh();
}

// The public pointer is compared with the last one seen but not dereferenced here. A new handle is
// made just when that pointer changes; rebuilding it on each call would mean making a handle from
// a pointer whose Text may already be gone.
Text* InputField::Live(Text* current, Text*& seen, Handle<Text>& handle) {
    if (current != seen) {
        seen = current;
        handle = Handle<Text>(current);
    }
    return handle.Get();
}

void InputField::Refresh() {
    // The caret shows during the first half of each second. Focus resets the timer, so it appears
    // at once. It is added to the displayed string and never to text_, so GetText and the
    // callbacks do not contain it.
    const bool caret = focused_ == this && std::fmod(caretTime_, 1.0f) < 0.5f;
    if (Text* t = Live(textComponent, seenText_, textHandle_)) t->SetText(text_ + (caret ? "|" : ""));
    if (Text* p = Live(placeholder, seenPlaceholder_, placeholderHandle_))
        p->GetElement().SetActive(text_.empty() && focused_ != this);
}

void InputField::BindFields(TemplateBinder& b) {
    b.Optional("textComponent", textComponent);
    b.Optional("placeholder", placeholder);
    // Shows text that was set before the text children were bound.
    Refresh();
}

void InputField::Configure(const nlohmann::json& props) {
    characterLimit = props.value("characterLimit", characterLimit);
    multiLine = props.value("multiLine", multiLine);
}

// ---------------------------------------------------------------- ScrollRect
void ScrollRect::OnBeginDrag(PointerEvent&) {
    dragging_ = true;
    // Stops a glide still running from the previous drag.
    velocity_ = {0, 0};
}

void ScrollRect::OnDrag(PointerEvent& e) {
    if (!content) return;
    // Drag deltas are in screen pixels; the content moves in its parent's units.
    Element* parent = content->Parent();
    glm::vec2 d = e.delta;
    // Converts both ends of the movement and subtracts them, so the parent's position cancels out
    // and its scale remains.
    if (parent) d = parent->WorldToLocal(e.position) - parent->WorldToLocal(e.position - e.delta);
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    content->anchoredPosition += d;
    // Treats each drag event as one sixtieth of a second: a move of 5 units becomes a speed of 300
    // units per second for the glide after release.
    velocity_ = d * 60.0f;
    Clamp();
}

void ScrollRect::OnEndDrag(PointerEvent&) { dragging_ = false; }

void ScrollRect::LateUpdate(float dt) {
    if (!content) return;
    // Glides until the speed falls to 1 unit per second. Raising the rate to the power dt makes
    // the slowdown independent of frame rate: at 0.135, a speed of 600 drops to about 81 after one
    // second.
    if (!dragging_ && glm::length(velocity_) > 1.0f) {
        content->anchoredPosition += velocity_ * dt;
        velocity_ *= std::pow(decelerationRate, dt);
    }
    // Runs even without movement, since the content or viewport may have changed size since the
    // last frame.
    Clamp();
}

void ScrollRect::Clamp() {
    if (!content) return;
    Element& view = viewport ? *viewport : GetElement();
    const glm::vec2 viewSize = view.Size();
    const glm::vec2 contentSize = content->Size();
    // Content is anchored at the top-left of the viewport: x runs 0..-(overflow), y 0..+overflow.
    const float maxX = std::max(0.0f, contentSize.x - viewSize.x);
    // Content that fits gives a limit of 0, which pins it to the start. Content 1000 high in a
    // view 400 high can move from 0 to 600.
    const float maxY = std::max(0.0f, contentSize.y - viewSize.y);
    glm::vec2& p = content->anchoredPosition;
    const float px = std::clamp(p.x, -maxX, 0.0f), py = std::clamp(p.y, 0.0f, maxY);
    // Reaching an edge ends the glide on that axis while the other axis keeps its speed.
    if (px != p.x) velocity_.x = 0;
    if (py != p.y) velocity_.y = 0;
    p = {px, py};
}

// Reports the vertical axis whenever vertical scrolling is on, even if both are. Content that fits
// gives 0. With 600 units of overflow, an offset of 150 gives 0.25. Horizontal offsets are
// negative, hence the sign change.
float ScrollRect::NormalizedPosition() const {
    if (!content) return 0;
    Element& view = viewport ? *viewport : const_cast<ScrollRect*>(this)->GetElement();
    if (vertical) {
        const float maxY = std::max(0.0f, content->Size().y - view.Size().y);
        return maxY > 0 ? content->anchoredPosition.y / maxY : 0.0f;
    }
    const float maxX = std::max(0.0f, content->Size().x - view.Size().x);
    return maxX > 0 ? -content->anchoredPosition.x / maxX : 0.0f;
}

void ScrollRect::SetNormalizedPosition(float t) {
    if (!content) return;
    Element& view = viewport ? *viewport : GetElement();
    t = std::clamp(t, 0.0f, 1.0f);
    if (vertical) content->anchoredPosition.y = t * std::max(0.0f, content->Size().y - view.Size().y);
    else content->anchoredPosition.x = -t * std::max(0.0f, content->Size().x - view.Size().x);
    // Drops leftover speed, which would otherwise carry the content away from the position just
    // set.
    velocity_ = {0, 0};
}

void ScrollRect::BindFields(TemplateBinder& b) {
    // Looks up the name held at this moment, so a custom content name has an effect just when
    // Configure has run before this.
    b.Optional(contentName, content);
    b.Optional("viewport", viewport);
}

void ScrollRect::Configure(const nlohmann::json& props) {
    horizontal = props.value("horizontal", horizontal);
    vertical = props.value("vertical", vertical);
    // The element that scrolls, when it is not named "content" (a list root named for its owner).
    contentName = props.value("content", contentName);
}

// ---------------------------------------------------------------- LayoutGroup
void LayoutGroup::Arrange() {
    Element& e = GetElement();
    std::vector<Element*> kids;
    for (auto& c : e.Children())
        if (c->ActiveSelf() && !c->IsDestroyed()) kids.push_back(c.get());
    const float left = padding.x, right = padding.y, top = padding.z, bottom = padding.w;
    const Rect r = e.LocalRect();
    glm::vec2 needed{0, 0};
    if (kind == Kind::Grid) {
        int cols = constraintCount;
        // The last column needs no spacing after it, so one spacing is added to the width before
        // dividing. At width 350 without padding, cells of 100 and spacing 10 give 360 / 110, cut
        // down to 3 columns.
        if (cols <= 0) cols = std::max(1, static_cast<int>((r.width - left - right + spacing.x) / (cellSize.x + spacing.x)));
        int i = 0;
        for (Element* k : kids) {
            const int col = i % cols, row = i / cols;
            k->anchorMin = k->anchorMax = {0, 1};
            k->pivot = {0.5f, 0.5f};
            k->sizeDelta = cellSize;
            // Children hang from the parent's top-left corner by their centres, and y is negative
            // going down. With cells of 100, spacing 10 and no padding, column 1 is centred at 110
            // + 50 = 160.
            k->anchoredPosition = {left + static_cast<float>(col) * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
                                   -(top + static_cast<float>(row) * (cellSize.y + spacing.y) + cellSize.y * 0.5f)};
            ++i;
        }
        // Rounds up, so a partly filled last row counts: 7 children in 3 columns give 9 / 3 = 3
        // rows.
        const int rows = (static_cast<int>(kids.size()) + cols - 1) / cols;
        needed = {left + right + static_cast<float>(cols) * (cellSize.x + spacing.x) - spacing.x,
                  top + bottom + static_cast<float>(rows) * (cellSize.y + spacing.y) - spacing.y};
    } else if (kind == Kind::Vertical) {
        float y = top;
        for (Element* k : kids) {
            // Children keep their own size here; just their anchors, pivot and position are set.
            // When centred, the left padding plays no part.
            const glm::vec2 s = k->Size();
            k->anchorMin = k->anchorMax = {childCenter ? 0.5f : 0.0f, 1};
            k->pivot = {childCenter ? 0.5f : 0.0f, 1};
            k->anchoredPosition = {childCenter ? 0.0f : left, -y};
            y += s.y + spacing.y;
        }
        // Takes back the spacing added after the last child. Top 10, two children 50 high, spacing
        // 5 and bottom 10 give 120 - 5 + 10 = 125.
        needed = {r.width, y - (kids.empty() ? 0 : spacing.y) + bottom};
    } else {
        float x = left;
        for (Element* k : kids) {
            const glm::vec2 s = k->Size();
            k->anchorMin = k->anchorMax = {0, childCenter ? 0.5f : 1.0f};
            k->pivot = {0, childCenter ? 0.5f : 1.0f};
            k->anchoredPosition = {x, childCenter ? 0.0f : -top};
            x += s.x + spacing.x;
        }
        needed = {x - (kids.empty() ? 0 : spacing.x) + right, r.height};
    }
    if (fitContent) {
        const Rect pr = e.Parent() ? e.Parent()->LocalRect() : Rect{};
        // sizeDelta counts on top of the span between the anchors, so that span is subtracted. An
        // element stretched over a parent 400 high that needs 500 gets 100. A column leaves its
        // width alone and a row its height, while a grid sets both.
        const glm::vec2 anchorSpan = (e.anchorMax - e.anchorMin) * glm::vec2(pr.width, pr.height);
        if (kind != Kind::Horizontal) e.sizeDelta.y = std::max(0.0f, needed.y) - anchorSpan.y;
        if (kind != Kind::Vertical) e.sizeDelta.x = std::max(0.0f, needed.x) - anchorSpan.x;
    }
}

void LayoutGroup::Configure(const nlohmann::json& props) {
    // A missing or unknown kind selects a column, even if the field held something else before.
    const std::string k = props.value("kind", "vertical");
    kind = k == "grid" ? Kind::Grid : k == "horizontal" ? Kind::Horizontal : Kind::Vertical;
    cellSize = JsonVec2(props.value("cellSize", nlohmann::json()), cellSize);
    spacing = JsonVec2(props.value("spacing", nlohmann::json()), spacing);
    // Padding is taken just as an array of exactly four numbers, in the order left, right, top,
    // bottom; any other shape keeps the current padding.
    if (auto p = props.find("padding"); p != props.end() && p->is_array() && p->size() == 4)
        padding = {(*p)[0].get<float>(), (*p)[1].get<float>(), (*p)[2].get<float>(), (*p)[3].get<float>()};
    constraintCount = props.value("columns", constraintCount);
    fitContent = props.value("fitContent", fitContent);
    childCenter = props.value("center", childCenter);
}

// The strings are the names the registry files each type under. For the widgets defined here they
// equal what TypeName() returns, so a rename has to change both.
void RegisterUiComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<UIImage>("Image");
    r.Add<RawImage>("RawImage");
    r.Add<Text>("Text");
    r.Add<RectMask>("RectMask");
    r.Add<TouchArea>("TouchArea");
    r.Add<Slider>("Slider");
    r.Add<InputField>("InputField");
    r.Add<ScrollRect>("ScrollRect");
    r.Add<LayoutGroup>("LayoutGroup");
    r.Add<ParticleBurst>("ParticleBurst");
}

}  // namespace pelloria
