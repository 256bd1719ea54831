#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>

#include "OffscreenRender.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenLoader.h"
#include "game/composition/GameScene.h"
#include "game/donut/DonutMoveService.h"
#include "game/donut/LevelSolver.h"
#include "game/level/LevelController.h"
#include "game/map/LevelLayout.h"
#include "support/DataDir.h"
#include "support/TempDir.h"

using namespace Tamber;
using namespace Tamber::Platform;
using namespace Tamber::Platform::Testing;
using Zemrold::DonutDirection;

namespace {
// The first level played through the window's own event pump, as a player would: SDL
// events in, frames drawn, until the donut lies on the finish.
class PlayingTheFirstLevel : public OffscreenRender {
 protected:
  // A quarter of the pixels of the usual window: what is tested is the input, and the
  // frames drawn beside it cost a quarter as much.
  static constexpr int Width = OffscreenRender::Width / 2, Height = OffscreenRender::Height / 2;

  void SetUp() override {
    Open({Width, Height, false, true});
    game.Loop().SetInputSource(window.get());
    game.Loop().SetRenderer(renderer.get());
    game.Input().SetDpi(window->ScreenDpi());
    game.Start();
    const auto& maps = game.Maps();
    const auto solution =
        Zemrold::LevelSolver::ShortestSolution(Zemrold::LevelLayout(maps.Maps.Maps.front(), maps.Elements));
    ASSERT_TRUE(solution);
    moves = *solution;
  }

  void Frame() { game.Step(1.0f / 60.0f); }

  // Lets the move that the last input started play out.
  void SettleMove() {
    auto& donut = game.SceneContext().Get<Zemrold::DonutMoveService>();
    for (int frame = 0; frame < 10; ++frame) Frame();
    for (int frame = 0; frame < 600 && donut.IsMoving(); ++frame) Frame();
    Frame();
  }

  void Play(const std::function<void(DonutDirection)>& swipe) {
    for (DonutDirection move : moves) {
      ASSERT_NE(Levels().LevelState(), Zemrold::LevelState::Completed) << "won before the last move";
      swipe(move);
      SettleMove();
    }
  }

  Zemrold::LevelController& Levels() { return game.SceneContext().Get<Zemrold::LevelController>(); }

  static void Push(SDL_Event event) { SDL_PushEvent(&event); }

  Tamber::Testing::TempDir dir;
  Zemrold::GameScene game{{dir.Path(), /*KeyboardSwipes=*/true, Tamber::Testing::Assets()}};
  Zemrold::LevelSolver::Moves moves;
};

SDL_Keycode Arrow(DonutDirection move) {
  switch (move) {
    case DonutDirection::Up:
      return SDLK_UP;
    case DonutDirection::Down:
      return SDLK_DOWN;
    case DonutDirection::Left:
      return SDLK_LEFT;
    case DonutDirection::Right:
      return SDLK_RIGHT;
  }
  return SDLK_UP;
}

// Window coordinates count from the top: up on the screen is a smaller y.
Engine::Vec2 Drag(DonutDirection move, float distance) {
  switch (move) {
    case DonutDirection::Up:
      return {0, -distance};
    case DonutDirection::Down:
      return {0, distance};
    case DonutDirection::Left:
      return {-distance, 0};
    case DonutDirection::Right:
      return {distance, 0};
  }
  return {};
}
}  // namespace

TEST_F(PlayingTheFirstLevel, WithTheArrowKeys) {
  Play([&](DonutDirection move) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = Arrow(move);
    Push(key);
    Frame();
    key.type = SDL_KEYUP;
    Push(key);
    Frame();
  });
  EXPECT_EQ(Levels().LevelState(), Zemrold::LevelState::Completed);
  SDL_Event enter{};
  enter.type = SDL_KEYDOWN;
  enter.key.keysym.sym = SDLK_RETURN;
  Push(enter);
  Frame();
  EXPECT_EQ(Levels().LevelState(), Zemrold::LevelState::Created) << "Enter takes the result screen's way on: the next level";
  EXPECT_EQ(Levels().LevelNumber(), 1);
}

