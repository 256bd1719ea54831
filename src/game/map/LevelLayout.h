#pragma once
// A map reduced to what decides play: which cells block, where the donut starts and how
// it stands, the finish, and where the diamonds and keys lie. The solver, the level tool
// and the level generator work on this instead of a built scene.
#include <optional>
#include <vector>

#include "game/map/Map.h"
#include "game/map/MapElementsCatalog.h"
#include "game/rules/DonutOrientation.h"
#include "game/rules/IBlockedCells.h"

namespace Tamber::Zemrold {

class LevelLayout : public IBlockedCells {
 public:
  LevelLayout() = default;
  /// An open field of `size` cells; blockers, spawn and items are set afterwards.
  explicit LevelLayout(Engine::Vec2i size) : _size(size), _blocked(static_cast<std::size_t>(size.x * size.y), false) {}
  /// Expects a map that passed `MapValidator` for `elements` (names known, cells inside).
  LevelLayout(const Map& map, const MapElementsCatalog& elements);

  Engine::Vec2i GridSize() const override { return _size; }
  bool HasBlockerAt(Engine::Vec2i cell) const override {
    return IsInside(cell) && _blocked[static_cast<std::size_t>(cell.y * _size.x + cell.x)];
  }
  void SetBlocked(Engine::Vec2i cell, bool blocked);

  Engine::Vec2i Size() const { return _size; }
  Engine::Vec2i Spawn{0, 0};
  DonutOrientation SpawnOrientation = DonutOrientation::Laying;
  std::optional<Engine::Vec2i> Finish;
  std::vector<Engine::Vec2i> Diamonds;
  std::vector<Engine::Vec2i> Keys;

 private:
  Engine::Vec2i _size{0, 0};
  std::vector<bool> _blocked;
};

}  // namespace Tamber::Zemrold
