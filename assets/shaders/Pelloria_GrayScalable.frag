#version 300 es
// Bare body and parts without colour channels: tinted by _Color (the skin colour), and drawn in
// grey for the set preview.
precision highp float;

in vec2 v_uv;
in vec4 v_color;

uniform sampler2D _MainTex;
uniform vec4 _Color;      // = 1 1 1 1
uniform float _GrayScale; // = 0

out vec4 fragColor;

// Grey of the same perceived brightness, so a grey part reads as light or dark as in colour.
vec3 Gray(vec3 rgb) { return vec3(dot(rgb, vec3(0.299, 0.587, 0.114))); }

void main() {
    vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
    c.rgb = mix(c.rgb, Gray(c.rgb), clamp(_GrayScale, 0.0, 1.0));
    fragColor = c;
}
