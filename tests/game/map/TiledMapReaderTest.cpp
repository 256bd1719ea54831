/*
 * Reads one sample level from five saved forms and checks that the form makes no difference to the
 * resulting map. One test looks at size, layers and the cells of single elements, the other at the
 * order of the whole element list. That order is part of the contract: by layer, then from the
 * bottom row up, then left to right.
 */
#include <gtest/gtest.h>

#include "game/map/MapElementsCatalog.h"
#include "game/map/MapValidator.h"
#include "game/map/TiledMapReader.h"
#include "support/DataDir.h"
#include "support/LooseMaps.h"

using namespace Tamber;
using namespace Tamber::Zemrold;

namespace {

std::filesystem::path Tiled(const std::string& name) { return Testing::DataDir() / "tiled" / name; }

// Gives the first match, or null when there is none. The pointer leads into the map's own list, so
// the map must outlive it.
const Map::ElementData* Find(const Map& map, const std::string& name) {
  for (const auto& e : map.Elements)
    if (e.Name == name) return &e;
  return nullptr;
}

// The same 7 x 9 level as Tiled saves it in several ways: CSV with the tileset embedded, an
// external JSON tileset, base64 layers (plain and zlib), and a tileset whose tiles carry `class`.
class TiledFormats : public testing::TestWithParam<const char*> {};

TEST_P(TiledFormats, LoadsTheSampleLevelWithCellsCountedFromTheBottom) {
  const Map map = Testing::ReadTiled(Tiled(GetParam()));
  EXPECT_EQ(map.Size, Engine::Vec2i(7, 9));
  EXPECT_EQ(map.LayerNames, (std::vector<std::string>{"floor", "elements"}));
  ASSERT_NE(Find(map, "Spawn"), nullptr);
  EXPECT_EQ(Find(map, "Spawn")->Position, Engine::Vec2i(2, 2));
  // Tiled stores rows from the top, so in a map nine rows high y = 6 is stored row 8 - 6 = 2.
  EXPECT_EQ(Find(map, "Finish")->Position, Engine::Vec2i(4, 6));
  EXPECT_EQ(Find(map, "Diamond")->Position, Engine::Vec2i(2, 4));
  EXPECT_EQ(Find(map, "Key")->Position, Engine::Vec2i(4, 2));
  EXPECT_EQ(Find(map, "Finish")->LayerIndex, 1);
  // No result is looked at here; a map that breaks a rule fails the test through the exception.
  MapValidator::Check(map, MapElementsCatalog::Load(Engine::FolderAssetSource(Testing::DataDir()), "elements.json"),
                      MapRole::Regular);
}

TEST_P(TiledFormats, BuildsLayerByLayerBottomRowFirstLeftToRight) {
  const Map map = Testing::ReadTiled(Tiled(GetParam()));
  // For the embedded sample itself this compares two reads of one file; for the other four it
  // compares formats.
  const Map reference = Testing::ReadTiled(Tiled("sample-embedded.tmj"));
  EXPECT_EQ(map.Elements, reference.Elements);
  // Floors first (layer 0), from the bottom row of the inside, (1, 1) then (2, 1) …
  ASSERT_GE(map.Elements.size(), 2u);
  // The border has no floor under it, so the first floor is at (1, 1) and not (0, 0).
  EXPECT_EQ(map.Elements[0], (Map::ElementData{"Floor", 0, {1, 1}}));
  EXPECT_EQ(map.Elements[1], (Map::ElementData{"Floor", 0, {2, 1}}));
  for (std::size_t i = 1; i < map.Elements.size(); ++i) {
    const auto& a = map.Elements[i - 1];
    const auto& b = map.Elements[i];
    // The comparison is strict, so two elements in the same layer and cell fail it too.
    const bool ordered =
        a.LayerIndex < b.LayerIndex ||
        (a.LayerIndex == b.LayerIndex &&
         (a.Position.y < b.Position.y || (a.Position.y == b.Position.y && a.Position.x < b.Position.x)));
    EXPECT_TRUE(ordered) << "element " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Saved, TiledFormats,
                         testing::Values("sample-embedded.tmj", "sample-external.tmj", "sample-base64.tmj",
                                         "sample-base64-zlib.tmj", "sample-class.tmj"));

}  // namespace
