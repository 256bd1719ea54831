#pragma once
// Places its children in rows of `Columns` cells, centred in its rectangle, in child order:
// a chest room's chests, a row of key slots.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Tamber::Engine {

class GridLayout : public Component {
 public:
  int Columns = 1;
  Vec2 Cell{100.0f};
  Vec2 Spacing{0.0f};

  /// Lays the children out now (after children were added or removed).
  void Arrange();
};

}  // namespace Tamber::Engine
