#pragma once
// Fills a frame's draw list from a scene's registries (cameras, lights, mesh renderers):
// every enabled renderer with a mesh and a material on an active object, seen through the
// first active camera and lit by the first active light; renderers a static batch draws
// merged come as the batch's few meshes. Reads the scene and changes nothing in it (a batch
// keeps its merged meshes to itself).
namespace Tamber::Engine {

class Camera;
class Scene;
struct DrawList;

class DrawListBuilder {
 public:
  /// Through the scene's first active camera (none: `HasCamera` is false).
  static void Build(Scene& scene, DrawList& list);
  /// Through `camera`, which need not belong to the scene (icons, pictures into textures).
  static void Build(Scene& scene, const Camera& camera, DrawList& list);
};

}  // namespace Tamber::Engine
