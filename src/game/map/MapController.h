#pragma once
// The level that is currently built: every element in build order, and the grid of cells
// in which walls and the finish are entered so that movement can ask what lies ahead.
// Elements are held by reference; they belong to the scene and outlive the level's grid.
#include <span>
#include <vector>

#include "game/map/Cell.h"
#include "game/map/IBlockable.h"
#include "game/map/IGameElement.h"
#include "game/rules/IBlockedCells.h"

namespace Tamber::Zemrold {

class MapController : public IBlockedCells {
 public:
  MapController() { _allMapElements.reserve(64); }

  /// Starts a new level's grid: `size` empty cells and an empty element list.
  void Initialize(Engine::Vec2i size);
  /// Records an element of the level; a non-ignorable one is also entered in its cell.
  void AddElement(IGameElement* element);
  /// Enters a non-ignorable element in the cell at its position, replacing what was there;
  /// logs "Element out of area!" for a position outside the grid.
  void AssignElement(IGameElement* element);
  /// The cell at `position`, or none outside the grid.
  Cell* GetCell(Engine::Vec2i position);
  const Cell* GetCell(Engine::Vec2i position) const;

  /// The first `T` from `origin` itself along a row (when direction.x is not 0) or else a
  /// column, to the grid's edge; only the signs of the direction count.
  template <typename T>
  T* GetFirstElementOnMapInDirection(Engine::Vec2i origin, Engine::Vec2i direction) const;
  /// Every `T` in the cells origin + p, in the order of the points; points outside are skipped.
  template <typename T>
  std::vector<T*> GetElementsOnMapInArea(Engine::Vec2i origin, std::span<const Engine::Vec2i> pointsToCheck) const;
  template <typename T>
  T* GetElementOfType() const;
  template <typename T>
  std::vector<T*> GetAllElementsOfType() const;

  Engine::Vec2i MapSize() const { return _mapSize; }
  void SetMapSize(Engine::Vec2i size) { _mapSize = size; }
  const std::vector<std::vector<Cell>>& AllCells() const { return _allCells; }
  const std::vector<IGameElement*>& AllMapElements() const { return _allMapElements; }

  Engine::Vec2i GridSize() const override;
  bool HasBlockerAt(Engine::Vec2i cell) const override;

 private:
  template <typename T>
  T* ElementAt(Engine::Vec2i position) const {
    const Cell* cell = GetCell(position);
    return cell && cell->IsTaken() ? dynamic_cast<T*>(cell->GameElement()) : nullptr;
  }

  std::vector<IGameElement*> _allMapElements;
  std::vector<std::vector<Cell>> _allCells;  ///< first index x, second y
  Engine::Vec2i _mapSize{0, 0};
};

template <typename T>
T* MapController::GetFirstElementOnMapInDirection(Engine::Vec2i origin, Engine::Vec2i direction) const {
  const Engine::Vec2i size = GridSize();
  if (direction.x != 0) {
    const int step = direction.x > 0 ? 1 : -1;
    for (int x = origin.x; step > 0 ? x < size.x : x >= 0; x += step)
      if (T* element = ElementAt<T>({x, origin.y})) return element;
    return nullptr;
  }
  const int step = direction.y > 0 ? 1 : -1;
  for (int y = origin.y; step > 0 ? y < size.y : y >= 0; y += step)
    if (T* element = ElementAt<T>({origin.x, y})) return element;
  return nullptr;
}

template <typename T>
std::vector<T*> MapController::GetElementsOnMapInArea(Engine::Vec2i origin,
                                                      std::span<const Engine::Vec2i> pointsToCheck) const {
  std::vector<T*> found;
  for (const Engine::Vec2i& p : pointsToCheck)
    if (T* element = ElementAt<T>(origin + p)) found.push_back(element);
  return found;
}

template <typename T>
T* MapController::GetElementOfType() const {
  for (IGameElement* element : _allMapElements)
    if (T* match = dynamic_cast<T*>(element)) return match;
  return nullptr;
}

template <typename T>
std::vector<T*> MapController::GetAllElementsOfType() const {
  std::vector<T*> found;
  for (IGameElement* element : _allMapElements)
    if (T* match = dynamic_cast<T*>(element)) found.push_back(match);
  return found;
}

}  // namespace Tamber::Zemrold
