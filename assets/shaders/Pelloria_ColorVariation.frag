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

uniform sampler2D _MainTex;
uniform float _GrayScale; // = 0
uniform vec4 _Color1;     // = 1 1 1 1
uniform vec4 _Color2;     // = 1 1 1 1
uniform vec4 _Color3;     // = 1 1 1 1
uniform vec4 _Color4;     // = 1 1 1 1
uniform vec4 _Color5;     // = 1 1 1 1
uniform vec4 _Color6;     // = 1 1 1 1
uniform float _BaseColor; // = 0

uniform sampler2D _Color1Tex;      // = black
uniform vec4 _Color1TexAtlasOffset; // = 0 0 1 1
uniform vec4 _Color1TexAtlasRect;   // = 0 1 1 0
uniform sampler2D _Color2Tex;      // = black
uniform vec4 _Color2TexAtlasOffset; // = 0 0 1 1
uniform vec4 _Color2TexAtlasRect;   // = 0 1 1 0

out vec4 fragColor;

// Mask placement (see ComputeMaskPlacement in the engine): offset.x is the step in page pixels from
// the main region's original box to the mask's, offset.y the same step measured upwards (v grows
// downwards here, hence the minus); rect is the mask region's left, right, bottom and top uv.
// Outside that region the mask is empty.
vec3 MaskWeights(sampler2D mask, vec4 offset, vec4 rect) {
    vec2 mainSize = vec2(textureSize(_MainTex, 0));
    vec2 maskSize = vec2(textureSize(mask, 0));
    vec2 p = v_uv * mainSize;
    vec2 q = vec2(p.x + offset.x, p.y - offset.y) / maskSize;
    vec2 lo = vec2(min(rect.x, rect.y), min(rect.z, rect.w));
    vec2 hi = vec2(max(rect.x, rect.y), max(rect.z, rect.w));
    if (any(lessThan(q, lo)) || any(greaterThan(q, hi))) return vec3(0.0);
    // Stay half a pixel inside the region so filtering never reaches a neighbour in the page.
    vec2 half_texel = 0.5 / maskSize;
    q = clamp(q, min(lo + half_texel, hi), max(hi - half_texel, lo));
    vec4 m = texture(mask, q);
    return m.rgb * m.a;
}

vec3 Tint(vec4 c) { return mix(vec3(1.0), c.rgb, c.a); }

vec3 Gray(vec3 rgb) { return vec3(dot(rgb, vec3(0.299, 0.587, 0.114))); }

void main() {
    vec4 shade = texture(_MainTex, v_uv);
    vec3 odd = MaskWeights(_Color1Tex, _Color1TexAtlasOffset, _Color1TexAtlasRect);
    vec3 even = MaskWeights(_Color2Tex, _Color2TexAtlasOffset, _Color2TexAtlasRect);
    if (_BaseColor < 0.5) odd = vec3(max(0.0, 1.0 - (even.r + even.g + even.b)), 0.0, 0.0);
    float total = odd.r + odd.g + odd.b + even.r + even.g + even.b;
    if (total > 1.0) {
        odd /= total;
        even /= total;
        total = 1.0;
    }
    vec3 tint = odd.r * Tint(_Color1) + even.r * Tint(_Color2) + odd.g * Tint(_Color3) + even.g * Tint(_Color4) +
                odd.b * Tint(_Color5) + even.b * Tint(_Color6) + (1.0 - total) * vec3(1.0);
    vec4 c = vec4(shade.rgb * tint, shade.a) * v_color;
    c.rgb = mix(c.rgb, Gray(c.rgb), clamp(_GrayScale, 0.0, 1.0));
    fragColor = c;
}
