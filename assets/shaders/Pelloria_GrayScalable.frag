#version 300 es
// Bare body and parts without colour channels: tinted by _Color (the skin colour), and drawn in
// grey for the set preview.
precision highp float;

in vec2 v_uv;
in vec4 v_color;
flat in uint v_material;

struct Properties {
    int _MainTex;
    vec4 _Color;      // = 1 1 1 1
    float _GrayScale; // = 0
};
layout(std140) uniform pl_Materials { Properties pl_material[PL_MATERIALS]; };

out vec4 fragColor;

// Grey of the same perceived brightness, so a grey part reads as light or dark as in colour.
vec3 Gray(vec3 rgb) { return vec3(dot(rgb, vec3(0.299, 0.587, 0.114))); }

void main() {
    Properties m = pl_material[v_material];
    vec4 c = pl_Texture(m._MainTex, v_uv) * v_color * m._Color;
    c.rgb = mix(c.rgb, Gray(c.rgb), clamp(m._GrayScale, 0.0, 1.0));
    fragColor = c;
}
