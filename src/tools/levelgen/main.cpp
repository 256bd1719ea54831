// zemrold-levelgen: writes the shipped level set (maps, tileset, catalogues and a review
// table) into a maps folder. Every level comes from a fixed seed, so a run is repeatable;
// change a request or a seed below, run it, check the result with zemrold-levels and
// commit the data.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/MapText.h"
#include "tools/levelgen/TiledMapWriter.h"

using namespace Tamber::Zemrold;

namespace {

const std::vector<std::string> TileNames{"Wall",   "Floor", "Diamond", "Key", "Finish",
                                         "Spawn", "SpawnStandingHorizontal", "SpawnStandingVertical"};

const char* StyleName(LayoutStyle style) {
  switch (style) {
    case LayoutStyle::Open: return "open";
    case LayoutStyle::Scatter: return "scatter";
    case LayoutStyle::Lines: return "lines";
    case LayoutStyle::Corridors: return "corridors";
    case LayoutStyle::Niche: return "niche";
  }
  return "?";
}

/// The regular levels: three that teach the moves, then a rising ramp, then the hard end.
LevelRequest RegularRequest(int index) {
  LevelRequest r;
  r.Keys = index % 3 == 2 && index > 2 ? 1 : 0;
  r.Diamonds = 1 + (index * 7 + 3) % 6;
  if (index < 3) {
    // Rise and fall; then a roll; then a wall to walk round. A flat donut ends flat after
    // an even number of tips, so a four-move shortest solution cannot contain a roll.
    r.MinMoves = r.MaxMoves = 2 + index;
    r.NeedsRoll = index == 1;
    r.Style = index == 2 ? LayoutStyle::Scatter : LayoutStyle::Open;
    r.MinSize = {7 + index, 9};
    r.MaxSize = {7 + index, 9 + index};
    r.Diamonds = 1 + index;
    return r;
  }
  static constexpr LayoutStyle Styles[] = {LayoutStyle::Scatter, LayoutStyle::Lines, LayoutStyle::Corridors,
                                           LayoutStyle::Niche};
  r.Style = Styles[index % 4];
  r.NeedsRoll = true;
  if (index < 30) {
    r.MinMoves = 5 + (index - 3) * 8 / 26;
    r.MaxMoves = r.MinMoves + 2;
    r.MinSize = {7, 9 + (index - 3) / 9};
    r.MaxSize = {9, 11 + (index - 3) / 7};
  } else {
    r.MinMoves = 14 + (index - 30) / 2;
    r.MaxMoves = r.MinMoves + 3;
    r.MinSize = {8, 12};
    r.MaxSize = {9, 15};
  }
  return r;
}

LevelRequest BonusRequest(int index) {
  LevelRequest r;
  r.Bonus = true;
  r.Style = index % 2 == 0 ? LayoutStyle::Open : LayoutStyle::Lines;
  r.Diamonds = 8 + index * 12 / 5;
  r.MinSize = {7, 9};
  r.MaxSize = {9, 13};
  return r;
}

std::string Name(const char* stem, int index) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%02d.tmj", stem, index);
  return name;
}

std::string Letters(const LevelSolver::Moves& moves) {
  std::string s;
  for (auto d : moves) s.push_back(DirectionLetter(d));
  return s;
}

bool WriteSet(const std::filesystem::path& dir, const char* stem, const char* catalogue, int count,
              LevelRequest (*request)(int), std::uint32_t seedBase, std::ostream& review, std::ostream& sketches) {
  nlohmann::json list = {{"maps", nlohmann::json::array()}};
  for (int i = 0; i < count; ++i) {
    const LevelRequest r = request(i);
    auto level = LevelGenerator(seedBase + static_cast<std::uint32_t>(i)).Generate(r);
    if (!level) {
      std::cerr << "no level found for " << Name(stem, i) << "\n";
      return false;
    }
    const std::string name = Name(stem, i);
    Map map = MapText::ToMap(level->Rows, name);
    TiledMapWriter::Write(map, {TileNames, "elements.tsj"}, dir / name);
    list["maps"].push_back(name);
    review << "| " << name << " | " << StyleName(r.Style) << " | " << level->Rows[0].size() << "x"
           << level->Rows.size() << " | " << level->Solution.size() << " | `" << Letters(level->Solution) << "` |\n";
    sketches << "### " << name << "\n\n```\n";
    for (const auto& row : level->Rows) sketches << row << "\n";
    sketches << "```\n\n";
  }
  std::ofstream(dir / catalogue) << list.dump(1) << "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : std::filesystem::path(ZEMROLD_ASSETS_DIR) / "maps";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "elements.tsj") << TiledMapWriter::TilesetJson(TileNames);
  std::ofstream review(dir / "LEVELS.md");
  review << "# Shipped levels\n\nWritten by zemrold-levelgen; each row: file, layout style, size, moves of the "
            "shortest solution (for a bonus map, of the diamond plan), the moves.\n\n"
            "| map | style | size | moves | solution |\n|---|---|---|---|---|\n";
  std::ostringstream sketches;
  if (!WriteSet(dir, "level", "regular.json", 40, RegularRequest, 1000, review, sketches)) return 1;
  if (!WriteSet(dir, "bonus", "bonus.json", 6, BonusRequest, 5000, review, sketches)) return 1;
  review << "\n## Sketches\n\n'#' wall, '.' floor, 'F' finish, 'S' spawn (flat), 'D' diamond, 'K' key.\n\n"
         << sketches.str();
  return 0;
}
