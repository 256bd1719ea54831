/*
 * Keeps two views of the level: a list that holds every added element, and a grid that holds only
 * those that are not ignorable. Searches by type walk the list, while movement queries go through
 * `GetCell`, which does the bounds check for them.
 */
#include "game/map/MapController.h"

#include "engine/core/Log.h"

namespace Tamber::Zemrold {

void MapController::Initialize(Engine::Vec2i size) {
  _mapSize = size;
  _allMapElements.clear();
  // Negative sides become 0, since casting them to an unsigned size would ask for a huge grid.
  _allCells.assign(static_cast<std::size_t>(std::max(size.x, 0)),
                   std::vector<Cell>(static_cast<std::size_t>(std::max(size.y, 0))));
}

void MapController::AddElement(IGameElement* element) {
  // Listed before the cell is looked up, so an ignorable or out-of-area element can still be found
  // by type.
  _allMapElements.push_back(element);
  AssignElement(element);
}

void MapController::AssignElement(IGameElement* element) {
  if (element->IsIgnorable()) return;
  const Engine::Vec2i p = element->Position();
  Cell* cell = GetCell(p);
  if (!cell) {
    Engine::Log::Error("Element out of area!");
    return;
  }
  cell->SetGameElement(element);
}

const Cell* MapController::GetCell(Engine::Vec2i position) const {
  // Negatives are turned away before the casts, which would wrap them to large indices.
  if (position.x < 0 || position.y < 0) return nullptr;
  const auto x = static_cast<std::size_t>(position.x);
  const auto y = static_cast<std::size_t>(position.y);
  if (x >= _allCells.size() || y >= _allCells[x].size()) return nullptr;
  return &_allCells[x][y];
}

Cell* MapController::GetCell(Engine::Vec2i position) {
  return const_cast<Cell*>(static_cast<const MapController*>(this)->GetCell(position));
}

Engine::Vec2i MapController::GridSize() const {
  const int width = static_cast<int>(_allCells.size());
  // All columns have the same height, so the first speaks for the rest; with no columns there is
  // none to read.
  return {width, width == 0 ? 0 : static_cast<int>(_allCells[0].size())};
}

bool MapController::HasBlockerAt(Engine::Vec2i cell) const { return ElementAt<IBlockable>(cell) != nullptr; }

}  // namespace Tamber::Zemrold
