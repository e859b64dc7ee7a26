#version 300 es
// Decorations (blush, shadows, make-up) that darken the skin and clothes beneath them instead of
// covering them: white leaves what lies beneath unchanged.
// blend: multiply
precision highp float;

in vec2 v_uv;
in vec4 v_color;
flat in uint v_material;

struct Properties {
    int _MainTex;
};
layout(std140) uniform pl_Materials { Properties pl_material[PL_MATERIALS]; };

out vec4 fragColor;

void main() {
    vec4 c = pl_Texture(pl_material[v_material]._MainTex, v_uv) * v_color;
    fragColor = vec4(c.rgb * c.a, c.a);
}
