#include "game/level/NextLevelKey.h"

#include "engine/app/Input.h"
#include "game/level/LevelController.h"

namespace Tamber::Zemrold {

void NextLevelKey::Tick() {
  if (_input.WasKeyPressed(Engine::Key::Enter) && _levels.LevelState() == LevelState::Completed) _levels.CreateLevel();
}

}  // namespace Tamber::Zemrold
