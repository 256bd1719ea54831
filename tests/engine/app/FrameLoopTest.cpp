/*
 * Checks the order of the steps within a frame and the frame budget of the headless runner. In the
 * first test the participants write to one shared Journal, so a whole frame reads as a single list
 * that can be compared at once. Time is global state, so each test resets it before and after its
 * run to start counting frames from zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/FrameLoop.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/context/Context.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/IRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

using namespace Tamber::Engine;
using Journal = std::vector<std::string>;

namespace {
struct Ticker : ITickable {
  Ticker(Journal& j, std::string n) : journal(j), name(std::move(n)) {}
  void Tick() override { journal.push_back(name + " tick"); }
  Journal& journal;
  std::string name;
};

struct JournalingRenderer : IRenderer {
  explicit JournalingRenderer(Journal& j) : journal(j) {}
  void Render(const DrawList&) override { journal.push_back("render"); }
  void Present() override { journal.push_back("present"); }
  Journal& journal;
};

/// Presses the pointer at (5, 7) in the first frame and releases it in the second.
struct ScriptedInput : IInputSource {
  explicit ScriptedInput(Journal& j) : journal(j) {}
  void Poll(Input& input) override {
    journal.push_back("input");
    // True for the first poll only; releasing at the same point in the second frame completes a
    // click.
    input.SetPointer(++polls == 1, {5, 7});
  }
  Journal& journal;
  int polls = 0;
};

/// Logs each frame step it takes part in; its routine and delayed call log theirs.
struct Recorder : Component {
  Recorder(Journal& j, Tweens& t) : journal(j), tweens(t) {}
  void Start() override {
    journal.push_back("start");
    StartRoutine(Resume());
  }
  void Update() override {
    journal.push_back("update");
    // No delay still means the tween step, so it runs after this Update but in the same frame.
    tweens.DelayedCall(0.0f, [this] { journal.push_back("tween"); });
    Owner().GetScene().CreateObject("doomed").AddComponent<Doomed>(journal);
  }
  Routine Resume() {
    for (;;) {
      // Waits before the first entry, so the routine is first seen in the second frame.
      co_await NextFrame{};
      journal.push_back("routine");
    }
  }
  struct Doomed : Component {
    explicit Doomed(Journal& j) : journal(j) {}
    // Destroy only marks the object; it is freed later in the frame, which the destructor's entry
    // makes visible.
    void Awake() override { Owner().GetScene().Destroy(Owner()); }
    ~Doomed() override { journal.push_back("freed"); }
    Journal& journal;
  };
  Journal& journal;
  Tweens& tweens;
};
}  // namespace

TEST(FrameLoop, RunsTheStepsOfAFrameInTheirFixedOrder) {
  Time::Reset();
  // Declared first so that it outlives the scene and contexts, whose objects hold references to
  // it.
  Journal journal;
  Scene scene;
  Tweens tweens;
  Input input;
  Context app("app");
  app.Bind<Ticker>([&](Context&) { return std::make_unique<Ticker>(journal, "app"); }).Eager();
  Context game("scene", &app);
  game.Bind<Ticker>([&](Context&) { return std::make_unique<Ticker>(journal, "scene"); }).Eager();
  app.Compose();
  game.Compose();
  ScriptedInput source(journal);
  FrameLoop loop(scene, tweens, input);
  loop.SetInputSource(&source);
  JournalingRenderer renderer(journal);
  loop.SetRenderer(&renderer);
  // Contexts tick in the order they are added: app, then scene.
  loop.AddTickingContext(app);
  loop.AddTickingContext(game);
  scene.CreateObject("recorder").AddComponent<Recorder>(journal, tweens);
  // A button under the pointer: its click comes from the event system, right after input.
  EventSystem events(scene);
  loop.SetEventSystem(&events);
  GameObject& canvas = scene.CreateObject("canvas");
  canvas.AddComponent<Canvas>();
  GameObject& buttonObject = scene.CreateObject("button", &canvas.GetTransform());
  RectTransform& rect = RectTransform::Of(buttonObject);
  // Puts the button's corner at the canvas origin; its size is left at the default, which must
  // reach past (5, 7).
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0, 0});
  buttonObject.AddComponent<Button>().OnClick().AddListener([&] { journal.push_back("click"); });

  HeadlessRunner runner(loop);
  runner.RunFrames(1);
  // No click, as the pointer has only gone down, and no routine, which is still waiting for the
  // next frame.
  EXPECT_EQ(journal,
            (Journal{"start", "input", "app tick", "scene tick", "update", "tween", "freed", "render", "present"}));
  EXPECT_TRUE(events.PointerTaken());
  journal.clear();
  runner.RunFrames(1);
  EXPECT_EQ(journal, (Journal{"input", "click", "app tick", "scene tick", "update", "routine", "tween", "freed",
                              "render", "present"}));
  EXPECT_TRUE(input.Pointer().WentUp);
  EXPECT_EQ(Time::FrameCount(), 2);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), HeadlessRunner::DefaultStep);
  Time::Reset();
}

TEST(HeadlessRunner, StopsAsSoonAsTheConditionHoldsOrReportsTheBudgetSpent) {
  Time::Reset();
  Scene scene;
  Tweens tweens;
  Input input;
  FrameLoop loop(scene, tweens, input);
  HeadlessRunner runner(loop);
  EXPECT_EQ(runner.RunUntil([] { return Time::FrameCount() == 30; }, 100), 30);
  // Spends all 10 frames and returns -1; the count goes on from 30, hence 40 below.
  EXPECT_EQ(runner.RunUntil([] { return false; }, 10), -1);
  EXPECT_EQ(Time::FrameCount(), 40);
  Time::Reset();
}
