#pragma once
// The GPU copies of the game's meshes: each mesh is uploaded the first time it is drawn and
// kept (with the mesh itself) until nobody else holds the mesh and the cache is purged (a
// level's merged board, once the next level stands), or the renderer goes.
#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"

namespace Tamber::Platform {

class GlMeshCache {
 public:
  struct GpuMesh {
    unsigned VertexArray = 0;
    unsigned VertexBuffer = 0;
    unsigned IndexBuffer = 0;
    int IndexCount = 0;
  };

  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  const GpuMesh& Get(const std::shared_ptr<const Engine::Mesh>& mesh);
  /// Lets go of the meshes only this cache still holds.
  void Purge();
  std::size_t Count() const { return _entries.size(); }

 private:
  struct Entry {
    std::shared_ptr<const Engine::Mesh> Mesh;  // keeps the key's address from being reused
    GpuMesh Gpu;
  };
  std::unordered_map<const Engine::Mesh*, Entry> _entries;
};

}  // namespace Tamber::Platform
