/*
 * Takes over the vertex and index data and works out the bounding box once, at construction.
 */
#include "engine/render/Mesh.h"

#include <glm/common.hpp>

namespace Tamber::Engine {

Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : _name(std::move(name)), _vertices(std::move(vertices)), _indices(std::move(indices)) {
  // An empty mesh keeps zero bounds; front() needs a vertex.
  if (_vertices.empty()) return;
  _min = _max = _vertices.front().Position;
  for (const Vertex& v : _vertices) {
    _min = glm::min(_min, v.Position);
    _max = glm::max(_max, v.Position);
  }
}

}  // namespace Tamber::Engine
