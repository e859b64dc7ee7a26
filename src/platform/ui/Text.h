#pragma once
// Text drawn with SDL_ttf from real fonts: wrapped to the element's width, aligned, with line
// spacing, optionally shrunk to fit. A translation key makes the text follow the language.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/reactive/Subscription.h"
#include "platform/ui/Graphics.h"

typedef struct _TTF_Font TTF_Font;

namespace pelloria {

class Texture;

class Fonts {
public:
    // Reads assets/fonts/fonts.json: the font files to use per script, searched in order.
    static bool Load(const std::string& assetDir);
    // The face for the current language (Hangul needs its own font).
    static TTF_Font* Get(int pixelSize, bool bold);
    static std::string CurrentFontName();
    static void Shutdown();
};

class Text : public Graphic {
public:
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    // Shows the translation of `key` and follows language changes; "" stops following.
    void SetKey(std::string key);
    const std::string& Key() const { return key_; }

    float fontSize = 36.0f;
    bool bold = false;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    float lineSpacing = 1.0f;
    bool wrap = true;
    bool bestFit = false;
    float minFontSize = 14.0f;
    // Shadow under the glyphs, for text over pictures.
    bool shadow = false;
    // Off for text a player typed: "<b>" stays as written instead of turning bold.
    bool richText = true;
    glm::vec4 shadowColor{0, 0, 0, 0.35f};

    // Size of the laid-out text in local units (after the last draw or a call to Layout).
    glm::vec2 PreferredSize();
    // The width in local units of `text` set on one line at `size`, in this text's face for the
    // current language, as the layout at one pixel per unit measures it; 0 without a font.
    float LineWidth(const std::string& text, float size) const;
    const std::string& FontName() const { return fontName_; }

    void Draw(DrawContext& ctx) override;
    void OnEnable() override;
    void OnDisable() override;
    void Configure(const nlohmann::json& props) override;
    bool IsRaycastTarget() const override { return false; }
    std::string TypeName() const override { return "Text"; }

private:
    void Rebuild(float scale, float width, float height);
    // Whether the texture was drawn for the current text and settings in a box of that size (at
    // any pixel scale).
    bool IsBuiltFor(float width, float height) const;
    std::string text_;
    std::string key_;
    std::string fontName_;
    Subscription languageSub_;
    std::shared_ptr<Texture> texture_;
    // What the texture was drawn for; a change of any of it draws the text again.
    struct Built {
        std::string text, language;
        float pxScale = 0, width = 0, height = 0, fontSize = 0, lineSpacing = 0;
        bool bold = false, wrap = false, bestFit = false;
        HAlign hAlign = HAlign::Center;
        bool valid = false;
    };
    Built built_;
    glm::vec2 textureSize_{0, 0};  // in local units
};

}  // namespace pelloria
