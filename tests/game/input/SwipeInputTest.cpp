/*
 * Checks how pointer positions and arrow keys become touch and swipe signals. InputChain joins an
 * input, a signal bus, an interface check and the two swipe sources, feeds them frame by frame,
 * and records the signals from the bus in the order they arrive. The tests set a screen density,
 * move the pointer or press keys, then compare the recorded lists. A new chain starts with empty
 * lists and no touch in progress.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/HitArea.h"
#include "game/input/BaseTouchInput.h"
#include "game/input/InputSignals.h"
#include "game/input/InputUiClicksChecker.h"
#include "game/input/SwipeKeyboardInput.h"
#include "game/input/SwipeTouchInput.h"

using namespace Tamber;
using namespace Tamber::Zemrold;
using Engine::Vec2;

namespace {
/// The pointer-to-swipe chain as the application wires it, with the swipes it produced.
struct InputChain {
  explicit InputChain(float dpi) {
    // Both signals are declared before anything subscribes. The lambdas below keep `this`, so a
    // chain must stay at its address.
    bus.DeclareSignal<TouchSignal>(Engine::MissingSubscriber::Accepted);
    bus.DeclareSignal<SwipeSignal>(Engine::MissingSubscriber::Accepted);
    input.SetDpi(dpi);
    swipe.Initialize();
    watch = bus.Subscribe<SwipeSignal>([this](const SwipeSignal& s) { swipes.push_back(s.Direction); });
    touches = bus.Subscribe<TouchSignal>([this](const TouchSignal& t) { phases.push_back(t.TouchPhase); });
  }
  /// One frame with the pointer in this state.
  void Frame(bool down, Vec2 position) {
    // BeginFrame comes before the new state, because a press is new only in the frame it appears.
    // `swipe` needs no tick: it gets its touches over the bus.
    input.BeginFrame();
    input.SetPointer(down, position);
    touch.Tick();
    keyboard.Tick();
  }
  void Drag(Vec2 from, Vec2 to) {
    Frame(true, from);
    Frame(true, to);
  }

  Engine::Scene scene;
  Engine::EventSystem events{scene};
  Engine::Input input;
  Engine::SignalBus bus;
  InputUiClicksChecker ui{events};
  BaseTouchInput touch{input, bus, ui};
  SwipeTouchInput swipe{input, bus};
  SwipeKeyboardInput keyboard{input, bus};
  std::vector<SwipeDirection> swipes;
  std::vector<Engine::TouchPhase> phases;
  // Declared last, so they are destroyed while the bus and the vectors still exist.
  Engine::Subscription watch, touches;
};
}  // namespace

TEST(SwipeInput, OneFifthOfAnInchOnOneAxisMakesASwipeAndTheHorizontalAxisWins) {
  using D = SwipeDirection;
  struct Case {
    Vec2 travel;
    std::vector<D> expected;
  };
  // At 400 dpi the threshold is 400 / 5 = 80 pixels, and 80 itself counts. Each axis is measured
  // alone: {-79, 79} is about 112 pixels long yet gives nothing, and {50, -90} is Down because 50
  // falls short.
  const Case cases[] = {
      {{79, 0}, {}},         {{80, 0}, {D::Right}},    {{-80, 0}, {D::Left}},  {{0, 80}, {D::Up}},
      {{0, -80}, {D::Down}}, {{100, 100}, {D::Right}}, {{50, -90}, {D::Down}}, {{-79, 79}, {}},
  };
  for (const Case& c : cases) {
    InputChain chain(400.0f);
    const Vec2 start{200, 300};
    chain.Drag(start, start + c.travel);
    EXPECT_EQ(chain.swipes, c.expected) << c.travel.x << "," << c.travel.y;
  }
}

TEST(SwipeInput, APressGivesOneSwipeUntilThePointerGoesDownAgain) {
  InputChain chain(400.0f);
  chain.Drag({0, 0}, {100, 0});
  // Another 200 pixels while still held, well past the threshold, yet no second swipe.
  chain.Frame(true, {300, 0});
  chain.Frame(false, {300, 0});
  EXPECT_EQ(chain.swipes.size(), 1u);
  chain.Drag({0, 0}, {0, -100});
  EXPECT_EQ(chain.swipes, (std::vector<SwipeDirection>{SwipeDirection::Right, SwipeDirection::Down}));
  using P = Engine::TouchPhase;
  EXPECT_EQ(chain.phases, (std::vector<P>{P::Began, P::Moved, P::Moved, P::Ended, P::Began, P::Moved}))
      << "a held pointer reports a move every frame";
}

TEST(SwipeInput, WithoutAReportedDensityTheThresholdAssumes160Dpi) {
  InputChain chain(0.0f);
  // 160 / 5 = 32 pixels.
  EXPECT_FLOAT_EQ(chain.swipe.SwipeMinDistance(), 32.0f);
  chain.Drag({0, 0}, {0, 1});
  EXPECT_TRUE(chain.swipes.empty()) << "a press alone is not a swipe";
}

TEST(SwipeInput, APressOnTheUserInterfaceNeverBecomesATouch) {
  InputChain chain(400.0f);
  auto& button = chain.scene.CreateObject("button").AddComponent<Engine::HitArea>();
  button.SetRect({{0, 0}, {100, 100}});
  // The first frame is over the button and goes unreported; the second, at x = 300, is off it, so
  // the list starts with Moved. Without a Began there is no start to measure a swipe from.
  chain.Drag({50, 50}, {300, 50});
  chain.Frame(false, {300, 50});
  EXPECT_TRUE(chain.swipes.empty()) << "no press began away from the interface";
  using P = Engine::TouchPhase;
  EXPECT_EQ(chain.phases, (std::vector<P>{P::Moved, P::Ended})) << "only the part held off the button is reported";

  // A panel that lets the pointer through does not count, nor does a hidden one.
  chain.phases.clear();
  button.Owner().AddComponent<Engine::FadeGroup>().SetBlocksPointer(false);
  chain.Drag({50, 50}, {300, 50});
  // `swipes` was not cleared, so the single Right comes from this second drag.
  EXPECT_EQ(chain.swipes, std::vector<SwipeDirection>{SwipeDirection::Right});
}

TEST(SwipeInput, ArrowKeysSwipeInAFixedOrder) {
  InputChain chain(400.0f);
  chain.input.BeginFrame();
  // Right is set first, yet Down comes out first.
  chain.input.SetKey(Engine::Key::Right, true);
  chain.input.SetKey(Engine::Key::Down, true);
  chain.keyboard.Tick();
  chain.input.BeginFrame();
  chain.keyboard.Tick();  // held, not pressed again
  EXPECT_EQ(chain.swipes, (std::vector<SwipeDirection>{SwipeDirection::Down, SwipeDirection::Right}));
  using P = Engine::TouchPhase;
  EXPECT_EQ(chain.phases, (std::vector<P>{P::Began, P::Ended, P::Began, P::Ended})) << "each key a first touch too";
}
