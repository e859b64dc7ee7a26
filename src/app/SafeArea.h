#pragma once
// Small interface helpers: keeping a panel clear of a side notch, line spacing that follows the
// font of the language, and an inert marker.
#include <string>

#include "platform/reactive/Subscription.h"
#include "platform/scene/Component.h"

namespace pelloria {

class Text;

class SafeArea : public Component {
public:
    void Start() override;
    std::string TypeName() const override { return "SafeArea"; }
};

class LocalizedTextLineSpacing : public Component {
public:
    std::string font;  // name of the reference font
    float lineSpacing = 1.0f;
    float fallbackLineSpacing = 1.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Configure(const nlohmann::json& props) override;
    std::string TypeName() const override { return "LocalizedTextLineSpacing"; }

private:
    void Apply();
    Subscription sub_;
};

class CanvasDebugger : public Component {
public:
    std::string TypeName() const override { return "CanvasDebugger"; }
};

}  // namespace pelloria
