#include <gtest/gtest.h>

#include "engine/app/Input.h"
#include "game/composition/GameScene.h"
#include "game/level/LevelController.h"
#include "support/TempDir.h"

using namespace Tamber;
using namespace Tamber::Zemrold;

namespace {
struct EnterKey : Engine::IInputSource {
  bool press = false;
  void Poll(Engine::Input& input) override {
    input.SetKey(Engine::Key::Enter, press);
    press = false;
  }
};
}  // namespace

TEST(NextLevelKey, EnterGoesOnToTheNextLevelOnlyOnceTheLevelIsCompleted) {
  Testing::TempDir dir;
  GameScene game({dir.Path(), /*KeyboardSwipes=*/true});
  EnterKey enter;
  game.Loop().SetInputSource(&enter);
  game.Start();
  auto& levels = game.SceneContext().Get<LevelController>();
  const int first = levels.LevelNumber();

  enter.press = true;
  game.Step(1.0f / 60.0f);
  game.Step(1.0f / 60.0f);  // key released
  EXPECT_EQ(levels.LevelState(), LevelState::Created) << "a level in play is not skipped";
  EXPECT_EQ(levels.LevelNumber(), first);

  levels.FinishLevel();
  game.Step(1.0f / 60.0f);
  EXPECT_EQ(levels.LevelState(), LevelState::Completed) << "nothing happens without the key";
  enter.press = true;
  game.Step(1.0f / 60.0f);
  EXPECT_EQ(levels.LevelState(), LevelState::Created);
  EXPECT_EQ(levels.LevelNumber(), first + 1);
}
