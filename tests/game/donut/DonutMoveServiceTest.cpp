// The donut's moves through the real movement service in the real scene: where a move
// leaves the donut, which moves announce themselves, how many frames each kind lasts at
// 60 frames a second, and the one swipe that may wait for a running move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/GamePlay.h"
#include "game/donut/DonutSignals.h"
#include "game/donut/DonutView.h"
#include "game/input/InputSignals.h"
#include "game/level/LevelController.h"

using namespace Tamber;
using namespace Tamber::Zemrold;
using Engine::Vec2i;
using O = DonutOrientation;
using D = DonutDirection;
using Rows = std::vector<std::string>;

namespace {

/// Counts the move-done announcements.
struct MoveDoneCounter {
  explicit MoveDoneCounter(Engine::SignalBus& bus)
      : subscription(bus.Subscribe<DonutMoveDoneSignal>([this] { ++count; })) {}
  Engine::Subscription subscription;
  int count = 0;
};

// An open 9 x 9 field with the donut flat or upright in its middle, (4, 4).
const Rows OpenFlat = {".........", ".........", ".........", ".........", "....S....",
                       ".........", ".........", ".........", "........."};
Rows OpenWith(char spawn) {
  Rows rows = OpenFlat;
  rows[4][4] = spawn;
  return rows;
}

struct MoveCase {
  const char* What;
  Rows Level;
  D Direction;
  bool Moves;  ///< a tip or roll (announced), or a refused rock (not)
  Vec2i Centre;
  O Orientation;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.What; }

const MoveCase MoveCases[] = {
    // Flat at (2, 2) swiped up: the upright footprint is (1..3, 4).
    {"flat up with a wall in the upright footprint is refused",
     {".....", "...#.", ".....", "..S..", ".....", "....."},
     D::Up,
     false,
     {2, 2},
     O::Laying},
    {"flat up with the wall just beside the footprint tips",
     {".....", "....#", ".....", "..S..", ".....", "....."},
     D::Up,
     true,
     {2, 4},
     O::StandingHorizontal},
    // Upright across x at (3, 5), rolling right along row 5.
    {"a roll stops with its leading cell next to the wall",
     {"...........", "...H.....#.", "...........", "...........", "...........", "...........", "..........."},
     D::Right,
     true,
     {7, 5},
     O::StandingHorizontal},
    {"a roll against a wall right ahead is refused",
     {"...........", "...H.#.....", "...........", "...........", "...........", "...........", "..........."},
     D::Right,
     false,
     {3, 5},
     O::StandingHorizontal},
    {"upright along y falls flat to the left", OpenWith('V'), D::Left, true, {2, 4}, O::Laying},
    {"upright along x falls flat upwards", OpenWith('H'), D::Up, true, {4, 6}, O::Laying},
    {"flat left rises along y", OpenFlat, D::Left, true, {2, 4}, O::StandingVertical},
    {"flat down rises along x", OpenFlat, D::Down, true, {4, 2}, O::StandingHorizontal},
};

class DonutMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(DonutMoves, EndWhereTheRulesSayAndOnlyTipsAndRollsAreAnnounced) {
  const MoveCase& c = GetParam();
  Testing::GamePlay play;
  play.Build(c.Level);
  MoveDoneCounter done(play.Bus());

  play.Mover().Move(c.Direction);
  EXPECT_TRUE(play.Mover().IsMoving());
  ASSERT_GT(play.FramesUntilStill(), 0);
  play.Frames(30);

