/*
 * Walks a map's elements once and throws at the first rule the map breaks. The size comes first
 * because the table of blocking elements is allocated from it. An element's name and cell are
 * checked before its kind is looked up and its cell becomes an index into that table. Whether
 * there is a spawn and a finish can only be judged after the loop.
 */
#include "game/map/MapValidator.h"

#include <optional>
#include <vector>

#include "game/assets/AssetError.h"

namespace Tamber::Zemrold {

namespace {

std::string Where(const Map& map, const Map::ElementData& element) {
  // A negative layer index turns into a huge unsigned one, so it too is shown as a number instead
  // of reading a name out of range.
  const auto index = static_cast<std::size_t>(element.LayerIndex);
  const std::string layer = index < map.LayerNames.size() ? map.LayerNames[index] : std::to_string(element.LayerIndex);
  return "layer \"" + layer + "\" cell (" + std::to_string(element.Position.x) + ", " +
         std::to_string(element.Position.y) + ")";
}

bool IsInside(Engine::Vec2i size, Engine::Vec2i p) { return p.x >= 0 && p.y >= 0 && p.x < size.x && p.y < size.y; }

void CheckElement(const Map& map, const Map::ElementData& element, const MapElementsCatalog& elements) {
  if (!elements.GetElementByName(element.Name))
    throw AssetError(map.File, Where(map, element) + ": unknown tile name \"" + element.Name +
                                   "\"; expected a tile name from the element catalogue");
  if (!IsInside(map.Size, element.Position))
    throw AssetError(map.File, Where(map, element) + ": outside the map; expected 0 <= x < " +
                                   std::to_string(map.Size.x) + " and 0 <= y < " + std::to_string(map.Size.y));
}

}  // namespace

void MapValidator::Check(const Map& map, const MapElementsCatalog& elements, MapRole role) {
  if (map.Size.x <= 0 || map.Size.y <= 0 || map.Size.x > Map::MaxSide || map.Size.y > Map::MaxSide)
    throw AssetError(map.File, "the map is " + std::to_string(map.Size.x) + " x " + std::to_string(map.Size.y) +
                                   " cells; expected 1 to " + std::to_string(Map::MaxSide) + " along each side");
  // One slot per cell, holding the blocking element found there, so a clash can name both. The
  // pointers lead into `map.Elements`, which stays unchanged here.
  std::vector<const Map::ElementData*> blockers(
      static_cast<std::size_t>(map.Size.x) * static_cast<std::size_t>(map.Size.y), nullptr);
  const Map::ElementData* spawn = nullptr;
  bool hasFinish = false;
  for (const auto& element : map.Elements) {
    CheckElement(map, element, elements);
    // `CheckElement` has already thrown for an unknown name, so this lookup cannot be null.
    const ElementKind kind = elements.GetElementByName(element.Name)->Kind;
    if (kind == ElementKind::Spawn && spawn)
      throw AssetError(map.File, Where(map, element) + ": a second spawn (the first is at " + Where(map, *spawn) +
                                     "); expected exactly one");
    if (kind == ElementKind::Spawn) spawn = &element;
    hasFinish = hasFinish || kind == ElementKind::Meta;
    if (!IsBlockingKind(kind)) continue;
    // Cells are numbered row by row: on a map 5 cells wide, cell (2, 3) uses slot 3 * 5 + 2 = 17.
    auto& slot = blockers[static_cast<std::size_t>(element.Position.y) * static_cast<std::size_t>(map.Size.x) +
                          static_cast<std::size_t>(element.Position.x)];
    if (slot)
      throw AssetError(map.File, Where(map, element) + ": \"" + element.Name + "\" shares the cell with \"" +
                                     slot->Name + "\" on " + Where(map, *slot) +
                                     "; expected at most one wall or finish per cell");
    slot = &element;
  }
  if (!spawn) throw AssetError(map.File, "no spawn; expected exactly one element of kind Spawn");
  // A bonus map passes without a finish. Several finishes on different cells pass in both roles.
  if (role == MapRole::Regular && !hasFinish)
    throw AssetError(map.File, "no finish; a regular map needs an element of kind Meta");
}

}  // namespace Tamber::Zemrold
