#include <gtest/gtest.h>

#include "engine/storage/AssetSource.h"
#include "game/assets/AssetError.h"
#include "game/map/MapAssets.h"
#include "game/map/TiledMapReader.h"
#include "support/DataDir.h"
#include "support/HostileMaps.h"

using namespace Tamber;
using namespace Tamber::Zemrold;

namespace {

Engine::MemoryAssetSource Files(const std::map<std::string, std::string>& files) {
  Engine::MemoryAssetSource assets;
  for (const auto& [name, text] : files) assets.Add("maps/" + name, text);
  return assets;
}

class HostileMaps : public testing::TestWithParam<Testing::HostileMap> {};

TEST_P(HostileMaps, AreRefusedWithOneMessageNamingTheFileAndThePlace) {
  const Engine::MemoryAssetSource assets = Files(GetParam().Files);
  const auto elements = MapElementsCatalog::Load(Engine::FolderAssetSource(Testing::DataDir()), "elements.json");
  try {
    MapAssets::LoadMap(assets, "maps/m.tmj", elements, MapRole::Regular);
    FAIL() << "loaded without complaint";
  } catch (const AssetError& e) {
    EXPECT_EQ(e.File(), std::string("maps/") + GetParam().File);
    EXPECT_NE(std::string(e.what()).find(GetParam().Expected), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileMaps, testing::ValuesIn(Testing::HostileMaps()), [](const auto& info) {
  std::string name = info.param.Case;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

TEST(GroupLayers, AreReadInOrderWhereTheGroupPlacesThem) {
  // A 4 x 3 map: a group one column in holds a 3 x 3 layer of walls around its middle cell,
  // then a 1 x 1 layer one more column in and one row down: the spawn on that middle cell.
  const std::string text = Testing::HostileMapText([](nlohmann::json& j) {
    j["width"] = 4;
    j["tilesets"][0]["tiles"].push_back({{"id", 1}, {"type", "Spawn"}});
    nlohmann::json inner = {{"type", "tilelayer"}, {"name", "spawn"}, {"width", 1}, {"height", 1}, {"x", 1}, {"y", 1},
                            {"data", {2}}};
    j["layers"] = {{{"type", "objectgroup"}, {"name", "notes"}},
                   {{"type", "group"}, {"name", "g"}, {"x", 1}, {"layers", {j["layers"][0], inner}}}};
  });
  const Engine::MemoryAssetSource assets = Files({{"m.tmj", text}});
  const Map map = TiledMapReader::Read(assets, "maps/m.tmj");
  EXPECT_EQ(map.LayerNames, (std::vector<std::string>{"g/walls", "g/spawn"}));
  ASSERT_EQ(map.Elements.size(), 9u);
  EXPECT_EQ(map.Elements.front(), (Map::ElementData{"Wall", 0, {1, 0}}));
  EXPECT_EQ(map.Elements[7], (Map::ElementData{"Wall", 0, {3, 2}}));
  EXPECT_EQ(map.Elements.back(), (Map::ElementData{"Spawn", 1, {2, 1}}));
}

}  // namespace
