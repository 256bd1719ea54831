#pragma once
// Pictures of the game's own meshes for the canvas: one mesh with its material, seen from
// above and a little in front as it lies on the board, framed to fill a square, on a clear
// background. The texture is drawn by the renderer the first time it shows (never in
// headless runs), so the HUD's diamond and key icons look exactly like the board's.
#include <memory>

#include "engine/core/Color.h"

namespace Tamber::Engine {

class Camera;
class Material;
class Mesh;
class Texture;

class MeshPicture {
 public:
  static constexpr float TiltDegrees = 60.0f;  ///< looking down at this angle from the horizon
  static constexpr float FieldOfView = 30.0f;

  /// A `size` x `size` texture of the mesh; it keeps the mesh and the material alive.
  static std::shared_ptr<Texture> Of(int size, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);
  /// Moves `camera` (already tilted, square, `FieldOfView` wide) back along its view until
  /// the mesh's widest extent fills the picture with a small margin.
  static void Frame(Camera& camera, const Mesh& mesh);
};

}  // namespace Tamber::Engine
