#version 300 es
// The icon of a colour-variation button shows the variation's two colours. The icon image marks
// where they go: red is the weight of _Color1, green the weight of _Color2, and what neither
// claims shows blue as a grey level (rims and highlights).
precision highp float;

in vec2 v_uv;
in vec4 v_color;

uniform sampler2D _MainTex;
uniform vec4 _Color1; // = 1 1 1 1
uniform vec4 _Color2; // = 1 1 1 1

out vec4 fragColor;

void main() {
    vec4 t = texture(_MainTex, v_uv);
    float rest = max(0.0, 1.0 - t.r - t.g);
    vec3 rgb = _Color1.rgb * t.r + _Color2.rgb * t.g + vec3(t.b) * rest;
    fragColor = vec4(rgb, t.a) * v_color;
}
