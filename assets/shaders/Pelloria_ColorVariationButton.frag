#version 300 es
// The icon of a colour-variation button shows the variation's two colours. The icon image marks
// where they go: red is the weight of _Color1, green the weight of _Color2, and what neither
// claims shows blue as a grey level (rims and highlights).
precision highp float;

in vec2 v_uv;
in vec4 v_color;
flat in uint v_material;

struct Properties {
    int _MainTex;
    vec4 _Color1; // = 1 1 1 1
    vec4 _Color2; // = 1 1 1 1
};
layout(std140) uniform pl_Materials { Properties pl_material[PL_MATERIALS]; };

out vec4 fragColor;

void main() {
    Properties m = pl_material[v_material];
    vec4 t = pl_Texture(m._MainTex, v_uv);
    float rest = max(0.0, 1.0 - t.r - t.g);
    vec3 rgb = m._Color1.rgb * t.r + m._Color2.rgb * t.g + vec3(t.b) * rest;
    fragColor = vec4(rgb, t.a) * v_color;
}
