/*
 * Fits an element between the left and right edges of the safe area once at start, and sets a
 * text's line spacing at language changes while its component is enabled.
 */
#include "app/SafeArea.h"

#include <nlohmann/json.hpp>

#include "platform/i18n/Localization.h"
#include "platform/runtime/Application.h"
#include "platform/scene/Element.h"
#include "platform/ui/Text.h"

namespace pelloria {

void SafeArea::Start() {
    auto& app = Application::Instance();
    const glm::vec4 safe = app.SafeArea();  // x, y, width, height in pixels
    const float screenWidth = static_cast<float>(app.ScreenSize().x);
    if (safe.x > 0 && screenWidth > 0) {
        Element& e = GetElement();
        // Pixels become fractions of the width: x 120 and width 2160 on a 2400-pixel screen give
        // anchors 0.05 and 0.95.
        e.anchorMin = {safe.x / screenWidth, 0.0f};
        e.anchorMax = {(safe.x + safe.z) / screenWidth, 1.0f};
    }
}

void LocalizedTextLineSpacing::Configure(const nlohmann::json& props) {
    font = props.value("font", font);
    lineSpacing = props.value("lineSpacing", lineSpacing);
    fallbackLineSpacing = props.value("fallbackLineSpacing", fallbackLineSpacing);
}

void LocalizedTextLineSpacing::OnEnable() {
    sub_ = Localization::Instance().LanguageChanged().Subscribe([this] { Apply(); });
}

// Assigning an empty subscription drops the held one, whose callback captures this.
void LocalizedTextLineSpacing::OnDisable() { sub_ = Subscription(); }

void LocalizedTextLineSpacing::Apply() {
    Text* text = GetElement().Find<Text>();
    if (!text) return;
    text->lineSpacing = Fonts::CurrentFontName() == font ? lineSpacing : fallbackLineSpacing;
}

}  // namespace pelloria