  EXPECT_EQ(done.count, c.Moves ? 1 : 0);
  EXPECT_EQ(play.game.Donut().Position(), c.Centre);
  EXPECT_EQ(play.Mover().Orientation(), c.Orientation);
  // At rest the view is back on the donut's root, over its centre cell. (A tip hinges on
  // the floor under the leading edge, and the flat view rests 0.4 up rather than half the
  // ring's thickness, so a tip may leave it up to a tenth of a cell off the centre.)
  Engine::Transform& view = *play.Get<DonutView>().View;
  EXPECT_EQ(view.Parent(), &play.game.Donut().GetTransform());
  EXPECT_NEAR(view.Position().x, static_cast<float>(c.Centre.x), 0.101f);
  EXPECT_NEAR(view.Position().z, static_cast<float>(c.Centre.y), 0.101f);
}

INSTANTIATE_TEST_SUITE_P(Service, DonutMoves, testing::ValuesIn(MoveCases));

TEST(DonutMoveService, ASecondMoveWhileMovingChangesNothing) {
  Testing::GamePlay play;
  play.Build(OpenFlat);
  MoveDoneCounter done(play.Bus());
  play.Mover().Move(D::Up);
  play.Frames(5);
  play.Mover().Move(D::Left);
  EXPECT_EQ(play.Mover().Orientation(), O::StandingHorizontal);
  EXPECT_EQ(play.game.Donut().Position(), (Vec2i{4, 6}));
  play.FramesUntilStill();
  play.Frames(60);
  EXPECT_EQ(done.count, 1);
  EXPECT_EQ(play.game.Donut().Position(), (Vec2i{4, 6}));
  EXPECT_EQ(play.Mover().Orientation(), O::StandingHorizontal);
}

TEST(DonutMoveService, PlacingTheDonutDuringATipCutsTheTipShortWithoutAnnouncingIt) {
  Testing::GamePlay play;
  play.Build(OpenFlat);
  MoveDoneCounter done(play.Bus());
  play.Mover().Move(D::Up);
  play.Frames(10);
  play.game.Donut().SetOnPosition({1, 1}, O::StandingVertical);
  EXPECT_FALSE(play.Mover().IsMoving());
  EXPECT_EQ(play.Mover().Orientation(), O::StandingVertical);
  play.Frames(60);
  EXPECT_EQ(done.count, 0);
  EXPECT_EQ(play.game.Donut().Position(), (Vec2i{1, 1}));
  Engine::Transform& view = *play.Get<DonutView>().View;
  EXPECT_EQ(view.Parent(), &play.game.Donut().GetTransform());
  const Engine::Vec3 rest = view.Position();
  EXPECT_NEAR(rest.x, 1.0f, 1e-4f);
  EXPECT_NEAR(rest.y, 1.5f, 1e-4f);
  EXPECT_NEAR(rest.z, 1.0f, 1e-4f);
  // Upright along y: the ring's axle (the model's y) lies along world x.
  const Engine::Vec3 axle = view.Rotation() * Engine::Vec3(0, 1, 0);
  EXPECT_NEAR(std::fabs(axle.x), 1.0f, 1e-4f);
}

// --- Durations, in frames of 1/60 s -------------------------------------------------------

int FramesOf(float seconds) { return static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f)); }

struct DurationCase {
  const char* What;
  Rows Level;
  D Direction;
  float Seconds;
};
void PrintTo(const DurationCase& c, std::ostream* os) { *os << c.What; }

Rows RollRow(int wallX) {
  Rows rows(5, std::string(12, '.'));
  rows[2][1] = 'H';
  rows[2][wallX] = '#';
  return rows;
}

const DurationCase DurationCases[] = {
    {"rising onto the rim", OpenFlat, D::Up, 0.5f},
    {"falling flat", OpenWith('H'), D::Up, 0.2f},
    {"a refused rock", {".....", "..#..", ".....", "..S..", "....."}, D::Up, 0.26f},
    {"a roll of one cell", RollRow(4), D::Right, 0.444f},
    {"a roll of five cells", RollRow(8), D::Right, 0.718f},
    {"a roll of eight cells", RollRow(11), D::Right, 0.951f},
};

class MoveDurations : public testing::TestWithParam<DurationCase> {};

