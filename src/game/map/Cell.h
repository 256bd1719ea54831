#pragma once
// One square of the level's grid: the wall or finish standing on it, if any.
#include "game/map/IGameElement.h"

namespace Tamber::Zemrold {

class Cell {
 public:
  IGameElement* GameElement() const { return _gameElement; }
  void SetGameElement(IGameElement* element) { _gameElement = element; }
  bool IsTaken() const { return _gameElement != nullptr; }

 private:
  IGameElement* _gameElement = nullptr;
};

}  // namespace Tamber::Zemrold
