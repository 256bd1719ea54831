#include "engine/render/Meshes.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"

namespace Tamber::Engine {

namespace {

Vec3 OnCircle(float radius, float angle, float y) { return {radius * std::cos(angle), y, radius * std::sin(angle)}; }
}  // namespace

std::shared_ptr<const Mesh> Meshes::Cube() {
  MeshBuilder builder;
  builder.AddRoundedBox({0, 0, 0}, {1, 1, 1}, 0.0f, 0);
  return builder.Build("Cube");
}

std::shared_ptr<const Mesh> Meshes::FloorTile() {
  constexpr float Thickness = 0.2f;
  MeshBuilder builder;
  builder.AddRoundedBox({0, -Thickness * 0.5f, 0}, {0.96f, Thickness, 0.96f}, 0.06f, 1);
  return builder.Build("FloorTile");
}

std::shared_ptr<const Mesh> Meshes::Torus(const TorusShape& shape) {
  MeshBuilder builder;
  builder.AddTorus(shape.MajorRadius, shape.MinorRadius, shape.MajorSegments, shape.MinorSegments,
                   [&](float ring, float tube) {
                     // Icing covers the top of the tube down to a wavy edge, like a glaze that ran.
                     const float edge = shape.IcingReach + shape.IcingWave * std::sin(7.0f * ring);
                     return std::sin(tube) - edge;
                   });
  return builder.Build("Torus");
}

std::shared_ptr<const Mesh> Meshes::Diamond() {
  constexpr int Sides = 8;
  constexpr float Girdle = 0.3f, Table = 0.17f, CrownHeight = 0.14f, PavilionDepth = 0.34f;
  MeshBuilder builder;
  const Vec3 inside{0, 0, 0};
  const Vec3 tableCentre{0, CrownHeight, 0}, culet{0, -PavilionDepth, 0};
  for (int i = 0; i < Sides; ++i) {
    const float a0 = Tau * i / Sides, a1 = Tau * (i + 1) / Sides, mid = (a0 + a1) * 0.5f;
    const Vec3 g0 = OnCircle(Girdle, a0, 0), g1 = OnCircle(Girdle, a1, 0);
    // Table corners sit between girdle corners, so crown facets alternate like a real cut.
    const Vec3 t = OnCircle(Table, mid, CrownHeight), tPrev = OnCircle(Table, a0 - Tau / (2 * Sides), CrownHeight);
    builder.AddFacet(tableCentre, tPrev, t, {0, -1, 0});
    builder.AddFacet(g0, g1, t, inside);
    builder.AddFacet(g0, t, tPrev, inside);
    builder.AddFacet(g0, g1, culet, inside);
  }
  return builder.Build("Diamond");
}

std::shared_ptr<const Mesh> Meshes::Key() {
  // Lying flat, its length along the board's up and the bow's hole facing the camera, so
  // that from above it reads as a key, not a sliver; a third larger than a cell's item.
  MeshBuilder ring;
  ring.AddTorus(0.2f, 0.07f, 24, 10, [](float, float) { return -1.0f; });
  MeshBuilder builder;
  builder.Append(ring, glm::translate(glm::mat4(1), Vec3(0, 0, 0.28f)));
  builder.AddRoundedBox({0, 0, -0.1f}, {0.09f, 0.09f, 0.58f}, 0.025f, 2);
  builder.AddRoundedBox({0.09f, 0, -0.33f}, {0.15f, 0.08f, 0.08f}, 0.02f, 1);
  builder.AddRoundedBox({0.075f, 0, -0.19f}, {0.11f, 0.08f, 0.07f}, 0.02f, 1);
  return builder.Build("Key");
}

std::shared_ptr<const Mesh> Meshes::FinishMarker() {
  MeshBuilder builder;
  // Its top stands a little above the floor tiles' (y = 0), so a tile under it never shows through.
  builder.AddRoundedBox({0, -0.03f, 0}, {0.94f, 0.1f, 0.94f}, 0.05f, 2);
  MeshBuilder disc;
  disc.AddCylinder(0.3f, 0.0f, 0.05f, 32, 1.0f);
  builder.Append(disc, glm::mat4(1));
  return builder.Build("FinishMarker");
}

std::shared_ptr<const Mesh> Meshes::FrameSlab() {
  MeshBuilder builder;
  builder.AddRoundedBox({0, 0, 0}, {1, 1, 1}, 0.04f, 2);
  return builder.Build("FrameSlab");
}

std::shared_ptr<const Mesh> Meshes::DustPuff() {
  MeshBuilder builder;
  builder.AddSphere({0, 0, 0}, 0.5f, 6, 10);
  builder.AddSphere({0.35f, -0.1f, 0.1f}, 0.3f, 5, 8);
  builder.AddSphere({-0.3f, -0.12f, -0.15f}, 0.32f, 5, 8);
  return builder.Build("DustPuff");
}

std::shared_ptr<const Mesh> Meshes::Quad() {
  MeshBuilder builder;
  const Vec3 up{0, 1, 0};
  const auto a = builder.AddVertex({{-0.5f, 0, -0.5f}, up, {0, 0}, 0});
  builder.AddVertex({{0.5f, 0, -0.5f}, up, {1, 0}, 0});
  builder.AddVertex({{0.5f, 0, 0.5f}, up, {1, 1}, 0});
  builder.AddVertex({{-0.5f, 0, 0.5f}, up, {0, 1}, 0});
  builder.AddQuad(a, a + 1, a + 2, a + 3);
  return builder.Build("Quad");
}

}  // namespace Tamber::Engine
