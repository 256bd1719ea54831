#pragma once
// Proves that levels can be won, with the same rules the donut plays by: the shortest way
// from the spawn to lying flat with the hole on the finish, and for a bonus level a way to
// pick up every diamond. States are the donut's centre and orientation.
#include <cstdint>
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

  /// A shortest sequence of swipes that collects every diamond (a bonus level), searched
  /// over the donut's pose and the diamonds still lying; none when some diamond cannot be
  /// reached. Diamonds under the spawned donut count as taken.
  static std::optional<Moves> CollectAllDiamonds(const LevelLayout& level);

  /// What a designer measures of a level's difficulty, from one search of every state the
  /// donut can reach from the spawn.
  struct Analysis {
    std::optional<Moves> Solution;    ///< a shortest win; for a bonus level, the diamond plan
    std::uint64_t ShortestCount = 0;  ///< distinct shortest wins (regular levels; saturates)
    int States = 0;                   ///< rest states reachable from the spawn
    int FirstMoves = 0;               ///< swipes from the spawn that move the donut
    int WinningFirstMoves = 0;        ///< of those, the ones after which the level can still be won
    int LosingStates = 0;             ///< reachable states from which the finish is lost (regular levels)
    bool OneDirection = false;        ///< some shortest win swipes one way only
    // How deep a regular level is along `Solution`, not only how long: a player's real choices.
    int Traps = 0;          ///< states the finish is lost from, one move off the solution's way
    int LethalChoices = 0;  ///< states on the way where a move that does not undo the last one loses the level
    int ForcedSteps = 0;    ///< states on the way where one move only does not undo the last one
    /// The effective branching factor b*: N + 1 = 1 + b + ... + b^d, where d is the
    /// solution's length and N the states (the spawn left out) at most d moves from the spawn.
    double BranchingFactor = 0.0;
  };

  /// b* for `states` states within `depth` moves of the start (the start left out).
  static double EffectiveBranchingFactor(int states, int depth);

  /// A regular level: every shortest win counted, and which first moves leave it winnable.
  static Analysis Analyse(const LevelLayout& level);
  /// A bonus level: the diamond plan, and the first moves after which a plan to collect every
  /// diamond is still found.
  static Analysis AnalyseBonus(const LevelLayout& level);

  /// Whether the donut at rest here has won a regular level.
  static bool IsOnFinish(const LevelLayout& level, Engine::Vec2i centre, DonutOrientation orientation) {
    return LevelWin::IsWinningPose(level.Finish, centre, orientation);
  }
};

}  // namespace Tamber::Zemrold
