#pragma once
// Searches random walled layouts for levels whose shortest solution falls in a wanted
// range, then lays out diamonds and keys along the ways the donut can go. The shipped level
// set is its output, reviewed and committed as data.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/donut/LevelSolver.h"
#include "game/map/LevelLayout.h"

namespace Tamber::Zemrold {

/// The kind of layout a search starts from; each gives its levels a different idea.
enum class LayoutStyle { Open, Scatter, Lines, Corridors, Niche };

struct LevelRequest {
  int MinMoves = 2;
  int MaxMoves = 4;
  Engine::Vec2i MinSize{7, 9};
  Engine::Vec2i MaxSize{9, 15};
  LayoutStyle Style = LayoutStyle::Scatter;
  bool NeedsRoll = false;
  int Diamonds = 2;  ///< for a bonus level, the diamonds to place (and no finish)
  int Keys = 0;
  bool Bonus = false;
  DonutOrientation SpawnOrientation = DonutOrientation::Laying;  ///< upright starts can roll away at once
  bool NeedsTrap = false;       ///< some way the donut can go loses the finish for good
  bool OneShortestWay = false;  ///< exactly one shortest solution
  int MaxPlan = 0;              ///< for a bonus level, the most moves its diamond plan may take (0: any)
  int Attempts = 400;           ///< fresh layouts to start a search from
  int Steps = 2500;             ///< changes tried on each before starting afresh
  /// Once the length is right, changes tried to make the level deeper (more states, lethal
  /// choices and traps, fewer forced steps) before it is taken; 0 takes the first.
  int DepthSteps = 0;
  int DepthTries = 1;  ///< levels searched that way, the deepest taken
  int MinStates = 0;   ///< the fewest states the donut may reach
};

/// How deep a level is, as the search climbs it: states (up to a cap), lethal choices and
/// traps count up, forced steps down.
int DepthScore(const LevelSolver::Analysis& analysis);

struct GeneratedLevel {
  std::vector<std::string> Rows;  ///< in the sketch form `MapText` reads
  LevelSolver::Moves Solution;    ///< shortest solution, or the bonus plan
};

class LevelGenerator {
 public:
  explicit LevelGenerator(std::uint32_t seed) : _random(seed) {}

  std::optional<GeneratedLevel> Generate(const LevelRequest& request);

 private:
  LevelLayout StartLayout(const LevelRequest& request);
  void Carve(LevelLayout& level, Engine::Vec2i from, Engine::Vec2i to, int halfWidth);
  void Mutate(LevelLayout& level, const LevelRequest& request);
  bool PlaceSpawn(LevelLayout& level);
  bool PlaceFinish(LevelLayout& level);
  int Score(const LevelLayout& level, const LevelRequest& request, LevelSolver::Analysis* analysis) const;
  std::optional<GeneratedLevel> Furnish(LevelLayout level, const LevelRequest& request, LevelSolver::Moves solution);
  void Simplify(LevelLayout& level, const LevelRequest& request, LevelSolver::Analysis& analysis);
  bool PlaceItems(LevelLayout& level, const LevelRequest& request, const LevelSolver::Moves& solution);
  void Tidy(LevelLayout& level) const;
  std::vector<Engine::Vec2i> ReachableSweeps(const LevelLayout& level) const;
  std::vector<std::string> Draw(const LevelLayout& level) const;
  static std::vector<std::string> Crop(const std::vector<std::string>& rows);
  int Int(int min, int max) { return std::uniform_int_distribution<int>(min, max)(_random); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(_random); }

  std::mt19937 _random;
  DonutOrientation _spawnOrientation = DonutOrientation::Laying;
};

}  // namespace Tamber::Zemrold
