#pragma once
// On the desktop, Enter goes on to the next level once one is won (until the result screen
// offers a button for it).
#include "engine/context/Hooks.h"

namespace Tamber::Engine {
class Input;
}

namespace Tamber::Zemrold {

class LevelController;

class NextLevelKey : public Engine::ITickable {
 public:
  NextLevelKey(const Engine::Input& input, LevelController& levels) : _input(input), _levels(levels) {}
  void Tick() override;

 private:
  const Engine::Input& _input;
  LevelController& _levels;
};

}  // namespace Tamber::Zemrold
