/*
 * Checks how the element catalogue finds a tile by name, first on small catalogues built in memory
 * and then on the one in the assets folder. A lookup yields a pointer to the element or null when
 * no name matches, so the tests assert that it is not null before they read through it.
 */
#include <gtest/gtest.h>

#include "engine/storage/AssetSource.h"
#include "game/map/MapElementsCatalog.h"
#include "support/DataDir.h"

using namespace Tamber::Zemrold;

namespace {

// Sets only what the lookups compare; the rest of the element keeps its defaults.
MapElementGroup Group(const char* tile, ElementKind kind, const char* mesh) {
  MapElementGroup group{tile, {}};
  group.ElementObject.Kind = kind;
  group.ElementObject.Mesh = mesh;
  return group;
}

// Duplicate names are accepted, and the mesh tells which of the two groups was returned.
TEST(MapElementsCatalog, TheFirstGroupWithTheNameWins) {
  MapElementsCatalog catalog({Group("Wall", ElementKind::Wall, "first"), Group("Wall", ElementKind::Floor, "second")});
  ASSERT_NE(catalog.GetElementByName("Wall"), nullptr);
  EXPECT_EQ(catalog.GetElementByName("Wall")->Mesh, "first");
}

TEST(MapElementsCatalog, NamesCompareExactly) {
  MapElementsCatalog catalog({Group("Wall", ElementKind::Wall, "cube")});
  // Case and surrounding spaces count, and an empty name is simply not found.
  for (const char* name : {"wall", "WALL", "Wall ", " Wall", ""})
    EXPECT_EQ(catalog.GetElementByName(name), nullptr) << name;
}

TEST(MapElementsCatalog, AnEmptyCatalogueFindsNothing) {
  EXPECT_EQ(MapElementsCatalog().GetElementByName("Wall"), nullptr);
}

TEST(MapElementsCatalog, TheShippedCatalogueNamesEveryShippedTile) {
  const auto catalog = MapElementsCatalog::Load(
      Tamber::Engine::FolderAssetSource(Tamber::Testing::SourceDir() / "assets"), "elements.json");
  // The finish has the kind Meta, and three spawn tiles share the kind Spawn.
  const std::pair<const char*, ElementKind> tiles[] = {{"Wall", ElementKind::Wall},
                                                       {"Floor", ElementKind::Floor},
                                                       {"Diamond", ElementKind::Diamond},
                                                       {"Key", ElementKind::Key},
                                                       {"Finish", ElementKind::Meta},
                                                       {"Spawn", ElementKind::Spawn},
                                                       {"SpawnStandingHorizontal", ElementKind::Spawn},
                                                       {"SpawnStandingVertical", ElementKind::Spawn}};
  for (const auto& [name, kind] : tiles) {
    ASSERT_NE(catalog.GetElementByName(name), nullptr) << name;
    EXPECT_EQ(catalog.GetElementByName(name)->Kind, kind) << name;
  }
  // The kind cannot tell the spawn tiles apart; the orientation does.
  EXPECT_EQ(catalog.GetElementByName("SpawnStandingVertical")->SpawnOrientation, DonutOrientation::StandingVertical);
  // A trigger collider reports contact without blocking.
  EXPECT_TRUE(catalog.GetElementByName("Diamond")->Collider->IsTrigger);
}

}  // namespace
