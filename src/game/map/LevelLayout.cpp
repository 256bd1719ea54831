/*
 * One pass over the map's elements fills the blocked grid and records the start, finish and item
 * cells.
 */
#include "game/map/LevelLayout.h"

namespace Tamber::Zemrold {

LevelLayout::LevelLayout(const Map& map, const MapElementsCatalog& elements)
    : _size(map.Size), _blocked(static_cast<std::size_t>(map.Size.x * map.Size.y), false) {
  for (const auto& element : map.Elements) {
    const ElementTemplate* t = elements.GetElementByName(element.Name);
    if (!t || !IsInside(element.Position)) continue;
    // Decided apart from the switch, so a kind can block and still be recorded below.
    if (IsBlockingKind(t->Kind)) SetBlocked(element.Position, true);
    switch (t->Kind) {
      // A later spawn or finish replaces an earlier one, while diamonds and keys add up in map
      // order.
      case ElementKind::Spawn:
        Spawn = element.Position;
        SpawnOrientation = t->SpawnOrientation;
        break;
      case ElementKind::Meta: Finish = element.Position; break;
      case ElementKind::Diamond: Diamonds.push_back(element.Position); break;
      case ElementKind::Key: Keys.push_back(element.Position); break;
      default: break;
    }
  }
}

void LevelLayout::SetBlocked(Engine::Vec2i cell, bool blocked) {
  if (!IsInside(cell)) return;
  // Row by row: with a width of 5, cell (2, 3) is entry 3 * 5 + 2 = 17.
  _blocked[static_cast<std::size_t>(cell.y * _size.x + cell.x)] = blocked;
}

}  // namespace Tamber::Zemrold
