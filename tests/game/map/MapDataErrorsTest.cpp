/*
 * Writes broken map files and assets folders, loads them, and checks that each load stops with an
 * AssetError naming the right file. The cases are table rows: a Break function puts the bad data
 * in a temporary folder, then a parameterised test loads it and compares the error's file and
 * message with what the row expects. Faults are made at two points, in the Map before it is saved
 * or in the JSON after the writer has produced it. The tests at the end load good data close to
 * the same limits, which shows that the checks do not refuse too much.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "game/assets/AssetError.h"
#include "game/map/MapAssets.h"
#include "game/map/TiledMapReader.h"
#include "support/DataDir.h"
#include "support/LooseMaps.h"
#include "support/TempDir.h"
#include "tools/levelgen/MapText.h"
#include "tools/levelgen/TiledMapWriter.h"

using namespace Tamber;
using namespace Tamber::Zemrold;

namespace {

// Wall must stay first, because the tests that edit raw cell data use 1 for a wall. "Lava" and
// "wall" have a tile here but no entry in the element catalogue, so a map can be saved with them
// and fail only when it is loaded.
const TiledMapWriter::Tileset Tiles{{"Wall", "Floor", "Diamond", "Key", "Finish", "Spawn", "SpawnStandingHorizontal",
                                     "SpawnStandingVertical", "Lava", "wall"},
                                    ""};

// Rows are drawn top first while cells count from the bottom, so F in the second of five rows is
// cell (3, 3), S is (3, 1), and (2, 2) is an open cell to which a case can add something.
const std::vector<std::string> Level{"#######",  //
                                     "#..F..#",  //
                                     "#.....#",  //
                                     "#..S..#",  //
                                     "#######"};

std::string Save(const Testing::TempDir& dir, const std::string& name, const Map& map) {
  TiledMapWriter::Write(map, Tiles, dir / name);
  return (dir / name).string();
}

// The change is made while the level is still a Map, so the writer saves the fault like any other
// element and the file itself stays well formed.
std::string SaveWith(const Testing::TempDir& dir, const std::string& name, const std::vector<std::string>& rows,
                     const std::function<void(Map&)>& change) {
  Map map = MapText::ToMap(rows);
  change(map);
  return Save(dir, name, map);
}

// The change is made to the writer's finished JSON, so a case can reach what belongs to the file
// format, such as a layer's own width, the raw cell numbers or the tileset entry.
std::string SaveJson(const Testing::TempDir& dir, const std::string& name,
                     const std::function<void(nlohmann::json&)>& change) {
  auto json = nlohmann::json::parse(TiledMapWriter::ToJson(MapText::ToMap(Level), Tiles));
  change(json);
  dir.Write(name, json.dump());
  return (dir / name).string();
}

/// Writes a whole assets folder: elements.json, maps/regular.json with `regularCount`
/// copies of the sample level, and maps/bonus.json with none.
void WriteAssets(const Testing::TempDir& dir, int regularCount) {
  std::filesystem::create_directories(dir / "maps");
  // copy_file throws when the target exists, so this function can run once per folder.
  std::filesystem::copy_file(Testing::DataDir() / "elements.json", dir / "elements.json");
  nlohmann::json regular = {{"maps", nlohmann::json::array()}};
  // One level file serves every entry: the catalogue lists it regularCount times, so the count is
  // of entries and not of distinct files.
  TiledMapWriter::Write(MapText::ToMap(Level), Tiles, dir.Path() / "maps" / "level.tmj");
  for (int i = 0; i < regularCount; ++i) regular["maps"].push_back("level.tmj");
  dir.Write("maps/regular.json", regular.dump());
  dir.Write("maps/bonus.json", R"({"maps": []})");
}

struct DataError {
  // Also becomes the test's name, so two cases must still differ after punctuation is replaced.
  const char* Case;
  // Makes the broken data and returns the file the message must name.
  std::function<std::string(const Testing::TempDir&)> Break;
  // A part of the message, looked for anywhere in it.
  const char* Expected;
};

std::string LoadRegular(const std::string& file) {
  // The loaded map is dropped because the test waits only for the exception; the returned string
  // is empty and carries nothing.
  Testing::LoadMapFile(file, MapElementsCatalog::Load(Engine::FolderAssetSource(Testing::DataDir()), "elements.json"),
                       MapRole::Regular);
  return {};
}

// GoogleTest finds this through the argument's namespace and prints the case's words in place of
// the struct's raw bytes.
void PrintTo(const DataError& c, std::ostream* os) { *os << c.Case; }

const DataError Errors[] = {
    {"unknown tile name",
     [](const auto& d) {
       return SaveWith(d, "m.tmj", Level, [](Map& m) { m.Elements.push_back({"Lava", 1, {2, 2}}); });
     },
     "layer \"elements\" cell (2, 2): unknown tile name \"Lava\""},
    {"tile names are case-sensitive",
     [](const auto& d) {
       return SaveWith(d, "m.tmj", Level, [](Map& m) { m.Elements.push_back({"wall", 1, {2, 2}}); });
     },
     "unknown tile name \"wall\""},
    {"a layer wider than the map",
     [](const auto& d) {
       return SaveJson(d, "m.tmj", [](nlohmann::json& j) {
         // Layer 1 is "elements"; layer 0 holds the floor.
         auto& layer = j["layers"][1];
         layer["width"] = 8;  // one column more than the map, with a wall in it on the top row
         // The cells are laid out again because a wider row shifts the indices: column 3 of row 2
         // was at 2 * 7 + 3 = 17 and moves to 2 * 8 + 3 = 19. With 35 numbers left in an 8 x 5
         // layer, the file would have a second fault.
         std::vector<unsigned> data;
         for (int row = 0; row < 5; ++row) {
           for (int col = 0; col < 7; ++col) data.push_back(layer["data"][row * 7 + col].get<unsigned>());
           data.push_back(row == 0 ? 1u : 0u);
         }
         layer["data"] = data;
       });
     },
     "layer \"elements\": 8 x 5 cells at (0, 0) do not fit the 7 x 5 map"},
    {"no spawn",
     [](const auto& d) {
       // The finish stays in, so the spawn is the only thing missing.
       return SaveWith(d, "m.tmj", {"#####", "#.F.#", "#####"}, [](Map&) {});
     },
     "no spawn; expected exactly one"},
    {"two spawns",
     [](const auto& d) {
       // S at x = 1 comes before V at x = 3, so V is the second spawn and the one reported; the
       // middle of three rows is y = 1.
       return SaveWith(d, "m.tmj", {"######", "#SFV.#", "######"}, [](Map&) {});
     },
     "layer \"elements\" cell (3, 1): a second spawn"},
    {"regular map without a finish",
     [](const auto& d) {
       return SaveWith(d, "m.tmj", {"#####", "#.S.#", "#####"}, [](Map&) {});
     },
     "no finish"},
    {"two blocking elements in one cell",
     [](const auto& d) {
       // The wall goes into layer 2, above the finish at (3, 3) in layer 1. The later element is
       // the one located by the message, and the earlier one is named as sharing its cell.
       return SaveWith(d, "m.tmj", Level, [](Map& m) { m.Elements.push_back({"Wall", 2, {3, 3}}); });
     },
     "layer \"items\" cell (3, 3): \"Wall\" shares the cell with \"Finish\""},
    {"malformed map JSON",
     [](const auto& d) {
       d.Write("m.tmj", "{\"width\": 7, \"height\": ");
       return (d / "m.tmj").string();
     },
     "malformed JSON"},
    {"XML tileset",
     [](const auto& d) {
       // The .tsx file is never written, so the advice in the message cannot depend on what it
       // holds.
       return SaveJson(d, "m.tmj", [](auto& j) { j["tilesets"] = {{{"firstgid", 1}, {"source", "elements.tsx"}}}; });
     },
     "embed the tileset in the map or save it as a JSON tileset (.tsj)"},
};

class MapDataErrors : public testing::TestWithParam<DataError> {};

TEST_P(MapDataErrors, StopLoadingWithOneMessageNamingTheFile) {
  Testing::TempDir dir;
  // Runs outside the try block, so an error while preparing the data cannot pass for the expected
  // one.
  const std::string file = GetParam().Break(dir);
  try {
    LoadRegular(file);
    // Reached only when nothing was thrown. An exception of another type is not caught below and
    // fails the test as well.
    FAIL() << "loaded without complaint";
  } catch (const AssetError& e) {
    EXPECT_EQ(e.File(), file);
    // Searching backwards from position 0 can match only at the start, so the message has to open
    // with the file's path.
    EXPECT_EQ(std::string(e.what()).rfind(file + ": ", 0), 0u) << e.what();
    EXPECT_NE(std::string(e.what()).find(GetParam().Expected), std::string::npos) << e.what();
  }
}

// GoogleTest names should hold only letters, digits and underscores, so "two spawns" becomes
// two_spawns.
INSTANTIATE_TEST_SUITE_P(Cases, MapDataErrors, testing::ValuesIn(Errors), [](const auto& info) {
  std::string name = info.param.Case;
  // The cast matters where char is signed: isalnum is undefined for negative values other than
  // EOF.
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

struct AssetsError {
  const char* Case;
  std::function<void(const Testing::TempDir&)> Break;
  // Relative to the temporary folder; the test joins the two before comparing with the error's
  // file.
  const char* File;
  const char* Expected;
};

void PrintTo(const AssetsError& c, std::ostream* os) { *os << c.Case; }

const AssetsError AssetsCases[] = {
    {"fewer than eleven regular maps", [](const auto& d) { WriteAssets(d, 10); }, "maps/regular.json",
     "lists 10 maps; expected at least 11"},
    {"pooled element missing",
     [](const auto& d) {
       // Eleven maps satisfy the count, and the sample level has no key on it, so the failure has
       // to come from the loader asking for the name itself.
       WriteAssets(d, 11);
       auto json = nlohmann::json::parse(*d.Read("elements.json"));
       auto& list = json["elements"];
       list.erase(std::remove_if(list.begin(), list.end(), [](const auto& e) { return e["tile"] == "Key"; }),
                  list.end());
       d.Write("elements.json", json.dump());
     },
     "elements.json", "no element named \"Key\""},
    {"malformed element catalogue",
     [](const auto& d) {
       WriteAssets(d, 11);
       d.Write("elements.json", "{\"elements\": [");
     },
     "elements.json", "malformed JSON"},
    {"malformed map catalogue",
     [](const auto& d) {
       WriteAssets(d, 11);
       d.Write("maps/bonus.json", "[\"a.tmj\",");
     },
     "maps/bonus.json", "malformed JSON"},
};

class AssetsErrors : public testing::TestWithParam<AssetsError> {};

TEST_P(AssetsErrors, StopLoadingWithOneMessageNamingTheFile) {
  Testing::TempDir dir;
  GetParam().Break(dir);
  const std::string file = (dir / GetParam().File).string();
  try {
    MapAssets::Load(Engine::FolderAssetSource(dir.Path()));
    FAIL() << "loaded without complaint";
  } catch (const AssetError& e) {
    EXPECT_EQ(e.File(), file);
    EXPECT_NE(std::string(e.what()).find(GetParam().Expected), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AssetsErrors, testing::ValuesIn(AssetsCases), [](const auto& info) {
  std::string name = info.param.Case;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

// Eleven is the lowest accepted count, one above the failing case, while an empty bonus list is
// allowed.
TEST(MapAssetsLoading, ElevenGoodMapsAndNoBonusMapsLoad) {
  Testing::TempDir dir;
  WriteAssets(dir, 11);
  const MapAssets assets = MapAssets::Load(Engine::FolderAssetSource(dir.Path()));
  EXPECT_EQ(assets.Maps.Maps.size(), 11u);
  EXPECT_TRUE(assets.BonusMaps.Maps.empty());
}

TEST(MapAssetsLoading, ABonusMapNeedsNoFinish) {
  Testing::TempDir dir;
  // The rows hold a spawn but no F. One file is loaded under both roles, so the role alone decides
  // the outcome.
  const std::string file = SaveWith(dir, "b.tmj", {"#####", "#DSD#", "#####"}, [](Map&) {});
  const auto elements = MapElementsCatalog::Load(Engine::FolderAssetSource(Testing::DataDir()), "elements.json");
  EXPECT_NO_THROW(Testing::LoadMapFile(file, elements, MapRole::Bonus));
  EXPECT_THROW(Testing::LoadMapFile(file, elements, MapRole::Regular), AssetError);
}

TEST(MapAssetsLoading, FlipFlagsOfATileIdAreIgnored) {
  Testing::TempDir dir;
  const std::string file = SaveJson(dir, "m.tmj", [](auto& j) {
    // A wall's 1 becomes 0xF0000001. The top four bits hold flip and rotation flags, which the
    // reader has to mask off before it looks up the tile; otherwise the walls would not match
    // those of the unflagged level.
    for (auto& id : j["layers"][1]["data"])
      if (id == 1) id = 1u | 0x80000000u | 0x40000000u | 0x20000000u | 0x10000000u;
  });
  const Map map = Testing::ReadTiled(file);
  EXPECT_EQ(map.Elements, MapText::ToMap(Level).Elements);
}

}  // namespace