TEST_P(MoveDurations, LastAsLongAsTheirKindSays) {
  const DurationCase& c = GetParam();
  Testing::GamePlay play;
  play.Build(c.Level);
  play.Mover().Move(c.Direction);
  EXPECT_EQ(play.FramesUntilStill(), FramesOf(c.Seconds));
}

INSTANTIATE_TEST_SUITE_P(Service, MoveDurations, testing::ValuesIn(DurationCases));

TEST(MoveDurations, TheMoveDoneSignalComesOnTheFrameTheMoveEnds) {
  Testing::GamePlay play;
  play.Build(RollRow(8));
  MoveDoneCounter done(play.Bus());
  play.Mover().Move(D::Right);
  EXPECT_EQ(play.FramesUntil([&] { return done.count > 0; }), FramesOf(0.718f));
  EXPECT_FALSE(play.Mover().IsMoving());
}

TEST(MoveDurations, FallingFlatEndsWithAPunchThatStartsLateAndEndsLater) {
  Testing::GamePlay play;
  play.Build(OpenWith('H'));
  Engine::Transform& view = *play.Get<DonutView>().View;
  play.Mover().Move(D::Up);
  int firstPunched = -1, lastPunched = -1;
  for (int frame = 1; frame <= 60; ++frame) {
    play.game.Step(Testing::GamePlay::Step);
    if (glm::length(view.LocalScale() - Engine::Vec3(1.0f)) > 1e-5f) {
      if (firstPunched < 0) firstPunched = frame;
      lastPunched = frame;
    }
  }
  // It waits 0.15 s, lasts 0.2 s and leaves the scale as it was.
  EXPECT_EQ(firstPunched, FramesOf(0.15f) + 1);
  EXPECT_EQ(lastPunched + 1, FramesOf(0.35f));
  EXPECT_EQ(view.LocalScale(), Engine::Vec3(1.0f));
}

// --- The waiting swipe ----------------------------------------------------------------------

TEST(WaitingSwipe, OnlyTheLastOfSeveralSwipesWaitsAndItRunsOnTheFirstFrameAfterTheMove) {
  Testing::GamePlay play;
  play.Build(OpenFlat);
  auto swipe = [&](SwipeDirection d) { play.Bus().Fire(SwipeSignal{d}); };
  swipe(SwipeDirection::Up);  // rises to (4, 6), upright along x
  ASSERT_TRUE(play.Mover().IsMoving());
  play.Frames(3);
  swipe(SwipeDirection::Left);   // would roll
  swipe(SwipeDirection::Right);  // would roll
  play.Frames(3);
  swipe(SwipeDirection::Down);  // falls back flat onto (4, 4)
  ASSERT_GT(play.FramesUntilStill(), 0);
  EXPECT_EQ(play.game.Donut().Position(), (Vec2i{4, 6}));
  play.Frames(1);
  EXPECT_TRUE(play.Mover().IsMoving()) << "the waiting swipe runs at once";
  EXPECT_EQ(play.game.Donut().Position(), (Vec2i{4, 4}));
  EXPECT_EQ(play.Mover().Orientation(), O::Laying);
  play.FramesUntilStill();
  play.Frames(60);
  EXPECT_EQ(play.game.Donut().Position(), (Vec2i{4, 4})) << "nothing else waited";
}

TEST(WaitingSwipe, ASwipeWaitingAtTheEndOfTheWinningMoveIsDropped) {
  Testing::GamePlay play;
  play.Build({".........", ".........", "....H....", ".........", "....F....", ".........", "........."});
  play.Bus().Fire(SwipeSignal{SwipeDirection::Down});  // lays the hole over the finish
  play.Frames(2);
  play.Bus().Fire(SwipeSignal{SwipeDirection::Left});
  ASSERT_GT(play.FramesUntilStill(), 0);
  EXPECT_EQ(play.Get<LevelController>().LevelState(), LevelState::Completed);
  play.Frames(1);
  EXPECT_FALSE(play.Mover().IsMoving());
  // Dropped, not kept: allowing moves again does not bring it back.
  play.game.Donut().SetMovementAllowed(true);
  play.Frames(2);
  EXPECT_FALSE(play.Mover().IsMoving());
  EXPECT_EQ(play.game.Donut().Position(), (Vec2i{4, 2}));
}

}  // namespace

