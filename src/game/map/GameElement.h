#pragma once
// The component of everything that stands on the map. Its cell always follows where its
// object is: world x and z rounded to the nearest cell, halves going to the even one.
#include "engine/scene/Component.h"
#include "game/map/IGameElement.h"

namespace Tamber::Zemrold {

class GameElement : public Engine::Component, public virtual IGameElement {
 public:
  Engine::Vec2i Position() const override;

 private:
  mutable Engine::Vec2i _position{0, 0};
};

}  // namespace Tamber::Zemrold
