#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "game/map/IIgnorable.h"
#include "game/map/MapController.h"

using namespace Tamber;
using namespace Tamber::Zemrold;
using Engine::Vec2i;

namespace {

// Stand-ins for the scene's element classes, with the same markers.
class TestElement : public virtual IGameElement {
 public:
  explicit TestElement(Vec2i position) : _position(position) {}
  Vec2i Position() const override { return _position; }

 private:
  Vec2i _position;
};
class TestWall : public TestElement, public IBlockable {
 public:
  using TestElement::TestElement;
};
class TestMeta : public TestElement, public IBlockable {
 public:
  using TestElement::TestElement;
};
class TestFloor : public TestElement, public IIgnorable {
 public:
  using TestElement::TestElement;
};

// The 5 x 3 grid: a wall at (4, 1), a finish at (2, 0), a floor at (2, 2).
class MapControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    grid.Initialize({5, 3});
    for (IGameElement* e : {static_cast<IGameElement*>(&wall), static_cast<IGameElement*>(&finish),
                            static_cast<IGameElement*>(&floor)})
      grid.AddElement(e);
  }
  MapController grid;
  TestWall wall{{4, 1}};
  TestMeta finish{{2, 0}};
  TestFloor floor{{2, 2}};
};

struct Scan {
  Vec2i Origin, Direction;
  std::optional<Vec2i> Found;
};

TEST_F(MapControllerTest, ScansStartAtTheOriginAndFollowOneAxis) {
  const Scan scans[] = {
      {{0, 1}, {1, 0}, Vec2i{4, 1}},   // the wall at the end of the row
      {{4, 1}, {1, 0}, Vec2i{4, 1}},   // the origin itself is examined first
      {{0, 1}, {-1, 0}, std::nullopt},  // nothing to the left before the edge
      {{0, 1}, {1, 1}, Vec2i{4, 1}},   // a diagonal scans the row only
      {{0, 1}, {7, -3}, Vec2i{4, 1}},  // only the signs count
      {{2, 2}, {0, -1}, Vec2i{2, 0}},  // down the column to the finish; the floor is not in a cell
      {{2, 1}, {0, 1}, std::nullopt},
      {{-3, 1}, {1, 0}, Vec2i{4, 1}},   // an origin before the grid walks into it
      {{4, 5}, {0, -1}, Vec2i{4, 1}},
      {{6, 1}, {1, 0}, std::nullopt},   // one beyond the edge it points at finds nothing
  };
  for (const auto& s : scans) {
    IBlockable* found = grid.GetFirstElementOnMapInDirection<IBlockable>(s.Origin, s.Direction);
    if (!s.Found) {
      EXPECT_EQ(found, nullptr) << s.Origin.x << "," << s.Origin.y;
      continue;
    }
    ASSERT_NE(found, nullptr) << s.Origin.x << "," << s.Origin.y;
    EXPECT_EQ(found->Position(), *s.Found);
  }
  TestWall corner{{0, 0}};
  grid.AddElement(&corner);
  EXPECT_EQ(grid.GetFirstElementOnMapInDirection<TestWall>({2, 0}, {-1, 0}), &corner);  // the finish is passed over
}

TEST_F(MapControllerTest, AreaQueriesSkipPointsOutsideAndRepeatDuplicates) {
  const Vec2i points[] = {{0, 0}, {1, 0}, {-1, 0}, {2, 0}, {2, 0}};
  const auto found = grid.GetElementsOnMapInArea<IBlockable>({2, 1}, points);
  EXPECT_EQ(found, (std::vector<IBlockable*>{&wall, &wall}));
  const Vec2i border[] = {{0, 0}, {1, 0}, {-1, 0}};
  EXPECT_NO_THROW(EXPECT_LE(grid.GetElementsOnMapInArea<IBlockable>({0, 1}, border).size(), 2u));
  const Vec2i onFloor[] = {{0, 0}};
  EXPECT_TRUE(grid.GetElementsOnMapInArea<IGameElement>({2, 2}, onFloor).empty());
}

TEST_F(MapControllerTest, IgnorableElementsAreListedButNeverInACell) {
  EXPECT_FALSE(grid.GetCell({2, 2})->IsTaken());
  EXPECT_EQ(grid.GetAllElementsOfType<TestFloor>(), (std::vector<TestFloor*>{&floor}));
  EXPECT_EQ(grid.GetElementOfType<TestMeta>(), &finish);
  EXPECT_EQ(grid.AllMapElements().size(), 3u);
}

TEST_F(MapControllerTest, TheLastOfTwoWallsOnOneCellIsEntered) {
  TestWall second{{4, 1}};
  grid.AddElement(&second);
  EXPECT_EQ(grid.GetCell({4, 1})->GameElement(), &second);
  EXPECT_EQ(grid.GetAllElementsOfType<TestWall>(), (std::vector<TestWall*>{&wall, &second}));
}

TEST_F(MapControllerTest, AnElementOutsideTheGridIsLoggedListedAndNeverBlocks) {
  Engine::LogCapture log;
  TestWall outside{{5, 0}};
  grid.AddElement(&outside);
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Element out of area!"}));
  EXPECT_EQ(grid.AllMapElements().back(), &outside);
  EXPECT_EQ(grid.GetFirstElementOnMapInDirection<IBlockable>({0, 0}, {1, 0}), &finish);
  TestFloor outsideFloor{{-1, 0}};
  grid.AddElement(&outsideFloor);
  EXPECT_EQ(log.Errors().size(), 1u);  // ignorable elements are never placed, so never rejected
}

TEST_F(MapControllerTest, InitializeStartsAnEmptyGridOfTheNewSize) {
  grid.Initialize({2, 4});
  EXPECT_EQ(grid.MapSize(), Vec2i(2, 4));
  EXPECT_TRUE(grid.AllMapElements().empty());
  ASSERT_EQ(grid.AllCells().size(), 2u);
  for (const auto& column : grid.AllCells()) {
    ASSERT_EQ(column.size(), 4u);
    for (const Cell& cell : column) EXPECT_FALSE(cell.IsTaken());
  }
  EXPECT_EQ(grid.GetCell({2, 0}), nullptr);
  EXPECT_EQ(grid.GetCell({1, -1}), nullptr);
  EXPECT_NE(grid.GetCell({1, 3}), nullptr);
  EXPECT_EQ(grid.GetElementOfType<TestMeta>(), nullptr);
}

TEST_F(MapControllerTest, AnswersTheMovementRulesBlockedCellQuestion) {
  EXPECT_EQ(grid.GridSize(), Vec2i(5, 3));
  EXPECT_TRUE(grid.HasBlockerAt({4, 1}));
  EXPECT_TRUE(grid.HasBlockerAt({2, 0}));
  EXPECT_FALSE(grid.HasBlockerAt({2, 2}));
  EXPECT_FALSE(grid.HasBlockerAt({9, 9}));
}

}  // namespace
