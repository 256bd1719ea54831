#pragma once
// On the desktop, Enter goes on to the next level once the current one is completed, as the
// result screen's next button will; it stands in until that screen exists.
#include "engine/context/Hooks.h"

namespace Tamber::Engine {
class Input;
}

namespace Tamber::Zemrold {

class LevelController;

class NextLevelKey : public Engine::ITickable {
 public:
  NextLevelKey(const Engine::Input& input, LevelController& levelController)
      : _input(input), _levelController(levelController) {}
  void Tick() override;

 private:
  const Engine::Input& _input;
  LevelController& _levelController;
};

}  // namespace Tamber::Zemrold
