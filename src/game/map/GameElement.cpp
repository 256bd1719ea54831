/*
 * Works the cell out from the transform on each call, and `_position` merely keeps the last
 * result.
 */
#include "game/map/GameElement.h"

#include "engine/scene/Transform.h"

namespace Tamber::Zemrold {

Engine::Vec2i GameElement::Position() const {
  _position = Engine::CellOf(GetTransform().Position());
  return _position;
}

}  // namespace Tamber::Zemrold
