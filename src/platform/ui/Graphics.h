#pragma once
// Interface graphics: images (simple and nine-sliced), raw images and masks.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/reactive/Provider.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace pelloria {

class Texture;

// Finds a sprite by atlas and name ("Interface", "play_button"); the game's asset loader answers
// the look-up while it lives. None when either is unknown or nobody answers.
class SpriteLibrary {
public:
    using SpriteSource = Provider<const Sprite*(const std::string& atlas, const std::string& name)>;
    static SpriteSource& Sprites();
    // The atlas of a reference without "Atlas/" (the game's interface atlas). Without one, such a
    // reference names no sprite.
    static void SetDefaultAtlas(std::string atlas);
    static const std::string& DefaultAtlas();
    // Asked to load an atlas that a sprite names before the atlas's group has loaded (the title
    // screen's pictures): the asset loader answers it.
    using AtlasRequests = Provider<void(const std::string& atlas)>;
    static AtlasRequests& LateAtlases();
    static void RequestAtlas(const std::string& atlas);
    static const Sprite* Find(const std::string& atlas, const std::string& name);
    // "Atlas/name", or a name in the default atlas.
    static const Sprite* Find(const std::string& reference);
    // The atlas a reference names.
    static std::string AtlasOf(const std::string& reference);
};

class Graphic : public Component {
public:
    glm::vec4 color{1, 1, 1, 1};
    bool raycastTarget = true;
    // An optional material (a drawing program with its values); null draws with the plain program.
    std::optional<Material> material;

    bool IsRaycastTarget() const override { return raycastTarget; }
    void Configure(const nlohmann::json& props) override;
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
};

class UIImage : public Graphic {
public:
    enum class Type { Simple, Sliced };
    Type type = Type::Simple;
    bool preserveAspect = false;
    // A full-screen picture: scaled to cover the element's rect at its own aspect ratio, the
    // overflow centred and cut off by the screen's edge (never stretched).
    bool cropToFill = false;
    float pixelsPerUnitMultiplier = 1.0f;
    // Touches pass through pixels whose alpha is below this (0: the whole rectangle takes touches).
    float alphaHitThreshold = 0.0f;
    // Without a sprite, draw a plain rectangle of the colour.
    bool fillWhenEmpty = false;
    // The colour of that rectangle, when it differs from the tint of the picture.
    std::optional<glm::vec4> emptyFillColor;

    const Sprite* GetSprite() const { return sprite_.texture ? &sprite_ : nullptr; }
    void SetSprite(const Sprite* sprite);
    void SetSprite(const Sprite& sprite) { SetSprite(&sprite); }
    // Sizes the element to the sprite's original pixel size.
    void SetNativeSize();

    void Draw(DrawContext& ctx) override;
    bool HitTest(float localX, float localY) const override;
    void Configure(const nlohmann::json& props) override;
    std::string TypeName() const override { return "UIImage"; }

private:
    // A sprite named by the layout but not found yet: looked up again when drawn.
    std::string pendingSprite_;
    Sprite sprite_{};
    std::shared_ptr<std::vector<std::uint8_t>> alphaCache_;
};

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    glm::vec2 uv0{0, 0}, uv1{1, 1};
    void Draw(DrawContext& ctx) override;
    std::string TypeName() const override { return "RawImage"; }
};

// Children outside this element's rectangle are clipped (scroll views, panels).
class RectMask : public Component {
public:
    bool ClipsChildren() const override { return true; }
    std::string TypeName() const override { return "RectMask"; }
};

// A plain hit area with no picture (full-screen touch areas).
class TouchArea : public Graphic {
public:
    void Draw(DrawContext&) override {}
    std::string TypeName() const override { return "TouchArea"; }
};

}  // namespace pelloria
