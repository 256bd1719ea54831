#pragma once
// One frame's drawing, as the engine hands it to a renderer: the eye, the sun, and every
// mesh to draw with its world pose, its shared material and its own colours already
// resolved. It holds no scene object, so a renderer (the GL one, a phone's, a test's
// recording one) reads it and writes nothing back. The engine fills it once per frame
// (frame step 9), reusing its storage. The canvas's layers (2D quads, then glyph runs, in
// tree order) go after the meshes as lists of their own when the canvas arrives.
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace Tamber::Engine {

class Material;

/// The camera's view as set by the game: a renderer uses these matrices as they are (the
/// game keeps the camera's aspect equal to the picture's).
struct CameraView {
  glm::mat4 View{1.0f};
  glm::mat4 Projection{1.0f};
  Vec3 Eye{0.0f};
  float Aspect = 1.0f;
  Color Background{0.0f, 0.0f, 0.0f, 1.0f};
};

/// The scene's sun and ambient light.
struct LightView {
  Vec3 Direction{0.0f, -1.0f, 0.0f};  ///< unit length, the way the light travels
  Color LightColor = Color::White();
  float Intensity = 0.5f;
  Color Ambient{0.55f, 0.55f, 0.58f, 1.0f};
};

struct MeshDraw {
  std::shared_ptr<const Engine::Mesh> Mesh;
  const Engine::Material* Material = nullptr;  ///< shading, sprinkles, checker shade
  glm::mat4 Model{1.0f};
  Color BaseColor;    ///< the renderer's override, else the material's
  Color AccentColor;  ///< the renderer's override, else the material's
  float ShadowRadius = 0.0f;
};

struct DrawList {
  /// False when the scene has no active camera: the picture is the plain background (the
  /// default camera's, in `Camera.Background`).
  bool HasCamera = false;
  CameraView Camera;
  LightView Light;
  std::vector<MeshDraw> Meshes;  ///< in the order the renderers joined the scene

  void Clear() {
    HasCamera = false;
    Camera = {};
    Light = {};
    Meshes.clear();
  }
};

}  // namespace Tamber::Engine
