/*
 * Holds the arithmetic behind placing, turning, scaling, photographing and captioning things in a
 * scene. The functions keep no state and touch no elements, so each result follows from the
 * arguments and the constants alone. Corner drags take offsets from the thing's centre, and their
 * turn passes through the same angle normalising that saving uses.
 */
#include "studio/SceneRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pelloria::scene {

int NextPlacementOffset(int offset) {
    const int next = offset + PlacementStep;
    // PlacementLast itself is still used; the step past it starts again at 0.
    return next <= PlacementLast ? next : 0;
}

float NormalizeDegrees(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    // fmod keeps the sign, so -90 stays -90 until this makes it 270.
    if (a < 0.0f) a += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in a float, which has to become 0.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

float SnapToQuarterTurn(float degrees, float tolerance) {
    const float a = NormalizeDegrees(degrees);
    // Zero is approached from both ends: with a tolerance of 5, both 3 and 357 give 0. An angle
    // exactly 5 away is left as it is.
    if (a < tolerance || a > 360.0f - tolerance) return 0.0f;
    for (float quarter : {90.0f, 180.0f, 270.0f})
        if (std::fabs(a - quarter) < tolerance) return quarter;
    return a;
}

glm::vec2 CornerDragScale(glm::vec2 originalScale, glm::vec2 startOffset, glm::vec2 offsetNow) {
    const float start = glm::length(startOffset);
    // A drag that began on the entity's centre has no direction to scale along: the size stays.
    float s = start > 1e-5f ? std::fabs(originalScale.x) * glm::length(offsetNow) / start : std::fabs(originalScale.x);
    // Clamped before the sign returns, so mirrored things have the same limits.
    s = std::clamp(s, MinEntityScale, MaxEntityScale);
    // One size serves both axes, and only x carries the mirroring. From scale -1, a finger going
    // from 100 to 150 away gives (-1.5, 1.5), if within the limits.
    return {originalScale.x >= 0.0f ? s : -s, s};
}

namespace {
glm::vec2 Direction(glm::vec2 v) {
    const float len = glm::length(v);
    // Too short to have a direction; dividing by such a length would give nonsense.
    return len < 1e-5f ? glm::vec2(0.0f) : v / len;
}
}  // namespace

float CornerDragRotation(float originalDegrees, glm::vec2 startOffset, glm::vec2 offsetNow, float tolerance) {
    const glm::vec2 from = Direction(startOffset), to = Direction(offsetNow);
    float turn = 0.0f;
    // The cross and dot products give the signed turn, from -180 to 180: from (1, 0) to (0, 1) is
    // 90. If either direction is missing the turn stays 0.
    if (from != glm::vec2(0.0f) && to != glm::vec2(0.0f))
        turn = glm::degrees(std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to)));
    return SnapToQuarterTurn(originalDegrees + turn, tolerance);
}

float Brightness(const Color& c) { return std::sqrt(0.299f * c.r * c.r + 0.587f * c.g * c.g + 0.114f * c.b * c.b); }

Color ProperTextColor(const Color& boxColor) {
    // Pure red has a brightness of about 0.55 and gets white text; pure green has about 0.77 and
    // gets black.
    return Brightness(boxColor) < 0.6275f ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1};
}

PhotoShape NextPhotoShape(PhotoShape shape) {
    const int next = static_cast<int>(shape) + 1;
    return static_cast<PhotoShape>(next == PhotoShapeCount ? 0 : next);
}

float GuideWidth(PhotoShape shape, glm::vec2 canvas) {
    switch (shape) {
    case PhotoShape::Whole: return 0.0f;
    // The width of one side bar: a 1920 by 1080 canvas gives (1920 - 1080) / 2 = 420.
    case PhotoShape::Square: return std::max(0.0f, (canvas.x - canvas.y) / 2.0f);
    // The kept width is height squared over width, the canvas's own proportions turned upright:
    // 607.5 for 1920 by 1080, so each bar is 656.25.
    case PhotoShape::Upright: return std::max(0.0f, (canvas.x - canvas.y * canvas.y / canvas.x) / 2.0f);
    }
    return 0.0f;
}

glm::ivec2 PhotoSize(PhotoShape shape, glm::ivec2 screen) {
    switch (shape) {
    case PhotoShape::Whole: return screen;
    case PhotoShape::Square: return {std::min(screen.x, screen.y), screen.y};
    case PhotoShape::Upright:
        // Multiplied as long long, since the square of a large height can overflow an int. The
        // result is cut to a whole pixel: 607 for 1920 by 1080.
        return {static_cast<int>(static_cast<long long>(screen.y) * screen.y / std::max(1, screen.x)), screen.y};
    }
    return screen;
}

glm::ivec2 HighResolutionPhotoSize(PhotoShape shape, glm::ivec2 screen) {
    // The scale that makes the whole screen at least 3840 wide, and never less than twice.
    const double k = std::max(2.0, 3840.0 / std::max(1, screen.x));
    const glm::ivec2 big{static_cast<int>(std::lround(screen.x * k)), static_cast<int>(std::lround(screen.y * k))};
    return PhotoSize(shape, big);
}

glm::vec2 ImportedImageSize(glm::vec2 texture, glm::vec2 fitAs, glm::vec2 reference) {
    if (fitAs.x <= 0.0f || fitAs.y <= 0.0f) return {0, 0};
    // The 1 means an image is only ever shrunk. The factor comes from `fitAs` but is applied to
    // `texture`.
    const float s = std::min({reference.x / fitAs.x, reference.y / fitAs.y, 1.0f});
    return texture * s;
}

std::string PhotoFileName(const std::tm& t) {
    char buf[40];
    // tm counts years from 1900 and months from 0.
    std::snprintf(buf, sizeof buf, "TSY_%04d%02d%02d_%02d%02d%02d.png", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

std::string CleanTextBoxText(std::string_view text, int maxCharacters) {
    std::string out;
    int count = 0;
    for (std::size_t i = 0; i < text.size() && count < maxCharacters;) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length in UTF-8; 0 marks a byte that cannot start a character.
        // The limit counts whole characters, not bytes.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = len > 0 && i + len <= text.size();
        unsigned cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; ok && k < len; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are not text.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
                   (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
            ok = false;
        // Stepping one byte and not `len` saves what follows: in E2 41 only E2 is lost and the A
        // stays.
        if (!ok) {
            ++i;  // a broken byte is dropped
            continue;
        }
        const bool control = cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0);
        // Line feed is the one control character kept, so a carriage return and line feed pair
        // becomes a single line feed. Dropped characters do not use up the limit.
        if (!control || cp == '\n') {
            out.append(text.substr(i, len));
            ++count;
        }
        i += len;
    }
    return out;
}

glm::vec4 ThumbnailFit(glm::vec2 screen, glm::vec2 thumb) {
    if (screen.x <= 0 || screen.y <= 0) return {0, 0, thumb.x, thumb.y};
    // The smaller ratio makes both sides fit: 1600 by 900 into 400 by 300 scales by 0.25 to 400 by
    // 225, with bands of 37.5 above and below.
    const float s = std::min(thumb.x / screen.x, thumb.y / screen.y);
    const glm::vec2 size = screen * s;
    return {(thumb.x - size.x) / 2.0f, (thumb.y - size.y) / 2.0f, size.x, size.y};
}

}  // namespace pelloria::scene
