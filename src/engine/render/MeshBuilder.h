#pragma once
// Collects vertices and triangles for the meshes the game generates in code. Triangles are
// wound from their vertex normals, so generators never have to get the winding right by
// hand: every face comes out counter-clockwise seen from the side its normals point to.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace Tamber::Engine {

class MeshBuilder {
 public:
  std::uint32_t AddVertex(const Vertex& vertex);
  /// A triangle of existing vertices, wound to face along their summed normals.
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
  /// A flat-shaded facet: own vertices, normal pointing away from `inside`.
  void AddFacet(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& inside, float tone = 0.0f);
  /// A box of `size` centred on `centre` whose edges are rounded with `radius`.
  void AddRoundedBox(const Vec3& centre, const Vec3& size, float radius, int edgeSegments, float tone = 0.0f);
  /// An upright cylinder on the y axis, with both caps.
  void AddCylinder(float radius, float bottom, float top, int segments, float tone = 0.0f);
  /// A ring in the xz plane (hole along y): `major` to the tube's centre, `minor` the tube's
  /// radius. `icing` says for (angle round the ring, angle round the tube) how far inside the
  /// accent tone a point lies (negative: outside). Vertices near the edge take tones between
  /// 0 and 1 in proportion, so that the drawn edge (tone 0.5) follows it smoothly between
  /// vertices instead of stepping from quad to quad.
  template <class Icing>
  void AddTorus(float major, float minor, int majorSegments, int minorSegments, Icing&& icing);
  /// A sphere of `rings` × `sectors` quads.
  void AddSphere(const Vec3& centre, float radius, int rings, int sectors, float tone = 0.0f);
  /// Adds another builder's triangles, moved by `transform`.
  void Append(const MeshBuilder& other, const glm::mat4& transform);

  std::shared_ptr<const Mesh> Build(std::string name) const;

 private:
  void AddGridFace(const Vec3& centre, const Vec3& size, int axis, float sign, float radius,
                   const std::vector<float>& uCoords, const std::vector<float>& vCoords, float tone);

  std::vector<Vertex> _vertices;
  std::vector<std::uint32_t> _indices;
};

template <class Icing>
void MeshBuilder::AddTorus(float major, float minor, int majorSegments, int minorSegments, Icing&& icing) {
  const auto first = static_cast<std::uint32_t>(_vertices.size());
  for (int i = 0; i <= majorSegments; ++i) {
    const float u = Tau * static_cast<float>(i) / static_cast<float>(majorSegments);
    for (int j = 0; j <= minorSegments; ++j) {
      const float v = Tau * static_cast<float>(j) / static_cast<float>(minorSegments);
      const Vec3 normal{std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u)};
      const Vec3 position{(major + minor * std::cos(v)) * std::cos(u), minor * std::sin(v),
                          (major + minor * std::cos(v)) * std::sin(u)};
      constexpr float EdgeSpan = 0.5f;  // wider than the change between two neighbouring vertices
      const float tone = std::clamp(0.5f + 0.5f * static_cast<float>(icing(u, v)) / EdgeSpan, 0.0f, 1.0f);
      AddVertex({position, normal, {u / Tau, v / Tau}, tone});
    }
  }
  const auto row = static_cast<std::uint32_t>(minorSegments + 1);
  for (int i = 0; i < majorSegments; ++i)
    for (int j = 0; j < minorSegments; ++j) {
      const std::uint32_t a = first + static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(j);
      AddQuad(a, a + row, a + row + 1, a + 1);
    }
}

}  // namespace Tamber::Engine
