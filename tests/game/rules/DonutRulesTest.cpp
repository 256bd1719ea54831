/*
 * Pins down where one swipe takes a donut on a grid with blocked cells. The tests pass
 * DonutRules::Move a field, a centre, an orientation and a direction, and read back the kind of
 * move, the resulting centre and orientation, and the swept cells. A flat donut spans 3 x 3 cells
 * around its centre; a standing one fills three cells in a row (horizontal) or a column
 * (vertical). A flat donut tips upright, while a standing one falls flat across its ring or rolls
 * along it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "game/map/LevelLayout.h"
#include "game/rules/DonutRules.h"

using namespace Tamber;
using namespace Tamber::Zemrold;
using Engine::Vec2i;
using O = DonutOrientation;
using D = DonutDirection;
using K = DonutMoveKind;

namespace {

struct Case {
  const char* What;
  std::vector<Vec2i> Blockers;  // on an open 12 x 12 field
  Vec2i Centre;
  O From;
  D Direction;
  K Kind;
  Vec2i To;
  O Then;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Case's namespace.
void PrintTo(const Case& c, std::ostream* os) { *os << c.What; }

// Up adds to y, and a tip moves the centre by two cells. Flat at (5, 5), tipping up needs (4..6,
// 7), so a wall at (6, 7) refuses it and one at (7, 7) does not. A roll ends with the ring
// touching the obstacle: with a wall at x = 9 the centre stops at 7, covering 6 to 8. Coordinates
// run from 0 to 11, so rolls to the edge end at centre 1 or 10.
const Case Cases[] = {
    {"flat up, wall in the upright footprint", {{6, 7}}, {5, 5}, O::Laying, D::Up, K::Refused, {5, 5}, O::Laying},
    {"flat up, wall just beside it", {{7, 7}}, {5, 5}, O::Laying, D::Up, K::Tip, {5, 7}, O::StandingHorizontal},
    {"flat down rises across the swipe", {}, {5, 5}, O::Laying, D::Down, K::Tip, {5, 3}, O::StandingHorizontal},
    {"flat left rises across the swipe", {}, {5, 5}, O::Laying, D::Left, K::Tip, {3, 5}, O::StandingVertical},
    {"upright falls flat, sideways to its ring", {}, {5, 5}, O::StandingVertical, D::Left, K::Tip, {3, 5}, O::Laying},
    {"upright falls flat, across its ring", {}, {5, 5}, O::StandingHorizontal, D::Up, K::Tip, {5, 7}, O::Laying},
    {"falling flat onto a wall under the ring",
     {{4, 8}},
     {5, 5},
     O::StandingHorizontal,
     D::Up,
     K::Refused,
     {5, 5},
     O::StandingHorizontal},
    {"falling flat with a blocker in the hole (the finish)",
     {{5, 7}},
     {5, 5},
     O::StandingHorizontal,
     D::Up,
     K::Tip,
     {5, 7},
     O::Laying},
    {"never standing on the finish", {{5, 7}}, {5, 5}, O::Laying, D::Up, K::Refused, {5, 5}, O::Laying},
    {"roll right to the wall",
     {{9, 5}},
     {3, 5},
     O::StandingHorizontal,
     D::Right,
     K::Roll,
     {7, 5},
     O::StandingHorizontal},
    {"roll against a wall already touching",
     {{5, 5}},
     {3, 5},
     O::StandingHorizontal,
     D::Right,
     K::Refused,
     {3, 5},
     O::StandingHorizontal},
    {"roll down along an upright ring",
     {{5, 1}},
     {5, 8},
     O::StandingVertical,
     D::Down,
     K::Roll,
     {5, 3},
     O::StandingVertical},
    {"roll stops before a blocker only in its own row",
     {{9, 6}, {9, 4}},
     {3, 5},
     O::StandingHorizontal,
     D::Right,
     K::Roll,
     {10, 5},
     O::StandingHorizontal},
    {"the grid's edge stops a roll on the last cell",
     {},
     {3, 5},
     O::StandingHorizontal,
     D::Left,
     K::Roll,
     {1, 5},
     O::StandingHorizontal},
    {"the grid's edge stops a tip", {}, {1, 5}, O::Laying, D::Left, K::Refused, {1, 5}, O::Laying},
    {"the grid's edge stops a fall",
     {},
     {5, 10},
     O::StandingHorizontal,
     D::Up,
     K::Refused,
     {5, 10},
     O::StandingHorizontal},
};

class DonutRulesTable : public testing::TestWithParam<Case> {};

TEST_P(DonutRulesTable, DecidesTheMove) {
  const Case& c = GetParam();
  LevelLayout field({12, 12});
  for (Vec2i b : c.Blockers) field.SetBlocked(b, true);
  const DonutMove move = DonutRules::Move(field, c.Centre, c.From, c.Direction);
  EXPECT_EQ(move.Kind, c.Kind) << c.What;
  EXPECT_EQ(move.Centre, c.To) << c.What;
  EXPECT_EQ(move.Orientation, c.Then) << c.What;
  if (c.Kind == K::Refused) {
    EXPECT_TRUE(move.Swept.empty()) << c.What;
  }
}

// GoogleTest needs unique names of letters, digits and underscores, so two descriptions that
// differ only in punctuation would clash. The cast is there because isalnum is undefined for a
// negative char.
INSTANTIATE_TEST_SUITE_P(Moves, DonutRulesTable, testing::ValuesIn(Cases), [](const auto& info) {
  std::string name = info.param.What;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

// Orders by y, then x, so the tests do not depend on the order of Swept; duplicates stay and would
// still fail a comparison.
std::vector<Vec2i> Sorted(std::vector<Vec2i> cells) {
  std::sort(cells.begin(), cells.end(), [](Vec2i a, Vec2i b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return cells;
}

TEST(DonutRules, ARollSweepsEveryCellOfItsRowUpToTheBlocker) {
  LevelLayout field({12, 12});
  field.SetBlocked({9, 5}, true);
  const DonutMove move = DonutRules::Move(field, {3, 5}, O::StandingHorizontal, D::Right);
  // The ring starts on x = 2 to 4 and ends on 6 to 8, so its starting cells count as swept.
  EXPECT_EQ(Sorted(move.Swept), (std::vector<Vec2i>{{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}}));
}

TEST(DonutRules, ATipCoversTheRestingDonutAndAFlatOnesHole) {
  LevelLayout field({12, 12});
  const DonutMove rise = DonutRules::Move(field, {5, 5}, O::Laying, D::Up);
  EXPECT_EQ(Sorted(rise.Swept), (std::vector<Vec2i>{{4, 7}, {5, 7}, {6, 7}}));
  const DonutMove fall = DonutRules::Move(field, {5, 7}, O::StandingHorizontal, D::Up);
  // The fall ends centred on (5, 9), hole included in the nine cells. The size is asserted first
  // because front and back are undefined on an empty vector.
  ASSERT_EQ(fall.Swept.size(), 9u);
  EXPECT_EQ(Sorted(fall.Swept).front(), Vec2i(4, 8));
  EXPECT_EQ(Sorted(fall.Swept).back(), Vec2i(6, 10));
}

}  // namespace

TEST(DonutRules, ADirectionThatIsNoneOfTheFourIsRefusedWithOneErrorLine) {
  const LevelLayout open({12, 12});
  // A new capture for each orientation proves one error line per refused move.
  for (O from : {O::Laying, O::StandingHorizontal, O::StandingVertical}) {
    Engine::LogCapture log;
    const DonutMove move = DonutRules::Move(open, {5, 5}, from, static_cast<D>(7));
    EXPECT_EQ(move.Kind, K::Refused);
    EXPECT_EQ(move.Centre, (Vec2i{5, 5}));
    EXPECT_TRUE(move.Swept.empty());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Donut move refused: direction 7 is none of up, down, left, right"});
  }
}
