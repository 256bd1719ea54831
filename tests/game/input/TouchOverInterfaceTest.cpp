/*
 * Plays the real game with a scripted pointer to check that a press on a button belongs to the
 * button and a press beside it to the game. The game loop polls Pointer for its state, Drag
 * changes that state and steps frames, and the test then reads the button's clicks, the level
 * state and the mover.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/GamePlay.h"
#include "game/level/LevelController.h"

using namespace Tamber;
using Engine::Vec2;

namespace {
struct Pointer : Engine::IInputSource {
  void Poll(Engine::Input& input) override {
    input.SetScreenSize({540, 960});
    input.SetPointer(Down, At);
  }
  Vec2 At{0.0f};
  bool Down = false;
};

/// The real game with a button over the middle of its 540 x 960 window.
struct GameWithButton : Testing::GamePlay {
  GameWithButton() {
    game.Loop().SetInputSource(&pointer);
    Engine::GameObject& root = game.Scene().CreateObject("Canvas");
    root.AddComponent<Engine::Canvas>();
    Engine::GameObject& object = game.Scene().CreateObject("Button", &root.GetTransform());
    // 300 canvas units cover 150 pixels here, so the button reaches 75 pixels each way from the
    // centre (270, 480).
    Engine::RectTransform::Of(object).SetSizeDelta({300, 300});  // pixels (195, 405)-(345, 555)
    object.AddComponent<Engine::Button>().OnClick().AddListener([this] { ++clicks; });
  }
  /// One press at `from`, dragged to `to` over a few frames, then released there.
  void Drag(Vec2 from, Vec2 to) {
    pointer.Down = true;
    // Five held frames, the first exactly at `from`: 100 to 300 gives x = 100, 150, 200, 250, 300.
    // The release then happens at `to`.
    for (int i = 0; i <= 4; ++i) {
      pointer.At = from + (to - from) * (i / 4.0f);
      Frames(1);
    }
    pointer.Down = false;
    Frames(1);
  }
  Zemrold::LevelState State() { return Get<Zemrold::LevelController>().LevelState(); }

  Pointer pointer;
  int clicks = 0;
};
}  // namespace

TEST(TouchOverInterface, APressOnAButtonClicksItAndNeitherStartsPlayNorSwipes) {
  struct Case {
    const char* what;
    Vec2 from, to;
    int clicks;
    bool plays;
  };
  // The second case lets go at x = 500, past the button's edge at 345, so it is no click.
  const Case cases[] = {
      {"a tap on the button", {270, 480}, {270, 480}, 1, false},
      {"a drag that starts on the button", {270, 480}, {500, 480}, 0, false},
      {"a swipe beside the button", {100, 200}, {300, 200}, 0, true},
  };
  for (const Case& c : cases) {
    GameWithButton play;
    ASSERT_EQ(play.State(), Zemrold::LevelState::Created);
    play.Drag(c.from, c.to);
    EXPECT_EQ(play.clicks, c.clicks) << c.what;
    EXPECT_EQ(play.State() == Zemrold::LevelState::Playing, c.plays) << c.what;
    EXPECT_EQ(play.Mover().IsMoving(), c.plays) << c.what << ": whether the donut moves";
  }
}
