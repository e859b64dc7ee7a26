#version 300 es
// Shared by the programs with material records: 2D positions through the pass projection, uv,
// tint, and which of the draw call's material records the quad uses.
precision highp float;

layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in uint a_material;

uniform mat4 pl_Projection;

out vec2 v_uv;
out vec4 v_color;
flat out uint v_material;

void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_material = a_material;
    gl_Position = pl_Projection * vec4(a_position, 0.0, 1.0);
}
