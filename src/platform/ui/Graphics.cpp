/*
 * Finds sprites by reference and draws and hit-tests the interface's pictures. Look-ups and late
 * atlas requests go through shared providers that other code answers, with a default atlas for
 * references that name none. An image reads its layout values in Configure, and a sprite name it
 * cannot resolve there is tried again at Draw. SetSprite is the one place where the image's copy
 * of a sprite changes, so the alpha cache used for touch tests is dropped there too.
 */
#include "platform/ui/Graphics.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/scene/DrawContext.h"
#include "platform/scene/Template.h"

namespace pelloria {
SpriteLibrary::SpriteSource& SpriteLibrary::Sprites() {
    static SpriteSource source;
    return source;
}

namespace {
std::string& CurrentDefaultAtlas() {
    static std::string atlas;
    return atlas;
}
}  // namespace

void SpriteLibrary::SetDefaultAtlas(std::string atlas) { CurrentDefaultAtlas() = std::move(atlas); }

const std::string& SpriteLibrary::DefaultAtlas() { return CurrentDefaultAtlas(); }

SpriteLibrary::AtlasRequests& SpriteLibrary::LateAtlases() {
    static AtlasRequests requests;
    return requests;
}

void SpriteLibrary::RequestAtlas(const std::string& atlas) { (void)LateAtlases().Ask(atlas); }

const Sprite* SpriteLibrary::Find(const std::string& atlas, const std::string& name) {
    return Sprites().Ask(atlas, name).value_or(nullptr);
}

std::string SpriteLibrary::AtlasOf(const std::string& reference) {
    const auto slash = reference.find('/');
    return slash == std::string::npos ? DefaultAtlas() : reference.substr(0, slash);
}

// Only the first slash splits: "Title/logo" is looked up as "logo" in "Title", and "A/b/c" as
// "b/c" in "A".
const Sprite* SpriteLibrary::Find(const std::string& reference) {
    const auto slash = reference.find('/');
    if (slash == std::string::npos) return DefaultAtlas().empty() ? nullptr : Find(DefaultAtlas(), reference);
    return Find(reference.substr(0, slash), reference.substr(slash + 1));
}

// Keys that are absent, and a colour that cannot be parsed, leave the present value, so defaults
// set in code survive a partial layout.
void Graphic::Configure(const nlohmann::json& props) {
    if (auto c = props.find("color"); c != props.end())
        if (auto col = ParseColor(*c)) color = *col;
    raycastTarget = props.value("raycastTarget", raycastTarget);
    if (auto m = props.find("material"); m != props.end() && m->is_string()) {
        material = Material::Create(m->get<std::string>());
    }
}

void UIImage::SetSprite(const Sprite* sprite) {
    // Forgetting the waiting name makes a null sprite stay empty: otherwise the next Draw would
    // look the old name up again.
    pendingSprite_.clear();
    sprite_ = sprite ? *sprite : Sprite{};
    // The cache is sized and indexed by the old sprite's width and height.
    alphaCache_.reset();
}

void UIImage::SetNativeSize() {
    if (!sprite_.texture) return;
    GetElement().SetSize({static_cast<float>(sprite_.originalWidth), static_cast<float>(sprite_.originalHeight)});
}

void UIImage::Draw(DrawContext& ctx) {
    if (!sprite_.texture && !pendingSprite_.empty()) {
        const std::string ref = pendingSprite_;
        const Sprite* sp = SpriteLibrary::Find(ref);
        if (!sp) {
            // The request may load the atlas before it returns, so the look-up is repeated at
            // once; if it still fails, the name stays pending for the next Draw.
            if (const std::string atlas = SpriteLibrary::AtlasOf(ref); !atlas.empty()) {
                SpriteLibrary::RequestAtlas(atlas);
                sp = SpriteLibrary::Find(ref);
            }
        }
        if (sp) {
            SetSprite(sp);
        } else {
            Log::WarningOnce("Image: no sprite \"" + ref + "\"");
        }
    }
    // A separate fill colour gives only red, green and blue; alpha comes from `color`, so fading
    // the image fades its panel too.
    if (!sprite_.texture) {
        // An image without a picture is a plain panel of its colour (backgrounds, dimmers).
        if (fillWhenEmpty) ctx.DrawRect(GetElement().LocalRect(), emptyFillColor ? glm::vec4(glm::vec3(*emptyFillColor), color.a) : color);
        return;
    }
    Rect r = GetElement().LocalRect();
    // Cropping wins over preserveAspect. A 1600x900 picture in a 1000x1000 rect grows to about
    // 1778x1000 and moves left by 389, half the overflow.
    if (cropToFill && sprite_.originalWidth > 0 && sprite_.originalHeight > 0) {
        const float aspect = static_cast<float>(sprite_.originalWidth) / static_cast<float>(sprite_.originalHeight);
        if (r.width / std::max(r.height, 1e-6f) > aspect) {
            const float h = r.width / aspect;
            r.y -= (h - r.height) * 0.5f;
            r.height = h;
        } else {
            const float w = r.height * aspect;
            r.x -= (w - r.width) * 0.5f;
            r.width = w;
        }
    } else if (preserveAspect && sprite_.originalWidth > 0 && sprite_.originalHeight > 0) {
        // Here the rect shrinks instead: a 200x100 picture in a 300x100 rect is drawn 200 wide,
        // moved right by 50.
        const float aspect = static_cast<float>(sprite_.originalWidth) / static_cast<float>(sprite_.originalHeight);
        if (r.width / std::max(r.height, 1e-6f) > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    ctx.DrawSprite(sprite_, r, color, material ? &*material : nullptr, type == Type::Sliced, 1.0f / pixelsPerUnitMultiplier);
}

bool UIImage::HitTest(float localX, float localY) const {
    if (alphaHitThreshold <= 0.0f || !sprite_.texture) return true;
    // Read the sprite's alpha where the point falls (pages are kept on the CPU side once asked).
    const Rect r = GetElement().LocalRect();
    if (r.width <= 0 || r.height <= 0) return false;
    const float u = (localX - r.x) / r.width;
    const float v = 1.0f - (localY - r.y) / r.height;  // from the top
    // The sprite's stored pixels start at an offset inside its original size. With original width
    // 100, offsetX 10 and width 80, u = 0.5 gives column 40, and u = 0.05 gives -5, a miss.
    const float ox = u * static_cast<float>(sprite_.originalWidth) - static_cast<float>(sprite_.offsetX);
    const float oy = v * static_cast<float>(sprite_.originalHeight) - static_cast<float>(sprite_.offsetY);
    if (ox < 0 || oy < 0 || ox >= static_cast<float>(sprite_.width) || oy >= static_cast<float>(sprite_.height)) return false;
    if (!alphaCache_) {
        auto img = sprite_.texture->ReadPixels();
        // Without readable pixels the whole rect takes touches; nothing is cached, so the next
        // test tries again.
        if (!img) return true;
        auto cache = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(sprite_.width * sprite_.height));
        for (int y = 0; y < sprite_.height; ++y)
            for (int x = 0; x < sprite_.width; ++x) {
                const int px = sprite_.x + x, py = sprite_.y + y;
                // Pixels beyond the page keep the cache's initial 0, so they count as fully
                // transparent.
                if (px < img->Width() && py < img->Height())
                    (*cache)[static_cast<std::size_t>(y * sprite_.width + x)] =
                        img->Data()[(static_cast<std::size_t>(py) * static_cast<std::size_t>(img->Width()) + static_cast<std::size_t>(px)) * 4 + 3];
            }
        const_cast<UIImage*>(this)->alphaCache_ = cache;
    }
    const auto a = (*alphaCache_)[static_cast<std::size_t>(static_cast<int>(oy) * sprite_.width + static_cast<int>(ox))];
    return static_cast<float>(a) / 255.0f >= alphaHitThreshold;
}

void UIImage::Configure(const nlohmann::json& props) {
    Graphic::Configure(props);
    if (auto s = props.find("sprite"); s != props.end() && s->is_string()) {
        const Sprite* sp = SpriteLibrary::Find(s->get<std::string>());
        SetSprite(sp);
        // Must follow SetSprite, which clears the pending name.
        if (!sp) pendingSprite_ = s->get<std::string>();
    }
    // False or absent leaves the type as it is; this key can only switch slicing on.
    if (props.value("sliced", false)) type = Type::Sliced;
    preserveAspect = props.value("preserveAspect", preserveAspect);
    cropToFill = props.value("cropToFill", cropToFill);
    if (auto f = props.find("fill"); f != props.end()) {
        if (f->is_boolean()) {
            fillWhenEmpty = f->get<bool>();
        } else if (auto c = ParseColor(*f)) {
            fillWhenEmpty = true;
            emptyFillColor = *c;
        }
    }
    alphaHitThreshold = props.value("alphaHitThreshold", alphaHitThreshold);
    pixelsPerUnitMultiplier = props.value("pixelsPerUnit", pixelsPerUnitMultiplier);
    if (props.value("nativeSize", false) && sprite_.texture) {
        GetElement().sizeDelta = {static_cast<float>(sprite_.originalWidth), static_cast<float>(sprite_.originalHeight)};
    }
}

void RawImage::Draw(DrawContext& ctx) {
    if (!texture) return;
    ctx.DrawTexture(*texture, GetElement().LocalRect(), uv0, uv1, color, material ? &*material : nullptr);
}

}  // namespace pelloria
