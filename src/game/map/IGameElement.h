#pragma once
// Anything that stands on the map and has a cell: walls, floors, the finish, the spawn,
// diamonds, keys and the donut. The grid and the movement rules see elements only
// through this and the two markers beside it.
#include "engine/core/Math.h"

namespace Tamber::Zemrold {

/// What the donut collects by touching it; elements that are not collected are `None`.
enum class CollectibleKind { None, Diamond, Key };

class IGameElement {
 public:
  virtual ~IGameElement() = default;
  virtual Engine::Vec2i Position() const = 0;
  /// Whether the grid leaves it out of its cells (`IIgnorable` says yes); asked on every
  /// build, so it is a plain call, not a type test.
  virtual bool IsIgnorable() const { return false; }
  /// What touching it collects, so that each collect system picks its own kind without a
  /// type test of every contact.
  virtual CollectibleKind Collectible() const { return CollectibleKind::None; }
  /// Collected: it leaves the board (a collectible's flight to its counter).
  virtual void Collect() {}
};

}  // namespace Tamber::Zemrold
