#pragma once
// Proves that levels can be won, with the same rules the donut plays by: the shortest way
// from the spawn to lying flat with the hole on the finish, and for a bonus level a way to
// pick up every diamond. States are the donut's centre and orientation.
#include <optional>
#include <vector>

#include "game/map/LevelLayout.h"
#include "game/rules/DonutMove.h"
#include "game/rules/LevelWin.h"

namespace Tamber::Zemrold {

class LevelSolver {
 public:
  using Moves = std::vector<DonutDirection>;

  /// A shortest sequence of swipes that wins a regular level, or none (also for no finish).
  static std::optional<Moves> ShortestSolution(const LevelLayout& level);

  /// Swipes that collect every diamond: repeatedly the shortest way to the nearest move that
  /// sweeps one still lying. Not always the shortest plan; none when a diamond cannot be
  /// reached from where the plan has led. Diamonds under the spawned donut count as taken.
  static std::optional<Moves> CollectAllDiamonds(const LevelLayout& level);

  /// Whether the donut at rest here has won a regular level.
  static bool IsOnFinish(const LevelLayout& level, Engine::Vec2i centre, DonutOrientation orientation) {
    return LevelWin::IsWinningPose(level.Finish, centre, orientation);
  }
};

}  // namespace Tamber::Zemrold
