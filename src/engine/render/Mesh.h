#pragma once
// A triangle mesh as the game describes it, before any renderer sees it: positions,
// normals, surface coordinates and a tone per vertex (0 takes the material's base colour,
// 1 its accent colour, e.g. a donut's icing). Immutable once built and shared between
// every renderer that draws it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Tamber::Engine {

struct Vertex {
  Vec3 Position{0.0f};
  Vec3 Normal{0.0f, 1.0f, 0.0f};
  Vec2 Uv{0.0f};
  float Tone = 0.0f;
};

class Mesh {
 public:
  Mesh(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

  const std::string& Name() const { return _name; }
  const std::vector<Vertex>& Vertices() const { return _vertices; }
  /// Three per triangle, counter-clockwise seen from outside (right-handed).
  const std::vector<std::uint32_t>& Indices() const { return _indices; }
  std::size_t TriangleCount() const { return _indices.size() / 3; }
  const Vec3& BoundsMin() const { return _min; }
  const Vec3& BoundsMax() const { return _max; }

 private:
  std::string _name;
  std::vector<Vertex> _vertices;
  std::vector<std::uint32_t> _indices;
  Vec3 _min{0.0f};
  Vec3 _max{0.0f};
};

}  // namespace Tamber::Engine
