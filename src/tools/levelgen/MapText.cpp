/*
 * Converts level sketches to `Map` values and back, both ways through one glyph table. Sketch rows
 * run from the top down while map y grows upward, so both directions flip the row with `Size.y - 1
 * - y`. `ToMap` sorts elements into one list per layer and joins the lists at the end, while
 * `FromMap` works on elements in whatever order the map holds them.
 */
#include "tools/levelgen/MapText.h"

#include <stdexcept>

namespace Tamber::Zemrold {

namespace {

constexpr int FloorLayer = 0;
constexpr int ElementsLayer = 1;
constexpr int ItemsLayer = 2;

struct Glyph {
  char Letter;
  const char* Name;
  int Layer;
};

// Floor and blank have no entry, because `ToMap` deals with '.' and ' ' before it looks a letter
// up.
constexpr Glyph Glyphs[] = {{'#', "Wall", ElementsLayer},
                            {'F', "Finish", ElementsLayer},
                            {'S', "Spawn", ElementsLayer},
                            {'H', "SpawnStandingHorizontal", ElementsLayer},
                            {'V', "SpawnStandingVertical", ElementsLayer},
                            {'D', "Diamond", ItemsLayer},
                            {'K', "Key", ItemsLayer}};

const Glyph* GlyphOf(char letter) {
  for (const auto& glyph : Glyphs)
    if (glyph.Letter == letter) return &glyph;
  return nullptr;
}

}  // namespace

Map MapText::ToMap(const std::vector<std::string>& rows, const std::string& file) {
  Map map;
  map.File = file;
  map.LayerNames = {"floor", "elements", "items"};
  // The first row sets the width that all the others must match; no rows at all give a 0 by 0 map
  // without elements.
  map.Size = {rows.empty() ? 0 : static_cast<int>(rows[0].size()), static_cast<int>(rows.size())};
  std::vector<Map::ElementData> layers[3];
  for (int y = 0; y < map.Size.y; ++y) {
    // With three rows, y = 0 reads rows[2], the bottom one.
    const std::string& row = rows[static_cast<std::size_t>(map.Size.y - 1 - y)];
    if (static_cast<int>(row.size()) != map.Size.x) throw std::invalid_argument("rows of different lengths");
    for (int x = 0; x < map.Size.x; ++x) {
      const char letter = row[static_cast<std::size_t>(x)];
      if (letter == ' ') continue;
      // Diamonds, keys, spawns and finishes get a floor beneath them here as well as their own
      // element below.
      if (letter != '#') layers[FloorLayer].push_back({"Floor", FloorLayer, {x, y}});
      if (letter == '.') continue;
      const Glyph* glyph = GlyphOf(letter);
      if (!glyph) throw std::invalid_argument(std::string("unknown map character '") + letter + "'");
      layers[glyph->Layer].push_back({glyph->Name, glyph->Layer, {x, y}});
    }
  }
  // Joining in layer order puts all floors first, then elements, then items.
  for (auto& layer : layers) map.Elements.insert(map.Elements.end(), layer.begin(), layer.end());
  return map;
}

std::vector<std::string> MapText::FromMap(const Map& map) {
  std::vector<std::string> rows(static_cast<std::size_t>(map.Size.y),
                                std::string(static_cast<std::size_t>(map.Size.x), ' '));
  for (const auto& element : map.Elements) {
    const Engine::Vec2i p = element.Position;
    if (p.x < 0 || p.y < 0 || p.x >= map.Size.x || p.y >= map.Size.y) continue;
    char& cell = rows[static_cast<std::size_t>(map.Size.y - 1 - p.y)][static_cast<std::size_t>(p.x)];
    if (element.Name == "Floor") {
      if (cell == ' ') cell = '.';
      continue;
    }
    // A name without a glyph leaves the cell as it was.
    for (const auto& glyph : Glyphs)
      if (element.Name == glyph.Name) cell = glyph.Letter;
  }
  return rows;
}

}  // namespace Tamber::Zemrold
