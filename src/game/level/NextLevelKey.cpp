#include "game/level/NextLevelKey.h"

#include "engine/app/Input.h"
#include "game/level/LevelController.h"

namespace Tamber::Zemrold {

void NextLevelKey::Tick() {
  if (!_input.WasKeyPressed(Engine::Key::Enter)) return;
  if (_levelController.LevelState() != LevelState::Completed) return;
  _levelController.CreateLevel();
}

}  // namespace Tamber::Zemrold