TEST_F(PlayingTheFirstLevel, WithMouseDrags) {
  // A fifth of an inch at the fallback density is 32 pixels; drag a little further, in steps.
  Play([&](DonutDirection move) {
    const Engine::Vec2 start{Width * 0.5f, Height * 0.5f};
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>(start.x), event.button.y = static_cast<int>(start.y);
    Push(event);
    Frame();
    for (int step = 1; step <= 4; ++step) {
      const Engine::Vec2 at = start + Drag(move, 12.0f * step);
      SDL_Event motion{};
      motion.type = SDL_MOUSEMOTION;
      motion.motion.x = static_cast<int>(at.x), motion.motion.y = static_cast<int>(at.y);
      Push(motion);
      Frame();
    }
    event.type = SDL_MOUSEBUTTONUP;
    const Engine::Vec2 end = start + Drag(move, 48.0f);
    event.button.x = static_cast<int>(end.x), event.button.y = static_cast<int>(end.y);
    Push(event);
    Frame();
  });
  EXPECT_EQ(Levels().LevelState(), Zemrold::LevelState::Completed);
}

TEST_F(PlayingTheFirstLevel, WithAFinger) {
  Play([&](DonutDirection move) {
    const Engine::Vec2 start{0.5f, 0.6f};
    const auto finger = [&](Uint32 type, Engine::Vec2 pixelsMoved) {
      SDL_Event event{};
      event.type = type;
      event.tfinger.fingerId = 3;
      event.tfinger.x = start.x + pixelsMoved.x / Width;
      event.tfinger.y = start.y + pixelsMoved.y / Height;
      Push(event);
      Frame();
    };
    finger(SDL_FINGERDOWN, {});
    for (int step = 1; step <= 4; ++step) finger(SDL_FINGERMOTION, Drag(move, 12.0f * step));
    finger(SDL_FINGERUP, Drag(move, 48.0f));
  });
  EXPECT_EQ(Levels().LevelState(), Zemrold::LevelState::Completed);
}

// The restart button, by a mouse click and by a finger's tap, through the window's events:
// hidden until the first touch, then a tap on it builds the level again.
TEST_F(PlayingTheFirstLevel, RestartByMouseAndByFinger) {
  Engine::GameObject& restart = *Engine::ScreenLoader::Find(*game.Scene().Find("UiCanvas"), "Ingame/Restart");
  const auto centre = [&] {
    const auto& rect = Engine::RectTransform::Of(restart).Screen();
    return (rect.Min + rect.Max) * 0.5f;  // from the bottom-left, as the pointer counts
  };
  const auto click = [&](Engine::Vec2 at) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>(at.x), event.button.y = static_cast<int>(Height - at.y);
    Push(event);
    Frame();
    event.type = SDL_MOUSEBUTTONUP;
    Push(event);
    Frame();
  };
  const auto tap = [&](Engine::Vec2 at) {
    SDL_Event event{};
    event.tfinger.fingerId = 4;
    event.tfinger.x = at.x / Width, event.tfinger.y = (Height - at.y) / Height;
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
      event.type = type;
      Push(event);
      Frame();
    }
  };
  Frame();  // the screens start
  for (const auto& press : {std::function<void(Engine::Vec2)>(click), std::function<void(Engine::Vec2)>(tap)}) {
    EXPECT_FALSE(restart.ActiveSelf());
    press({Width * 0.5f, Height * 0.45f});  // a touch of the board starts play
    ASSERT_EQ(Levels().LevelState(), Zemrold::LevelState::Playing);
    ASSERT_TRUE(restart.ActiveSelf());
    press(centre());
    EXPECT_EQ(Levels().LevelState(), Zemrold::LevelState::Created) << "the level was built again";
  }
}
