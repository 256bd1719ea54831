/*
 * Checks the data behind rendering without drawing anything: how a renderer's colour is resolved
 * from its own overrides and the shared material, how the camera projects world points to the
 * viewport, and whether generated meshes are well formed. Mesh checks run over a table of
 * generators, so a new shape is covered by adding it there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/scene/Scene.h"

using namespace Tamber::Engine;

namespace {
const PropertyId Base = MaterialProperty::ToId(MaterialProperty::BaseColor);
const PropertyId Accent = MaterialProperty::ToId(MaterialProperty::AccentColor);
const Color Sand{0.9f, 0.85f, 0.7f, 1}, Flash{1, 0.2f, 0.2f, 1}, Mint{0.6f, 0.9f, 0.8f, 1};
}  // namespace

TEST(MeshRenderer, AnOverrideChangesOnlyItsOwnRendererAndOnlyItsOwnProperty) {
  Scene scene;
  auto material = std::make_shared<Material>("floor");
  material->SetColor(MaterialProperty::BaseColor, Sand);
  material->SetColor(MaterialProperty::AccentColor, Mint);
  auto& plain = scene.CreateObject("plain").AddComponent<MeshRenderer>(Meshes::FloorTile(), material);
  auto& flashing = scene.CreateObject("flashing").AddComponent<MeshRenderer>(Meshes::FloorTile(), material);

  PropertyBlock block;
  // Reading the renderer's block, changing it and setting it back is the order that keeps
  // overrides made earlier, since setting replaces the block as a whole.
  flashing.GetPropertyBlock(block);
  block.SetColor(MaterialProperty::BaseColor, Flash);
  flashing.SetPropertyBlock(block);
  EXPECT_EQ(flashing.ResolveColor(Base), Flash);
  // The block holds no accent colour, so the lookup falls through to the material.
  EXPECT_EQ(flashing.ResolveColor(Accent), Mint);
  EXPECT_EQ(plain.ResolveColor(Base), Sand);
  EXPECT_EQ(material->GetColor(Base), Sand) << "the shared material must not change";

  // A change to the shared material reaches every renderer except where one overrides it.
  material->SetColor(MaterialProperty::BaseColor, Mint);
  EXPECT_EQ(plain.ResolveColor(Base), Mint);
  EXPECT_EQ(flashing.ResolveColor(Base), Flash);

  // Setting an empty block removes the override, and the renderer shows the material's present
  // colour, Mint, not the one it had when the override began.
  flashing.SetPropertyBlock(PropertyBlock{});
  EXPECT_FALSE(flashing.HasPropertyBlock());
  EXPECT_EQ(flashing.ResolveColor(Base), Mint);
}

TEST(Camera, LookingDownPutsWorldXToTheRightAndWorldZToTheTopOfTheScreen) {
  Scene scene;
  auto& object = scene.CreateObject("camera");
  object.GetTransform().SetPosition({3, 12, 4});
  // A pitch of 90 degrees turns the view straight down from a height of 12.
  object.GetTransform().SetRotation(Quat::Euler(90, 0, 0));
  auto& camera = object.AddComponent<Camera>();
  // The aspect must match the viewport used below, or horizontal distances would be stretched.
  camera.SetAspect(540.0f / 960.0f);
  const Vec2 viewport{540, 960};

  // This point lies directly below the camera, so it lands in the middle of 540 by 960, at 270 and
  // 480. The third value is the distance along the view, 12 - 0.
  const Vec3 centre = camera.WorldToViewportPoint({3, 0, 4}, viewport);
  EXPECT_NEAR(centre.x, 270, 0.01);
  EXPECT_NEAR(centre.y, 480, 0.01);
  EXPECT_NEAR(centre.z, 12, 1e-4);
  struct Case {
    Vec3 world;
    float dx, dy;  // expected sign of the screen offset from the centre
  };
  for (const Case& c : {Case{{4, 0, 4}, 1, 0}, Case{{2, 0, 4}, -1, 0}, Case{{3, 0, 5}, 0, 1}, Case{{3, 0, 3}, 0, -1}}) {
    const Vec3 p = camera.WorldToViewportPoint(c.world, viewport);
    // The difference of the two comparisons is 1, 0 or -1, the sign of the offset, with one pixel
    // of tolerance. The row {4, 0, 4} gives 1 across and 0 up.
    EXPECT_EQ((p.x > centre.x + 1) - (p.x < centre.x - 1), static_cast<int>(c.dx)) << c.world.x << "," << c.world.z;
    EXPECT_EQ((p.y > centre.y + 1) - (p.y < centre.y - 1), static_cast<int>(c.dy)) << c.world.x << "," << c.world.z;
  }
  // Nearer things look bigger: a wall's top corner lies further out than its foot.
  EXPECT_GT(camera.WorldToViewportPoint({5, 1, 4}, viewport).x, camera.WorldToViewportPoint({5, 0, 4}, viewport).x);
}

TEST(Meshes, EveryGeneratedMeshHasValidIndicesUnitNormalsAndFacesWoundOutward) {
  const std::vector<std::function<std::shared_ptr<const Mesh>()>> generators = {
      Meshes::Cube, Meshes::FloorTile, Meshes::Diamond, Meshes::Key, Meshes::FinishMarker,
      Meshes::FrameSlab, Meshes::DustPuff, Meshes::Quad, [] { return Meshes::Torus({}); }};
  for (const auto& generate : generators) {
    const auto mesh = generate();
    SCOPED_TRACE(mesh->Name());
    ASSERT_GT(mesh->TriangleCount(), 0u);
    ASSERT_EQ(mesh->Indices().size() % 3, 0u);
    int inward = 0;
    const auto& v = mesh->Vertices();
    for (std::size_t i = 0; i < mesh->Indices().size(); i += 3) {
      const auto a = mesh->Indices()[i], b = mesh->Indices()[i + 1], c = mesh->Indices()[i + 2];
      // Must come before the lookups below: a failed assertion leaves the test before a bad index
      // reads past the vertices.
      ASSERT_LT(std::max({a, b, c}), v.size());
      // The cross product of two edges points to the side from which the corners run
      // counterclockwise. A negative dot product with the summed normals means the face is wound
      // inward; a triangle without area gives 0 and is not counted.
      const Vec3 face = glm::cross(v[b].Position - v[a].Position, v[c].Position - v[a].Position);
      if (glm::dot(face, v[a].Normal + v[b].Normal + v[c].Normal) < 0) ++inward;
    }
    EXPECT_EQ(inward, 0) << "faces wound against their normals are culled away";
    for (const Vertex& vertex : v) EXPECT_NEAR(glm::length(vertex.Normal), 1.0f, 1e-3f);
  }
}

TEST(Meshes, ATorusSpansItsRadiiAndWearsItsIcingOnTop) {
  // The second shape has other radii, so sizes fixed in the generator would show: its outer radius
  // is 1.1 + 0.38 = 1.48.
  for (const TorusShape& shape : {TorusShape{}, TorusShape{1.1f, 0.38f, 40, 16, 0.0f, 0.0f}}) {
    const auto mesh = Meshes::Torus(shape);
    const float outer = shape.MajorRadius + shape.MinorRadius;
    EXPECT_NEAR(mesh->BoundsMax().x, outer, 1e-4f);
    // A ring made of straight segments reaches its full radius only at its vertices, so this side
    // is allowed a wider tolerance.
    EXPECT_NEAR(mesh->BoundsMin().z, -outer, 1e-2f);
    EXPECT_NEAR(mesh->BoundsMax().y, shape.MinorRadius, 1e-3f);
    EXPECT_NEAR(mesh->BoundsMin().y, -shape.MinorRadius, 1e-3f);
    for (const Vertex& v : mesh->Vertices()) {
      // Only nearly vertical normals are tested; the tone on the flanks between top and underside
      // is left open.
      if (v.Normal.y > 0.99f) {
        EXPECT_EQ(v.Tone, 1.0f) << "the top of the ring is iced";
      } else if (v.Normal.y < -0.99f) {
        EXPECT_EQ(v.Tone, 0.0f) << "the underside is bare dough";
      }
    }
  }
}
