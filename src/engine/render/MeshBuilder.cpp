/*
 * Generates boxes, cylinders, spheres and facets as vertices and index triples in two growing
 * arrays, which Build turns into a Mesh. Indices count from wherever a shape's first new vertex
 * landed, so several shapes can share one builder. Vertices must go in before the triangles that
 * use them, because AddTriangle reads their positions and normals to choose the winding. Append
 * instead copies finished triangles and corrects the winding itself.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace Tamber::Engine {

namespace {

// Coordinates along one axis of a rounded box: the rounded band at each end gets its own
// rows so the curve is smooth; the flat middle is a single span.
std::vector<float> BandCoords(float half, float radius, int segments) {
  std::vector<float> coords;
  if (radius <= 0.0f) return {-half, half};
  // Half 1, radius 0.25 and two segments give -1, -0.875, -0.75, then 0.75, 0.875, 1. A rounded
  // box needs at least one segment, as the count is a divisor. When radius equals half, the bands
  // meet and 0 appears twice, leaving a strip of no width.
  for (int i = 0; i <= segments; ++i) coords.push_back(-half + radius * static_cast<float>(i) / segments);
  for (int i = 0; i <= segments; ++i) coords.push_back(half - radius + radius * static_cast<float>(i) / segments);
  return coords;
}
}  // namespace

std::uint32_t MeshBuilder::AddVertex(const Vertex& vertex) {
  _vertices.push_back(vertex);
  return static_cast<std::uint32_t>(_vertices.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const Vec3& pa = _vertices[a].Position;
  const Vec3 face = glm::cross(_vertices[b].Position - pa, _vertices[c].Position - pa);
  const Vec3 normals = _vertices[a].Normal + _vertices[b].Normal + _vertices[c].Normal;
  // A negative dot product means the corners, in this order, face against the summed normals;
  // swapping two of them turns the triangle round. A triangle without area gives zero and keeps
  // its order.
  if (glm::dot(face, normals) < 0.0f) std::swap(b, c);
  _indices.insert(_indices.end(), {a, b, c});
}

// The corners must follow the outline in either direction, because a to c is the diagonal both
// triangles share.
void MeshBuilder::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void MeshBuilder::AddFacet(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& inside, float tone) {
  // The corners must not lie on one line, or the cross product is zero and has no direction to
  // normalise.
  Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
  // Compares the normal with the way from `inside` to the facet's middle and flips it if it points
  // back in; AddTriangle then winds to match.
  if (glm::dot(normal, (a + b + c) / 3.0f - inside) < 0.0f) normal = -normal;
  const std::uint32_t first = AddVertex({a, normal, {0, 0}, tone});
  AddVertex({b, normal, {1, 0}, tone});
  AddVertex({c, normal, {0, 1}, tone});
  AddTriangle(first, first + 1, first + 2);
}

void MeshBuilder::AddRoundedBox(const Vec3& centre, const Vec3& size, float radius, int edgeSegments, float tone) {
  const Vec3 half = size * 0.5f;
  // A larger radius would turn the inner box inside out and break the clamp in AddGridFace. A 2 x
  // 1 x 2 box gets at most 0.5.
  radius = std::min({radius, half.x, half.y, half.z});
  const std::vector<float> coords[3] = {BandCoords(half.x, radius, edgeSegments),
                                        BandCoords(half.y, radius, edgeSegments),
                                        BandCoords(half.z, radius, edgeSegments)};
  for (int axis = 0; axis < 3; ++axis) {
    // Picks the two axes across the face: for y (1), u is z (2) and v is x (0). AddGridFace
    // derives them the same way, so the coordinate lists must be passed in this order.
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float sign : {-1.0f, 1.0f}) AddGridFace(centre, size, axis, sign, radius, coords[u], coords[v], tone);
  }
}

void MeshBuilder::AddGridFace(const Vec3& centre, const Vec3& size, int axis, float sign, float radius,
                              const std::vector<float>& uCoords, const std::vector<float>& vCoords, float tone) {
  const Vec3 half = size * 0.5f;
  const Vec3 inner = half - Vec3(radius);
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  const auto first = static_cast<std::uint32_t>(_vertices.size());
  for (float cu : uCoords)
    for (float cv : vCoords) {
      Vec3 p{0.0f};
      p[axis] = sign * half[axis];
      p[u] = cu;
      p[v] = cv;
      // Pull the flat face's point onto the rounded surface around the inner box.
      const Vec3 core = glm::clamp(p, -inner, inner);
      Vec3 normal{0.0f};
      normal[axis] = sign;
      if (radius > 0.0f) {
        // Along `axis` p lies `radius` outside core, so the difference has a length to normalise;
        // with radius 0 it would not, hence the check. With half 1 and radius 0.25, the edge point
        // (1, 1, 0) has core (0.75, 0.75, 0) and moves to about (0.93, 0.93, 0).
        normal = glm::normalize(p - core);
        p = core + normal * radius;
      }
      AddVertex({centre + p, normal, {(cu + half[u]) / size[u], (cv + half[v]) / size[v]}, tone});
    }
  const auto rows = static_cast<std::uint32_t>(vCoords.size());
  for (std::uint32_t i = 0; i + 1 < uCoords.size(); ++i)
    for (std::uint32_t j = 0; j + 1 < rows; ++j) {
      // v runs fastest in the vertex order, so a + rows is the next point along u and a + 1 the
      // next along v.
      const std::uint32_t a = first + i * rows + j;
      AddQuad(a, a + rows, a + rows + 1, a + 1);
    }
}

void MeshBuilder::AddCylinder(float radius, float bottom, float top, int segments, float tone) {
  // Neighbouring segments repeat the same normals where they meet, so the side shades smoothly.
  // The caps get their own vertices with vertical normals, which keeps the rim sharp.
  for (int i = 0; i < segments; ++i) {
    const float a0 = Tau * static_cast<float>(i) / segments, a1 = Tau * static_cast<float>(i + 1) / segments;
    const Vec3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
    const std::uint32_t s = AddVertex({n0 * radius + Vec3(0, bottom, 0), n0, {0, 0}, tone});
    AddVertex({n1 * radius + Vec3(0, bottom, 0), n1, {1, 0}, tone});
    AddVertex({n1 * radius + Vec3(0, top, 0), n1, {1, 1}, tone});
    AddVertex({n0 * radius + Vec3(0, top, 0), n0, {0, 1}, tone});
    AddQuad(s, s + 1, s + 2, s + 3);
    for (float y : {bottom, top}) {
      const Vec3 up{0, y == top ? 1.0f : -1.0f, 0};
      const std::uint32_t c = AddVertex({{0, y, 0}, up, {0.5f, 0.5f}, tone});
      const std::uint32_t p0 = AddVertex({n0 * radius + Vec3(0, y, 0), up, {0, 0}, tone});
      const std::uint32_t p1 = AddVertex({n1 * radius + Vec3(0, y, 0), up, {1, 0}, tone});
      AddTriangle(c, p0, p1);
    }
  }
}

void MeshBuilder::AddSphere(const Vec3& centre, float radius, int rings, int sectors, float tone) {
  const auto first = static_cast<std::uint32_t>(_vertices.size());
  for (int r = 0; r <= rings; ++r) {
    const float polar = 3.14159265f * static_cast<float>(r) / rings;
    // The last sector repeats the first one's positions with a texture coordinate of 1 instead of
    // 0, so the texture does not run backwards across the seam.
    for (int s = 0; s <= sectors; ++s) {
      const float azimuth = Tau * static_cast<float>(s) / sectors;
      const Vec3 n{std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)};
      AddVertex({centre + n * radius, n, {static_cast<float>(s) / sectors, static_cast<float>(r) / rings}, tone});
    }
  }
  // The repeated seam vertex counts too: with 8 sectors a row is 9 long and ring 2 starts at first
  // + 18.
  const auto row = static_cast<std::uint32_t>(sectors + 1);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < sectors; ++s) {
      const std::uint32_t a = first + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
      // The poles' quads collapse to triangles; skip the degenerate half.
      if (r != 0) AddTriangle(a, a + 1, a + row + 1);
      // In the last ring a + row and a + row + 1 both sit on the bottom pole.
      if (r != rings - 1) AddTriangle(a, a + row + 1, a + row);
    }
}

void MeshBuilder::Append(const MeshBuilder& other, const glm::mat4& transform) {
  // The inverse transpose keeps normals perpendicular to their surface under uneven scaling. The
  // transform must be invertible, so no axis may be scaled to zero.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  const auto offset = static_cast<std::uint32_t>(_vertices.size());
  // `other` must be a different builder, because this loop grows _vertices while reading the
  // other's.
  for (Vertex v : other._vertices) {
    v.Position = Vec3(transform * glm::vec4(v.Position, 1.0f));
    v.Normal = glm::normalize(normalMatrix * v.Normal);
    _vertices.push_back(v);
  }
  // A mirroring transform flips the winding; keep faces pointing along their normals.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
  for (std::size_t i = 0; i < other._indices.size(); i += 3) {
    const std::uint32_t a = other._indices[i] + offset, b = other._indices[i + 1] + offset,
                        c = other._indices[i + 2] + offset;
    if (mirrored)
      _indices.insert(_indices.end(), {a, c, b});
    else
      _indices.insert(_indices.end(), {a, b, c});
  }
}

std::shared_ptr<const Mesh> MeshBuilder::Build(std::string name) const {
  // The arrays are copied, so the builder can be extended and built again without touching this
  // mesh.
  return std::make_shared<const Mesh>(std::move(name), _vertices, _indices);
}

}  // namespace Tamber::Engine
