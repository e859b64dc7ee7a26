/*
 * Turns a sprite and a target rect into textured quads, plain or nine-slice. Both entry points go
 * through AppendCells, which cuts each axis separately with MakeAxis, clips the resulting cells to
 * the packed pixels with Cell, and lets Emit write four vertices for each column and row that both
 * hold pixels. A plain quad is the same path with zero borders, which leaves one cell per axis.
 */
#include "platform/render/SpriteMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pelloria {
namespace {

struct Axis {
    // Cut positions in the original's pixels and where they land in the rect.
    std::array<float, 4> cuts{};
    // Runs parallel to cuts: dest[i] is where cuts[i] lands, and entries from count onwards are
    // unused zeros.
    std::array<float, 4> dest{};
    int count = 0;  // cuts used: 2 (no border) or 4
};

Axis MakeAxis(float original, float startBorder, float endBorder, float from, float to, float scale) {
    Axis axis;
    startBorder = std::clamp(startBorder, 0.0f, original);
    // The start border is served first and the end border gets what is left, so the cuts never run
    // backwards: 60 and 60 on an original of 100 become 60 and 40.
    endBorder = std::clamp(endBorder, 0.0f, original - startBorder);
    if (startBorder <= 0 && endBorder <= 0) {
        axis.cuts = {0, original, 0, 0};
        axis.dest = {from, to, 0, 0};
        axis.count = 2;
        return axis;
    }
    float a = startBorder * scale;
    float b = endBorder * scale;
    const float available = std::fabs(to - from);
    if (a + b > available && a + b > 0) {
        // Borders of 30 and 10 units on a side of 20 give k = 0.5, so they shrink to 15 and 5 and
        // the middle cell gets no length.
        const float k = available / (a + b);
        a *= k;
        b *= k;
    }
    // The rect may run towards smaller coordinates; the sign keeps both borders pointing inwards
    // then.
    const float sign = to >= from ? 1.0f : -1.0f;
    axis.cuts = {0, startBorder, original - endBorder, original};
    axis.dest = {from, from + sign * a, to - sign * b, to};
    axis.count = 4;
    return axis;
}

// The part of cell [cuts[i], cuts[i+1]] that holds packed pixels [packedFrom, packedTo], as
// positions in the rect and texture coordinates.
bool Cell(const Axis& axis, int i, float packedFrom, float packedTo, float uvFrom, float uvTo, float out[4]) {
    const float c0 = axis.cuts[static_cast<std::size_t>(i)];
    const float c1 = axis.cuts[static_cast<std::size_t>(i) + 1];
    // A cell is empty when its border is zero or the borders use up the original; leaving here
    // also keeps place() from dividing by zero.
    if (c1 <= c0) return false;
    const float a = std::max(c0, packedFrom);
    const float b = std::min(c1, packedTo);
    if (b <= a) return false;
    const float d0 = axis.dest[static_cast<std::size_t>(i)];
    const float d1 = axis.dest[static_cast<std::size_t>(i) + 1];
    // place() measures from the cell's cuts, uv() from the packed pixels. With packed pixels 10 to
    // 50 and a cell 0 to 20 landing on 0 to 40, a is 10 and b is 20: positions 20 and 40, and the
    // first quarter of the uv range.
    auto place = [&](float v) { return d0 + (v - c0) / (c1 - c0) * (d1 - d0); };
    auto uv = [&](float v) { return uvFrom + (v - packedFrom) / (packedTo - packedFrom) * (uvTo - uvFrom); };
    out[0] = place(a);
    out[1] = place(b);
    out[2] = uv(a);
    out[3] = uv(b);
    return true;
}

// In xs and ys, entries 0 and 1 are positions and 2 and 3 the matching texture coordinates, as
// Cell fills them.
void Emit(std::vector<Vertex>& out, const float xs[4], const float ys[4], glm::u8vec4 color) {
    out.emplace_back(glm::vec2(xs[0], ys[0]), glm::vec2(xs[2], ys[2]), color);
    out.emplace_back(glm::vec2(xs[1], ys[0]), glm::vec2(xs[3], ys[2]), color);
    out.emplace_back(glm::vec2(xs[1], ys[1]), glm::vec2(xs[3], ys[3]), color);
    out.emplace_back(glm::vec2(xs[0], ys[1]), glm::vec2(xs[2], ys[3]), color);
}

void AppendCells(std::vector<Vertex>& out, const Sprite& sprite, const CornerRect& rect, const glm::vec4& color,
                 bool useBorder, float borderScale) {
    if (sprite.width <= 0 || sprite.height <= 0) return;
    // A sprite without an original size counts as untrimmed in that direction, which also keeps
    // the axis length above zero.
    const float ow = static_cast<float>(sprite.originalWidth > 0 ? sprite.originalWidth : sprite.width);
    const float oh = static_cast<float>(sprite.originalHeight > 0 ? sprite.originalHeight : sprite.height);
    const glm::vec4 border = useBorder ? sprite.border : glm::vec4(0.0f);
    const Axis ax = MakeAxis(ow, border.x, border.y, rect.left, rect.right, borderScale);
    const Axis ay = MakeAxis(oh, border.z, border.w, rect.top, rect.bottom, borderScale);
    const float px0 = static_cast<float>(sprite.offsetX);
    const float px1 = px0 + static_cast<float>(sprite.width);
    const float py0 = static_cast<float>(sprite.offsetY);
    const float py1 = py0 + static_cast<float>(sprite.height);
    const glm::u8vec4 packed = PackColor(color);
    for (int j = 0; j + 1 < ay.count; ++j) {
        float ys[4];
        if (!Cell(ay, j, py0, py1, sprite.uv0.y, sprite.uv1.y, ys)) continue;
        for (int i = 0; i + 1 < ax.count; ++i) {
            float xs[4];
            if (!Cell(ax, i, px0, px1, sprite.uv0.x, sprite.uv1.x, xs)) continue;
            Emit(out, xs, ys, packed);
        }
    }
}

}  // namespace

void AppendSpriteQuad(std::vector<Vertex>& out, const Sprite& sprite, const CornerRect& rect, const glm::vec4& color) {
    AppendCells(out, sprite, rect, color, false, 1.0f);
}

void AppendNineSlice(std::vector<Vertex>& out, const Sprite& sprite, const CornerRect& rect, const glm::vec4& color,
                     float borderScale) {
    AppendCells(out, sprite, rect, color, true, borderScale);
}

}  // namespace pelloria
