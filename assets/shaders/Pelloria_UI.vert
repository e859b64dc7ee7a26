#version 300 es
// Shared by every program of the game: 2D positions through the pass projection, uv and tint.
precision highp float;

layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;

uniform mat4 pl_Projection;

out vec2 v_uv;
out vec4 v_color;

void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = pl_Projection * vec4(a_position, 0.0, 1.0);
}
