#include "platform/ShaderSources.h"

namespace Tamber::Platform {

const char* const ShaderSources::SurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aTone;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out float vTone;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  vTone = aTone;
  gl_Position = uViewProjection * world;
}
)";

// Shading kinds: 0 matte, 1 glossy, 2 metal, 3 gem (see Engine::Shading).
const char* const ShaderSources::SurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in float vTone;
uniform vec4 uBaseColor;
uniform vec4 uAccentColor;
uniform float uShade;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform int uShading;
uniform int uSprinkles;
uniform float uSprinkleDensity;
uniform vec4 uSprinkleColors[4];
out vec4 fragColor;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

// One short stroke per lucky cell of the surface's grid, turned and coloured at random.
vec3 Sprinkle(vec3 color) {
  vec2 grid = vUv * vec2(64.0, 14.0);
  vec2 cell = floor(grid);
  vec2 f = fract(grid) - 0.5;
  if (Hash(cell) > uSprinkleDensity) return color;
  float angle = Hash(cell + 17.0) * 6.2831853;
  vec2 along = vec2(cos(angle), sin(angle));
  if (abs(dot(f, along)) > 0.34 || abs(dot(f, vec2(-along.y, along.x))) > 0.11) return color;
  return uSprinkleColors[min(int(Hash(cell + 3.0) * 4.0), 3)].rgb;
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  bool accent = vTone > 0.5;
  vec3 albedo = accent ? uAccentColor.rgb : uBaseColor.rgb;
  if (accent && uSprinkles != 0) albedo = Sprinkle(albedo);
  albedo *= 1.0 - uShade;
  vec3 toLight = -uLightDirection;
  float diffuse = max(dot(n, toLight), 0.0);
  vec3 color = albedo * (uAmbient + uLightColor * diffuse);
  // Matte surfaces (most of the screen: floor, walls, frame) skip the highlight entirely.
  if (uShading != 0) {
    vec3 halfway = normalize(toLight + normalize(uEye - vWorld));
    // Powers by squaring: the same values as pow(), which a software renderer would expand
    // into far more code to compile and run.
    float p2 = max(dot(n, halfway), 0.0);
    p2 *= p2;
    float p4 = p2 * p2, p8 = p4 * p4, p16 = p8 * p8, p32 = p16 * p16, p64 = p32 * p32;
    vec3 highlight;
    if (uShading == 1) highlight = vec3(0.22 * (p16 * p8));
    else if (uShading == 2) highlight = albedo * 0.9 * (p32 * p8) + vec3(0.25 * (p64 * p16 * p8 * p2));
    else highlight = vec3(1.4 * (p64 * p4 * p2) + 0.18 * p8);
    color += highlight * uLightColor;
  }
  fragColor = vec4(min(color, vec3(1.0)), uBaseColor.a);
}
)";

// Most of the screen (floor, walls, frame) is plain matte: this lean variant leaves out the
// highlight, the sprinkles and what they need, which matters on software renderers.
const char* const ShaderSources::MatteFragment = R"(
in vec3 vNormal;
in float vTone;
uniform vec4 uBaseColor;
uniform vec4 uAccentColor;
uniform float uShade;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec3 albedo = (vTone > 0.5 ? uAccentColor.rgb : uBaseColor.rgb) * (1.0 - uShade);
  float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
  fragColor = vec4(min(albedo * (uAmbient + uLightColor * diffuse), vec3(1.0)), uBaseColor.a);
}
)";

// The same matte light worked out once per corner instead of once per pixel, for software
// renderers: on a flat face (nearly all of the floor, walls and frame) every pixel gets what
// the per-pixel variant gives it; only the narrow rounded edges blend between their corners.
const char* const ShaderSources::LitMatteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in float aTone;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uBaseColor;
uniform vec4 uAccentColor;
uniform float uShade;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vColor;
void main() {
  vec3 albedo = (aTone > 0.5 ? uAccentColor.rgb : uBaseColor.rgb) * (1.0 - uShade);
  float diffuse = max(dot(normalize(uNormalMatrix * aNormal), -uLightDirection), 0.0);
  vColor = min(albedo * (uAmbient + uLightColor * diffuse), vec3(1.0));
  gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

const char* const ShaderSources::LitMatteFragment = R"(
in vec3 vColor;
uniform vec4 uBaseColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, uBaseColor.a); }
)";

const char* const ShaderSources::ShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec2 vOffset;
void main() {
  vOffset = aPosition.xz * 2.0;
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// A soft round blob: darkest under the object's centre, gone at the quad's rim.
const char* const ShaderSources::ShadowFragment = R"(
in vec2 vOffset;
uniform float uStrength;
uniform float uHole;
out vec4 fragColor;
void main() {
  float d = length(vOffset);
  float ring = uHole > 0.0 ? smoothstep(uHole * 0.5, uHole, d) : 1.0;
  fragColor = vec4(0.0, 0.0, 0.0, uStrength * ring * (1.0 - smoothstep(0.15, 1.0, d)));
}
)";