// --- How each move looks: the hinge, the turn and the spin, pinned so that a change of the
// animation shows here and not first on a player's screen -----------------------------------

namespace {
struct MotionCase {
  const char* What;
  Rows Level;
  D Direction;
  Engine::Vec3 Hinge;  ///< where the turning pivot stands when the move begins
  float PeakDegrees;   ///< the pivot's largest turn (a tip's overshoot, a rock's tilt)
  float SpinDegrees;   ///< how far the model turned about its own −y (a roll's wheel)
};
void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.What; }

/// An open 11 x 11 field with the donut at (x, 5) and, when given, a wall at `wall`.
Rows Field(char spawn, int x = 5, Vec2i wall = {-1, -1}) {
  Rows rows(11, std::string(11, '.'));
  rows[5][static_cast<std::size_t>(x)] = spawn;
  if (wall.x >= 0) rows[static_cast<std::size_t>(10 - wall.y)][static_cast<std::size_t>(wall.x)] = '#';
  return rows;
}
}  // namespace

class DonutMotion : public testing::TestWithParam<MotionCase> {};

TEST_P(DonutMotion, TurnsAboutItsHingeAsFarAsItAlwaysHas) {
  const MotionCase& c = GetParam();
  Testing::GamePlay play;
  play.Build(c.Level);
  DonutView& view = play.Get<DonutView>();
  const Engine::Quat modelBefore = view.ModelHolder->LocalRotation();
  play.Mover().Move(c.Direction);
  EXPECT_TRUE(Engine::Approximately(view.Pivot->Position(), c.Hinge, 1e-4f));
  float peak = 0.0f;
  play.FramesUntil([&] {
    peak = std::max(peak, Engine::Quat::Angle(view.Pivot->LocalRotation(), Engine::Quat::Identity()));
    return !play.Mover().IsMoving();
  });
  EXPECT_NEAR(peak, c.PeakDegrees, 1.0f) << "sampled once a frame";
  // The model's own turn, signed about its local −y (its axle is local y).
  const Engine::Quat spin = glm::inverse(modelBefore) * view.ModelHolder->LocalRotation();
  const float spinDegrees = Engine::Quat::Angle(spin, Engine::Quat::Identity());
  EXPECT_NEAR(spinDegrees, c.SpinDegrees, 0.1f);
  if (spinDegrees > 1.0f) {
    EXPECT_LT(glm::axis(glm::quat(spin)).y, -0.999f) << "about the model's local -y";
  }
}

// Tips turn 90 degrees about the floor under the leading edge (rising overshoots with its
// ease); a roll spins the wheel by 15 degrees per unit its view travels (the drop from its
// upright height included); a refused move rocks 15 degrees about the edge it leans on.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfMove, DonutMotion,
    testing::Values(MotionCase{"flat tips up to the right", Field('S'), D::Right, {6.5f, 0, 5}, 98.97f, 0},
                    MotionCase{"flat tips up northwards", Field('S'), D::Up, {5, 0, 6.5f}, 98.97f, 0},
                    MotionCase{"upright falls flat", Field('H'), D::Up, {5, 0, 5.5f}, 90.0f, 0},
                    MotionCase{"upright rolls five cells right", Field('H', 4), D::Right, {4, 1.5f, 5}, 0, 78.3f},
                    MotionCase{"flat rocks against a wall", Field('S', 5, {3, 5}), D::Left, {3.5f, 0, 5}, 15.0f, 0},
                    MotionCase{"upright rocks against a wall", Field('H', 5, {5, 8}), D::Up, {5, 0, 5.5f}, 15.0f, 0}));
