/*
 * Checks that a static batch replaces many renderers that stay the same by a few merged meshes,
 * and gives way as soon as one of them changes. A small board supplies the sources, and draw lists
 * are built from its scene again and again, because merging happens only after enough lists
 * without a change. Merged draws are recognised by their mesh name. The tests compare their
 * number, colours, triangles and extent, then change, hide or destroy sources and the batch
 * itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/StaticBatch.h"
#include "engine/scene/Scene.h"

using namespace Tamber::Engine;

namespace {
const PropertyId BaseId = MaterialProperty::ToId(MaterialProperty::BaseColor);
const Color Tan{0.9f, 0.85f, 0.7f, 1}, Blue{0.5f, 0.7f, 0.9f, 1}, Rust{1, 0.2f, 0.2f, 1};

// A small board: four checkered floor tiles, two walls (one mirrored), a flashing tile, an
// item with a shadow and a renderer nobody hands to the batch.
struct Board {
  // The tests address sources by index, so the order here matters: 0 to 3 are the floor tiles, 4
  // and 5 the walls, 6 the flashing tile and 7 the item.
  Board() {
    floor->SetColor(BaseId, Tan);
    // Shading every other tile splits one material into two groups: (0,0) and (1,1) stay plain,
    // (0,1) and (1,0) get the shade of 0.1.
    floor->SetCheckerShade(0.1f);
    wall->SetColor(BaseId, Blue);
    for (int x = 0; x < 2; ++x)
      for (int y = 0; y < 2; ++y) Add(Meshes::FloorTile(), floor, {float(x), 0, float(y)});
    Add(Meshes::Cube(), wall, {-1, 0.5f, 0});
    // A negative x scale mirrors the cube and reverses its winding, so merging has to turn its
    // triangles round again. The z scale of 2 makes it reach from 0 to 2.
    Add(Meshes::Cube(), wall, {-1, 0.5f, 1}).GetTransform().SetLocalScale({-1, 1, 2});
    MeshRenderer& flashing = Add(Meshes::FloorTile(), floor, {2, 0, 0});
    PropertyBlock block;
    block.SetColor(BaseId, Rust);
    flashing.SetPropertyBlock(block);
    // The shadow keeps this item out of the merged meshes; it goes on drawing by itself although
    // it is a source.
    Add(Meshes::Diamond(), wall, {0, 0.5f, 0}).SetShadowRadius(0.35f);
    batch.SetSources(sources);
    outsider = &scene.CreateObject("outsider").AddComponent<MeshRenderer>(Meshes::Cube(), wall);
  }

  MeshRenderer& Add(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material, const Vec3& at) {
    GameObject& object = scene.CreateObject("piece");
    object.GetTransform().SetPosition(at);
    sources.push_back(&object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material)));
    return *sources.back();
  }

  // Refills the same list on each call, and each call counts as one list towards settling.
  const DrawList& Build() {
    DrawListBuilder::Build(scene, list);
    return list;
  }
  // Builds just enough lists for the batch to regard its sources as settled and merge them.
  const DrawList& Settled() {
    for (int i = 0; i < StaticBatch::SettleLists; ++i) Build();
    return list;
  }
  // The pointers lead into the current list, so they are valid only until the next Build.
  std::vector<const MeshDraw*> Merged() const {
    std::vector<const MeshDraw*> found;
    for (const MeshDraw& d : list.Meshes)
      if (d.Mesh->Name().starts_with("merged")) found.push_back(&d);
    return found;
  }

  // Must stay ahead of the batch member, whose initialiser already creates an object in this
  // scene.
  Scene scene;
  std::shared_ptr<Material> floor = std::make_shared<Material>("floor");
  std::shared_ptr<Material> wall = std::make_shared<Material>("wall");
  std::vector<MeshRenderer*> sources;
  StaticBatch& batch = scene.CreateObject("board").AddComponent<StaticBatch>();
  MeshRenderer* outsider = nullptr;
  DrawList list;
};

// Every triangle of a merged draw, in world space, faces the way its corners' normals say.
void ExpectFacingAlongNormals(const MeshDraw& draw) {
  const auto& v = draw.Mesh->Vertices();
  const auto& ix = draw.Mesh->Indices();
  for (std::size_t i = 0; i < ix.size(); i += 3) {
    const Vec3 a = v[ix[i]].Position, b = v[ix[i + 1]].Position, c = v[ix[i + 2]].Position;
    const Vec3 face = glm::cross(b - a, c - a);
    // A triangle without area has no facing to compare.
    if (glm::length(face) < 1e-6f) continue;
    const Vec3 normals = v[ix[i]].Normal + v[ix[i + 1]].Normal + v[ix[i + 2]].Normal;
    ASSERT_GT(glm::dot(face, normals), 0.0f) << draw.Mesh->Name() << " triangle " << i / 3;
  }
}
}  // namespace

TEST(StaticBatch, DrawsItsSourcesAsOneMeshPerMaterialColourAndShadeAndLeavesTheRestAlone) {
  Board board;
  EXPECT_TRUE(board.Merged().empty()) << "nothing is merged before the sources have settled";
  const DrawList& list = board.Settled();

  // Even floor, odd floor, the flashing tile, the walls; the shadowed item and the outsider
  // still draw on their own.
  const auto merged = board.Merged();
  ASSERT_EQ(merged.size(), 4u);
  // The four merged meshes plus the item and the outsider; unmerged, the same board takes nine
  // draws.
  EXPECT_EQ(list.Meshes.size(), 6u);
  struct Expected {
    Color BaseColor;
    float Shade;
    std::size_t Pieces;
    std::size_t TrianglesEach;
  };
  const std::vector<Expected> expected{{Tan, 0.0f, 2, Meshes::FloorTile()->TriangleCount()},
                                       {Tan, 0.1f, 2, Meshes::FloorTile()->TriangleCount()},
                                       {Rust, 0.0f, 1, Meshes::FloorTile()->TriangleCount()},
                                       {Blue, 0.0f, 2, Meshes::Cube()->TriangleCount()}};
  for (const Expected& e : expected) {
    // Looks groups up by colour and shade, so the order in which they are merged does not matter.
    const auto found = std::find_if(merged.begin(), merged.end(), [&](const MeshDraw* d) {
      return d->BaseColor == e.BaseColor && d->Shade == e.Shade;
    });
    ASSERT_NE(found, merged.end()) << "shade " << e.Shade;
    // Merging must neither lose nor double a triangle: each group has its pieces times the
    // triangles of one piece.
    EXPECT_EQ((*found)->Mesh->TriangleCount(), e.Pieces * e.TrianglesEach);
    EXPECT_EQ((*found)->ShadowRadius, 0.0f);
    ExpectFacingAlongNormals(**found);
  }
  const auto shadowed =
      std::count_if(list.Meshes.begin(), list.Meshes.end(), [](const MeshDraw& d) { return d.ShadowRadius > 0.0f; });
  EXPECT_EQ(shadowed, 1);

  // The walls' piece covers both walls where they stand: x from -1.5 to -0.5, z to 2.
  const MeshDraw& walls = **std::find_if(merged.begin(), merged.end(), [](auto* d) { return d->BaseColor == Blue; });
  // The bounds are taken through the draw's own matrix, so the check holds wherever the merged
  // mesh has its origin. The plain wall spans z from -0.5 to 0.5 and the stretched one from 0 to
  // 2.
  const Vec3 low = Vec3(walls.Model * glm::vec4(walls.Mesh->BoundsMin(), 1));
  const Vec3 high = Vec3(walls.Model * glm::vec4(walls.Mesh->BoundsMax(), 1));
  EXPECT_NEAR(low.x, -1.5f, 1e-5f);
  EXPECT_NEAR(high.x, -0.5f, 1e-5f);
  EXPECT_NEAR(low.z, -0.5f, 1e-5f);
  EXPECT_NEAR(high.z, 2.0f, 1e-5f);
}

TEST(StaticBatch, DrawsTheSourcesOnTheirOwnInTheListAfterAChangeAndMergesAgainOnceTheySettle) {
  struct Case {
    std::string what;
    std::function<void(Board&)> change;
    // Most changes leave four groups, since another member remains: a recoloured tile 0 joins the
    // flashing one, and tile (1,1) still holds the plain group. Destroying tile 6 empties its
    // group, which leaves three.
    std::size_t mergedAfter;
  };
  const std::vector<Case> cases{
      {"a tile moves",
       [](Board& b) {
         b.sources[0]->GetTransform().SetPosition({5, 0, 5});
       },
       4},
      {"a tile is recoloured",
       [](Board& b) {
         PropertyBlock block;
         block.SetColor(BaseId, Rust);
         b.sources[0]->SetPropertyBlock(block);
       },
       4},
      {"a tile is hidden", [](Board& b) { b.sources[0]->Owner().SetActive(false); }, 4},
      {"a wall is disabled", [](Board& b) { b.sources[4]->SetEnabled(false); }, 4},
      {"a wall takes the floor's material", [](Board& b) { b.sources[4]->SetSharedMaterial(b.floor); }, 4},
      {"a tile is destroyed", [](Board& b) { b.scene.Destroy(b.sources[6]->Owner()); }, 3},
  };
  for (const Case& c : cases) {
    Board board;
    board.Settled();
    const std::size_t before = board.list.Meshes.size();
    c.change(board);
    // Actually frees the destroyed tile, so the next build would read freed memory if the batch
    // still used its pointer.
    board.scene.FreeDestroyed();
    board.Build();
    EXPECT_TRUE(board.Merged().empty()) << c.what << ": the very next list shows the change";
    // The sources draw singly again, so the list grows from six to eight or nine even where one of
    // them has gone.
    EXPECT_GT(board.list.Meshes.size(), before) << c.what;
    board.Settled();
    EXPECT_EQ(board.Merged().size(), c.mergedAfter) << c.what;
  }
}

TEST(StaticBatch, FollowsItsSharedMaterialWithoutMergingAgainAndStopsWithItsObject) {
  Board board;
  board.Settled();
  const auto mesh = board.Merged().front()->Mesh;
  board.wall->SetColor(BaseId, Rust);
  board.Build();
  // The walls and the flashing tile now share a colour but stay separate meshes, because a new
  // material colour does not start a new merge.
  ASSERT_EQ(board.Merged().size(), 4u);
  // The same mesh object as before shows that it was kept, not built again.
  EXPECT_EQ(board.Merged().front()->Mesh, mesh);
  EXPECT_EQ(std::count_if(board.list.Meshes.begin(), board.list.Meshes.end(),
                          [](const MeshDraw& d) { return d.BaseColor == Rust; }),
            4)
      << "the walls' piece, the flashing tile, the item and the outsider";

  board.batch.Owner().SetActive(false);
  // Eight sources and the outsider, each with a draw of its own.
  EXPECT_EQ(board.Build().Meshes.size(), 9u) << "an inactive batch leaves every source to draw itself";
  board.scene.Destroy(board.batch.Owner());
  board.scene.FreeDestroyed();
  EXPECT_EQ(board.Build().Meshes.size(), 9u);
  // The sources outlive the batch, so its end must clear their link to it; a stale one would keep
  // them from being drawn.
  EXPECT_EQ(board.sources[0]->MergedInto(), nullptr);
}