// Canvas quads: positions in the canvas's pixels (origin bottom-left), each corner also
// given its offset from the quad's centre, the quad's half size, a parameter and its shape
// (see Engine::UiShape), so the fragment shader can measure distances to the outline.
const char* const ShaderSources::CanvasVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vShape;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes: 0 box, 1 circle, 2 sprite, 3 glyph, 4 cross, 5 arrow, 6 restart, 7 picture (a
// drawn canvas picture, whose colours come premultiplied by their alpha: straightened here,
// so that it blends as every other quad does). Distances are in
// canvas pixels, turned into screen pixels by uPixelRatio for a one-pixel soft edge. SHAPES,
// defined in front, has bit 1 << shape set for each shape the program draws; 0 draws boxes
// that cover every pixel they are drawn on, in their colour as it is. An arrow's corners
// come already turned back by its quarter turns, and no angle is measured at a pixel: a
// software renderer builds every such function into the shader's code for each state it
// draws in, which makes readying it take longer.
const char* const ShaderSources::CanvasFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
uniform sampler2D uTexture;
uniform float uPixelRatio;
out vec4 fragColor;

float Box(vec2 p, vec2 h, float r) {
  vec2 q = abs(p) - h + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Segment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  return length(pa - ba * clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0));
}
float Side(vec2 a, vec2 b, vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }
float Triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
  float d = min(min(Segment(p, a, b), Segment(p, b, c)), Segment(p, c, a));
  float s1 = Side(a, b, p), s2 = Side(b, c, p), s3 = Side(c, a, p);
  bool inside = (s1 >= 0.0 && s2 >= 0.0 && s3 >= 0.0) || (s1 <= 0.0 && s2 <= 0.0 && s3 <= 0.0);
  return inside ? -d : d;
}
vec2 Along(float angle) { return vec2(cos(angle), sin(angle)); }
float Turned(vec2 a, vec2 b) { return a.x * b.y - a.y * b.x; }  // > 0: b lies anticlockwise of a

// Distances below in units of the shorter half side.
float Cross(vec2 q, float stroke) {
  float l = 0.62;
  return min(Segment(q, vec2(-l), vec2(l)), Segment(q, vec2(-l, l), vec2(l, -l))) - stroke;
}
float Arrow(vec2 q) {
  float shaft = Segment(q, vec2(-0.75, 0.0), vec2(0.6, 0.0)) - 0.14;
  float head = Triangle(q, vec2(0.85, 0.0), vec2(0.2, 0.6), vec2(0.2, -0.6));
  return min(shaft, head);
}
float Restart(vec2 q, float stroke) {
  float radius = 0.6;
  float gapFrom = 0.35, gapTo = 1.4;  // radians: the open part, top right
  float ring = abs(length(q) - radius) - stroke;
  if (Turned(Along(gapFrom), q) > 0.0 && Turned(q, Along(gapTo)) > 0.0)
    ring = min(length(q - radius * Along(gapFrom)), length(q - radius * Along(gapTo))) - stroke;
  // The head at the arc's anticlockwise end, pointing on along the circle.
  vec2 end = radius * Along(gapFrom), ahead = vec2(-sin(gapFrom), cos(gapFrom)), out_ = Along(gapFrom);
  float head = Triangle(q, end + ahead * 0.38, end + out_ * 0.3, end - out_ * 0.3);
  return min(ring, head);
}

void main() {
#if SHAPES == 0
  fragColor = vColor;
  return;
#endif
#if SHAPES == 128
  vec4 picture = texture(uTexture, vUv);
  fragColor = vec4(picture.rgb / max(picture.a, 1.0 / 255.0), picture.a) * vColor;
  return;
#endif
  int shape = int(vShape.w + 0.5);
  vec2 half_ = vShape.xy;
  float unit = max(min(half_.x, half_.y), 1e-3);
  vec2 q = vLocal / unit;
  vec4 color = vColor;
  float distance = -1.0;  // in canvas pixels; negative inside
#if (SHAPES & 1) != 0
  if (shape == 0) distance = Box(vLocal, half_, vShape.z);
#endif
#if (SHAPES & 2) != 0
  if (shape == 1) distance = length(vLocal) - unit;
#endif
#if (SHAPES & 4) != 0
  if (shape == 2) color *= texture(uTexture, vUv);
#endif
#if (SHAPES & 128) != 0
  if (shape == 7) {
    vec4 picture = texture(uTexture, vUv);
    color *= vec4(picture.rgb / max(picture.a, 1.0 / 255.0), picture.a);
  }
#endif
#if (SHAPES & 16) != 0
  if (shape == 4) distance = Cross(q, vShape.z * 0.5) * unit;
#endif
#if (SHAPES & 32) != 0
  if (shape == 5) distance = Arrow(q) * unit;
#endif
#if (SHAPES & 64) != 0
  if (shape == 6) distance = Restart(q, vShape.z * 0.5) * unit;
#endif
  float coverage = clamp(0.5 - distance * uPixelRatio, 0.0, 1.0);
#if (SHAPES & 8) != 0
  if (shape == 3) {
    float d = texture(uTexture, vUv).a;
    float edge = 0.5 - vShape.z;
    float soft = max(fwidth(d) * 0.75, 0.004);
    coverage = smoothstep(edge - soft, edge + soft, d);
  }
#endif
  fragColor = vec4(color.rgb, color.a * coverage);
}
)";

}  // namespace Tamber::Platform
