/*
 * Holds the GLSL sources of the scene's drawing, in vertex and fragment pairs for meshes, sky,
 * points, lines and sprites. The shared light block is joined by literal concatenation to the mesh
 * vertex and sprite fragment sources, so both fade with the same haze(). That haze is squared:
 * with uHaze (100, 300), a distance of 200 gives f = 0.5 and mixes in 0.25 of the horizon colour.
 * The sources have no #version line, and their in, out and layout syntax needs one put before
 * them.
 */
#include "desktop/render/scene_shaders.h"

namespace app::shaders {

// Light shared by meshes and sprites: hemisphere ambient from sky and ground, one sun,
// haze towards the horizon colour with distance.
#define SB_LIGHT_UNIFORMS                                                           \
    "uniform vec3 uTowardsSun; uniform vec3 uSunColor; uniform vec3 uSkyZenith;\n"  \
    "uniform vec3 uSkyHorizon; uniform vec3 uGroundBounce; uniform vec3 uCamera;\n" \
    "uniform vec2 uHaze;\n"                                                         \
    "vec3 haze(vec3 color, vec3 world) {\n"                                         \
    "    float d = length(world - uCamera);\n"                                      \
    "    float f = clamp((d - uHaze.x) / max(uHaze.y - uHaze.x, 1.0), 0.0, 1.0);\n" \
    "    return mix(color, uSkyHorizon, f * f);\n"                                  \
    "}\n"

// Meshes are lit per corner: faces are flat, so all three corners of a triangle agree, and
// the pixels between them only carry the colour (cheap on a software renderer).
const char* const kMeshVertex = SB_LIGHT_UNIFORMS R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    // Faces light from whichever side the camera sees.
    if (dot(n, uCamera - world.xyz) < 0.0) n = -n;
    float sun = max(dot(n, uTowardsSun), 0.0);
    vec3 ambient = mix(uGroundBounce, mix(uSkyHorizon, uSkyZenith, 0.5), n.y * 0.5 + 0.5);
    vec3 lit = uColor.rgb * (ambient * 0.55 + uSunColor * sun * 0.75);
    vColor = vec4(haze(lit, world.xyz), uColor.a);
    gl_Position = uViewProjection * world;
}
)";

// Light and haze are already in vColor, so adding haze here would apply it twice. Alpha is
// uColor's, unchanged.
const char* const kMeshFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The sky is a grid over the screen at the far plane, coloured per corner: the gradient and
// the sun's glow change slowly enough across a cell to be interpolated.
const char* const kSkyVertex = R"(
layout(location = 0) in vec2 aNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uTowardsSun;
uniform vec3 uSunColor;
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uGroundBounce;
out vec3 vColor;
void main() {
    vec4 a = uInverseViewProjection * vec4(aNdc, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(aNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float up = dir.y;
    vec3 sky = mix(uSkyHorizon, uSkyZenith, sqrt(clamp(up, 0.0, 1.0)));
    vec3 below = mix(uSkyHorizon, uGroundBounce, clamp(-up * 4.0, 0.0, 1.0));
    vec3 color = up >= 0.0 ? sky : below;
    float sun = max(dot(dir, uTowardsSun), 0.0);
    float s2 = sun * sun, s4 = s2 * s2, s8 = s4 * s4;
    vColor = color + uSunColor * (s8 * s8 * 0.25 + s8 * 0.1);
    gl_Position = vec4(aNdc, 1.0, 1.0);
}
)";

// The sky's corners have z equal to w, which is depth 1.0. Over a depth buffer cleared to 1, a
// strict GL_LESS test would reject them; equality must pass.
const char* const kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

const char* const kPointVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform float uPixelsPerUnit;  // at distance 1
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    gl_PointSize = clamp(aSize * uPixelsPerUnit / max(gl_Position.w, 0.01), 1.0, 256.0);
    vColor = aColor;
}
)";

// Makes the square point a soft disc. r is the squared distance from the centre, so halfway out r
// = 0.25 and alpha is scaled by 0.9375, falling to 0 at the rim. Without the discard, the corners
// (r = 2) would get a negative alpha.
const char* const kPointFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec2 d = gl_PointCoord * 2.0 - 1.0;
    float r = dot(d, d);
    if (r > 1.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - r * r));
}
)";

// Colour stays at location 2 as in the point shader, and location 1 is unused, so vertex
// attributes must be set up to match.
const char* const kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vColor = aColor;
}
)";

// The colour blends from one corner to the next, alpha included, with neither sun nor haze.
const char* const kLineFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Texture coordinates come from the position, so the mesh must span -0.5 to 0.5 in x and y. v runs
// downwards: the corner (-0.5, 0.5) reads (0, 0), the first row of the picture.
const char* const kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform mat4 uModel;
out vec2 vUv;
out vec3 vWorld;
void main() {
    vUv = vec2(aPosition.x + 0.5, 0.5 - aPosition.y);
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// Of the shared block only haze() is used, per pixel here; the sun does not shade sprites.
// Discarding nearly clear pixels also keeps them from writing depth.
const char* const kSpriteFragment = SB_LIGHT_UNIFORMS R"(
in vec2 vUv;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * uColor;
    if (c.a < 0.01) discard;
    fragColor = vec4(haze(c.rgb, vWorld), c.a);
}
)";

#undef SB_LIGHT_UNIFORMS

}  // namespace app::shaders
