#version 300 es
// Parts with colour channels. The main image is the part's shading in grey, with alpha. Its "_base"
// mask (_Color1Tex) carries channels 1, 3, 5 in red, green and blue; its "_sub" mask (_Color2Tex)
// carries channels 2, 4, 6. Each pixel is the shading multiplied by the mask-weighted channel
// colours; what no mask covers keeps the main image's own colour. Without a "_base" mask
// (_BaseColor 0) channel 1 takes everything the "_sub" mask leaves, so brows and hair without masks
// still take their colour.
precision highp float;

in vec2 v_uv;
in vec4 v_color;
flat in uint v_material;

struct Properties {
    int _MainTex;
    float _GrayScale;           // = 0
    float _BaseColor;           // = 0
    int _Color1Tex;             // = black
    int _Color2Tex;             // = black
    vec4 _Color1;               // = 1 1 1 1
    vec4 _Color2;               // = 1 1 1 1
    vec4 _Color3;               // = 1 1 1 1
    vec4 _Color4;               // = 1 1 1 1
    vec4 _Color5;               // = 1 1 1 1
    vec4 _Color6;               // = 1 1 1 1
    vec4 _Color1TexAtlasOffset; // = 0 0 1 1
    vec4 _Color1TexAtlasRect;   // = 0 1 1 0
    vec4 _Color2TexAtlasOffset; // = 0 0 1 1
    vec4 _Color2TexAtlasRect;   // = 0 1 1 0
};
layout(std140) uniform pl_Materials { Properties pl_material[PL_MATERIALS]; };

out vec4 fragColor;

// Mask placement (see ComputeMaskPlacement in the engine): offset.x is the step in page pixels from
// the main region's original box to the mask's, offset.y the same step measured upwards (v grows
// downwards here, hence the minus); rect is the mask region's left, right, bottom and top uv.
// Outside that region the mask is empty.
vec3 MaskWeights(int page, int mask, vec4 offset, vec4 rect) {
    vec2 mainSize = pl_TextureSize(page);
    vec2 maskSize = pl_TextureSize(mask);
    vec2 p = v_uv * mainSize;
    vec2 q = vec2(p.x + offset.x, p.y - offset.y) / maskSize;
    vec2 lo = vec2(min(rect.x, rect.y), min(rect.z, rect.w));
    vec2 hi = vec2(max(rect.x, rect.y), max(rect.z, rect.w));
    if (any(lessThan(q, lo)) || any(greaterThan(q, hi))) return vec3(0.0);
    // Stay half a pixel inside the region so filtering never reaches a neighbour in the page.
    vec2 half_texel = 0.5 / maskSize;
    q = clamp(q, min(lo + half_texel, hi), max(hi - half_texel, lo));
    vec4 w = pl_Texture(mask, q);
    return w.rgb * w.a;
}

vec3 Tint(vec4 c) { return mix(vec3(1.0), c.rgb, c.a); }

vec3 Gray(vec3 rgb) { return vec3(dot(rgb, vec3(0.299, 0.587, 0.114))); }

void main() {
    Properties m = pl_material[v_material];
    vec4 shade = pl_Texture(m._MainTex, v_uv);
    vec3 odd = MaskWeights(m._MainTex, m._Color1Tex, m._Color1TexAtlasOffset, m._Color1TexAtlasRect);
    vec3 even = MaskWeights(m._MainTex, m._Color2Tex, m._Color2TexAtlasOffset, m._Color2TexAtlasRect);
    if (m._BaseColor < 0.5) odd = vec3(max(0.0, 1.0 - (even.r + even.g + even.b)), 0.0, 0.0);
    float total = odd.r + odd.g + odd.b + even.r + even.g + even.b;
    if (total > 1.0) {
        odd /= total;
        even /= total;
        total = 1.0;
    }
    vec3 tint = odd.r * Tint(m._Color1) + even.r * Tint(m._Color2) + odd.g * Tint(m._Color3) + even.g * Tint(m._Color4) +
                odd.b * Tint(m._Color5) + even.b * Tint(m._Color6) + (1.0 - total) * vec3(1.0);
    vec4 c = vec4(shade.rgb * tint, shade.a) * v_color;
    c.rgb = mix(c.rgb, Gray(c.rgb), clamp(m._GrayScale, 0.0, 1.0));
    fragColor = c;
}
