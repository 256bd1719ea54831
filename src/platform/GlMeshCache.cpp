/*
 * Copies meshes into GL buffers the first time they are asked for and hands the same copy out
 * afterwards. Entries are keyed by the mesh's address and hold the mesh itself, so an address
 * cannot be taken over by another mesh while its entry stands. Buffers go when Purge finds no
 * other owner or the cache is destroyed; making and deleting them both need the GL context
 * current.
 */
#include "platform/GlMeshCache.h"

#include <cstddef>

#include "platform/GlHeaders.h"

namespace Tamber::Platform {

namespace {
GlMeshCache::GpuMesh Upload(const Engine::Mesh& mesh) {
  using Engine::Vertex;
  GlMeshCache::GpuMesh gpu;
  glGenVertexArrays(1, &gpu.VertexArray);
  glBindVertexArray(gpu.VertexArray);
  glGenBuffers(1, &gpu.VertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.VertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(Vertex)),
               mesh.Vertices().data(), GL_STATIC_DRAW);
  glGenBuffers(1, &gpu.IndexBuffer);
  // The vertex array records this binding, so it must be bound here and released before the index
  // buffer is.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.IndexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
               mesh.Indices().data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, Position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, Normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, Uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, Tone)));
  glBindVertexArray(0);
  gpu.IndexCount = static_cast<int>(mesh.Indices().size());
  return gpu;
}

void Delete(GlMeshCache::GpuMesh& gpu) {
  glDeleteVertexArrays(1, &gpu.VertexArray);
  glDeleteBuffers(1, &gpu.VertexBuffer);
  glDeleteBuffers(1, &gpu.IndexBuffer);
}
}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [key, entry] : _entries) Delete(entry.Gpu);
}

void GlMeshCache::Purge() {
  for (auto it = _entries.begin(); it != _entries.end();) {
    // A count of 1 is the cache's own pointer: nobody else holds the mesh.
    if (it->second.Mesh.use_count() > 1) {
      ++it;
      continue;
    }
    // The GL names are lost with the entry, so they are deleted first.
    Delete(it->second.Gpu);
    it = _entries.erase(it);
  }
}

const GlMeshCache::GpuMesh& GlMeshCache::Get(const std::shared_ptr<const Engine::Mesh>& mesh) {
  auto found = _entries.find(mesh.get());
  if (found != _entries.end()) return found->second.Gpu;
  return _entries.emplace(mesh.get(), Entry{mesh, Upload(*mesh)}).first->second.Gpu;
}

}  // namespace Tamber::Platform
