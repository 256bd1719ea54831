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
    float nh = max(dot(n, halfway), 0.0);
    vec3 highlight;
    if (uShading == 1) highlight = vec3(0.22 * pow(nh, 24.0));
    else if (uShading == 2) highlight = albedo * 0.9 * pow(nh, 40.0) + vec3(0.25 * pow(nh, 90.0));
    else highlight = vec3(1.4 * pow(nh, 70.0) + 0.18 * pow(nh, 8.0));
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
out vec4 fragColor;
void main() {
  float d = length(vOffset);
  fragColor = vec4(0.0, 0.0, 0.0, uStrength * (1.0 - smoothstep(0.15, 1.0, d)));
}
)";

}  // namespace Tamber::Platform
