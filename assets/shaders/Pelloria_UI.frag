#version 300 es
// Interface images and texts: the texture tinted by the vertex colour.
precision highp float;

in vec2 v_uv;
in vec4 v_color;

uniform sampler2D _MainTex;
// Render-target textures hold premultiplied colour; they are turned back before tinting.
uniform float pl_MainTexPremultiplied;

out vec4 fragColor;

void main() {
    vec4 c = texture(_MainTex, v_uv);
    if (pl_MainTexPremultiplied > 0.5 && c.a > 0.0) c.rgb /= c.a;
    fragColor = c * v_color;
}
