#include "tools/levelgen/LevelGenerator.h"

#include <algorithm>
#include <set>

#include "game/donut/RoutePlanner.h"
#include "game/rules/DonutRules.h"

namespace Tamber::Zemrold {

namespace {

using Engine::Vec2i;

bool InBlock(Vec2i centre, Vec2i cell) { return std::abs(cell.x - centre.x) <= 1 && std::abs(cell.y - centre.y) <= 1; }

bool IsBorder(const LevelLayout& level, Vec2i cell) {
  return cell.x == 0 || cell.y == 0 || cell.x == level.Size().x - 1 || cell.y == level.Size().y - 1;
}

void ClearBlock(LevelLayout& level, Vec2i centre) {
  for (int y = centre.y - 1; y <= centre.y + 1; ++y)
    for (int x = centre.x - 1; x <= centre.x + 1; ++x)
      if (!IsBorder(level, {x, y})) level.SetBlocked({x, y}, false);
}

bool BlockIsFree(const LevelLayout& level, Vec2i centre) {
  for (int y = centre.y - 1; y <= centre.y + 1; ++y)
    for (int x = centre.x - 1; x <= centre.x + 1; ++x)
      if (DonutRules::IsBlocked(level, {x, y})) return false;
  return true;
}

bool IsInteriorWall(const LevelLayout& level, Vec2i cell) {
  return level.HasBlockerAt(cell) && !IsBorder(level, cell) && !(level.Finish && *level.Finish == cell);
}

/// Only one side of the finish has room for an upright donut to fall flat onto it.
bool FinishOpensOneWay(const LevelLayout& level) {
  if (!level.Finish) return false;
  int sides = 0;
  for (DonutDirection d : AllDonutDirections) {
    const bool alongY = d == DonutDirection::Up || d == DonutDirection::Down;
    const DonutOrientation upright = alongY ? DonutOrientation::StandingHorizontal : DonutOrientation::StandingVertical;
    if (DonutRules::IsAreaFree(level, *level.Finish - 2 * DirectionVector(d), DonutArea(upright))) ++sides;
  }
  return sides == 1;
}

/// Whether swiping one way only, as often as the shortest solution is long, also wins: a
/// level that asks nothing.
bool WonOneWay(const LevelLayout& level, std::size_t length) {
  for (DonutDirection d : AllDonutDirections) {
    Vec2i centre = level.Spawn;
    DonutOrientation orientation = level.SpawnOrientation;
    for (std::size_t step = 0; step < length; ++step) {
      const DonutMove move = DonutRules::Move(level, centre, orientation, d);
      if (move.Kind == DonutMoveKind::Refused) break;
      centre = move.Centre;
      orientation = move.Orientation;
      if (LevelSolver::IsOnFinish(level, centre, orientation)) {
        if (step + 1 == length) return true;
        break;
      }
    }
  }
  return false;
}

/// Whether the shortest solution shows the idea its layout style stands for.
bool ShowsIdea(const LevelLayout& level, const LevelRequest& request, const LevelSolver::Analysis& analysis) {
  if (request.NeedsTrap && analysis.LosingStates == 0) return false;
  if (request.OneShortestWay && analysis.ShortestCount != 1) return false;
  const LevelSolver::Moves& moves = *analysis.Solution;
  bool rolls = false, throughCorridor = false, stoppedByWall = false;
  Vec2i centre = level.Spawn;
  DonutOrientation orientation = level.SpawnOrientation;
  for (DonutDirection d : moves) {
    const DonutMove move = DonutRules::Move(level, centre, orientation, d);
    if (move.Kind == DonutMoveKind::Roll) {
      const Vec2i step = DirectionVector(d), side{step.y, step.x};
      rolls = true;
      stoppedByWall = stoppedByWall || IsInteriorWall(level, move.Centre + 2 * step);
      for (Vec2i c : move.Swept)
        throughCorridor =
            throughCorridor || (DonutRules::IsBlocked(level, c + side) && DonutRules::IsBlocked(level, c - side));
    }
    centre = move.Centre;
    orientation = move.Orientation;
  }
  if (request.NeedsRoll && !rolls) return false;
  switch (request.Style) {
    case LayoutStyle::Corridors:
      return throughCorridor;  // a passage only an upright donut fits
    case LayoutStyle::Lines:
      return stoppedByWall;  // a roll that a wall inside the level stops
    case LayoutStyle::Niche:
      return FinishOpensOneWay(level);
    default:
      return true;
  }
}

/// The cells the solution sweeps (`beside` false), or those that one move off its way sweeps
/// and the way itself does not (`beside` true): where a short detour leads.
std::vector<Vec2i> PathSweeps(const LevelLayout& level, const LevelSolver::Moves& moves, bool beside = false) {
  std::vector<Vec2i> path, off;
  Vec2i centre = level.Spawn;
  DonutOrientation orientation = level.SpawnOrientation;
  for (DonutDirection d : moves) {
    for (DonutDirection other : AllDonutDirections) {
      if (other == d) continue;
      const DonutMove aside = DonutRules::Move(level, centre, orientation, other);
      off.insert(off.end(), aside.Swept.begin(), aside.Swept.end());
    }
    const DonutMove move = DonutRules::Move(level, centre, orientation, d);
    path.insert(path.end(), move.Swept.begin(), move.Swept.end());
    centre = move.Centre;
    orientation = move.Orientation;
  }
  if (!beside) return path;
  std::erase_if(off, [&](Vec2i c) { return std::find(path.begin(), path.end(), c) != path.end(); });
  return off;
}

/// The length is in the wanted range, the idea shows and one swipe repeated does not win.
bool Fits(const LevelLayout& level, const LevelRequest& request, int score, const LevelSolver::Analysis& analysis) {
  if (score < 0 || !analysis.Solution) return false;
  const int length = static_cast<int>(analysis.Solution->size());
  return length >= request.MinMoves && length <= request.MaxMoves && analysis.States >= request.MinStates &&
         !WonOneWay(level, analysis.Solution->size());
}

constexpr int NoIdea = -100000;

}  // namespace

LevelLayout LevelGenerator::StartLayout(const LevelRequest& request) {
  LevelLayout level({Int(request.MinSize.x, request.MaxSize.x), Int(request.MinSize.y, request.MaxSize.y)});
  const Vec2i size = level.Size();
  const bool fill = request.Style == LayoutStyle::Corridors;
  const double density = request.Style == LayoutStyle::Scatter ? 0.08 + 0.12 * Int(0, 10) / 10.0
                         : request.Style == LayoutStyle::Niche ? 0.1
                                                               : 0.0;
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x)
      if (IsBorder(level, {x, y}) || fill || Chance(density)) level.SetBlocked({x, y}, true);
  if (request.Style == LayoutStyle::Lines) {
    for (int line = Int(2, 5); line > 0; --line) {
      const bool across = Chance(0.5);
      Vec2i cell{Int(1, size.x - 2), Int(1, size.y - 2)};
      for (int n = Int(2, 5); n > 0 && !IsBorder(level, cell); --n, cell += across ? Vec2i{1, 0} : Vec2i{0, 1})
        level.SetBlocked(cell, true);
    }
  }
  if (fill) {
    for (int corridor = Int(4, 7); corridor > 0; --corridor)
      Carve(level, {Int(1, size.x - 2), Int(1, size.y - 2)}, {Int(1, size.x - 2), Int(1, size.y - 2)},
            Chance(0.4) ? 1 : 0);
  }
  return level;
}

void LevelGenerator::Carve(LevelLayout& level, Vec2i from, Vec2i to, int halfWidth) {
  auto open = [&](Vec2i c) {
    for (int dy = -halfWidth; dy <= halfWidth; ++dy)
      for (int dx = -halfWidth; dx <= halfWidth; ++dx)
        if (!IsBorder(level, c + Vec2i{dx, dy}) && level.IsInside(c + Vec2i{dx, dy}))
          level.SetBlocked(c + Vec2i{dx, dy}, false);
  };
  Vec2i cell = from;
  open(cell);
  while (cell.x != to.x) open(cell += Vec2i{to.x > cell.x ? 1 : -1, 0});
  while (cell.y != to.y) open(cell += Vec2i{0, to.y > cell.y ? 1 : -1});
}

bool LevelGenerator::PlaceSpawn(LevelLayout& level) {
  const Vec2i size = level.Size();
  const Vec2i spawn{Int(2, size.x - 3), Int(2, size.y - 3)};
  if (level.Finish && InBlock(spawn, *level.Finish)) return false;
  ClearBlock(level, spawn);
  level.Spawn = spawn;
  level.SpawnOrientation = _spawnOrientation;
  return true;
}

bool LevelGenerator::PlaceFinish(LevelLayout& level) {
  const Vec2i size = level.Size();
  const Vec2i finish{Int(2, size.x - 3), Int(2, size.y - 3)};
  if (InBlock(level.Spawn, finish)) return false;
  if (level.Finish) level.SetBlocked(*level.Finish, false);
  ClearBlock(level, finish);
  level.Finish = finish;
  level.SetBlocked(finish, true);
  return true;
}

void LevelGenerator::Mutate(LevelLayout& level, const LevelRequest& request) {
  const int op = Int(0, 19);
  if (op == 0 && !request.Bonus) {
    PlaceFinish(level);
    return;
  }
  if (op == 1) {
    const Vec2i spawn{Int(2, level.Size().x - 3), Int(2, level.Size().y - 3)};
    if (BlockIsFree(level, spawn)) level.Spawn = spawn;
    return;
  }
  const Vec2i cell{Int(1, level.Size().x - 2), Int(1, level.Size().y - 2)};
  if (InBlock(level.Spawn, cell) || (level.Finish && *level.Finish == cell)) return;
  level.SetBlocked(cell, !level.HasBlockerAt(cell));
}

int DepthScore(const LevelSolver::Analysis& analysis) {
  return std::min(analysis.States, 180) / 2 + 10 * analysis.LethalChoices + 3 * std::min(analysis.Traps, 8) -
         5 * analysis.ForcedSteps;
}

int LevelGenerator::Score(const LevelLayout& level, const LevelRequest& request,
                          LevelSolver::Analysis* analysis) const {
  LevelSolver::Analysis measured = LevelSolver::Analyse(level);
  if (!measured.Solution) return 2 * NoIdea;
  // Length first, up to the most wanted and down beyond it (more steeply in a search for
  // depth, or it would trade one for the other); once it is long enough, depth.
  const int length = static_cast<int>(measured.Solution->size());
  const int overLength = request.DepthSteps > 0 ? 6 : 2;
  int score = 10 * (length <= request.MaxMoves ? length : request.MaxMoves - overLength * (length - request.MaxMoves));
  if (!ShowsIdea(level, request, measured)) score += NoIdea;
  if (request.DepthSteps > 0 && length >= request.MinMoves) score += DepthScore(measured);
  if (analysis) *analysis = std::move(measured);
  return score;
}

void LevelGenerator::Simplify(LevelLayout& level, const LevelRequest& request, LevelSolver::Analysis& analysis) {
  // Take away every wall the level does not need: one whose removal keeps the shortest
  // solution as long (and rolling, where asked) goes, unless the level then loses lethal
  // choices or traps: those walls are the puzzle's depth. What stays is the puzzle.
  std::vector<Vec2i> walls;
  for (int y = 1; y < level.Size().y - 1; ++y)
    for (int x = 1; x < level.Size().x - 1; ++x)
      if (level.HasBlockerAt({x, y}) && !(level.Finish && *level.Finish == Vec2i{x, y})) walls.push_back({x, y});
  std::shuffle(walls.begin(), walls.end(), _random);
  for (Vec2i wall : walls) {
    level.SetBlocked(wall, false);
    LevelSolver::Analysis after = LevelSolver::Analyse(level);
    const bool asDeep =
        request.DepthSteps == 0 || (after.LethalChoices >= analysis.LethalChoices && after.Traps >= analysis.Traps);
    if (after.Solution && after.Solution->size() == analysis.Solution->size() && asDeep &&
        after.States >= request.MinStates && ShowsIdea(level, request, after) &&
        !WonOneWay(level, after.Solution->size())) {
      analysis = std::move(after);
      continue;
    }
    level.SetBlocked(wall, true);
  }
}

void LevelGenerator::Tidy(LevelLayout& level) const {
  // A cell the donut can never cover changes nothing in play: make it wall, so the level
  // shows its true shape instead of floor nobody can reach.
  std::set<std::pair<int, int>> covered;
  for (Vec2i c : ReachableSweeps(level)) covered.insert({c.x, c.y});
  for (int y = level.Spawn.y - 1; y <= level.Spawn.y + 1; ++y)
    for (int x = level.Spawn.x - 1; x <= level.Spawn.x + 1; ++x) covered.insert({x, y});
  for (int y = 1; y < level.Size().y - 1; ++y)
    for (int x = 1; x < level.Size().x - 1; ++x)
      if (!covered.count({x, y})) level.SetBlocked({x, y}, true);
}

std::vector<Vec2i> LevelGenerator::ReachableSweeps(const LevelLayout& level) const {
  std::set<std::tuple<int, int, int>> seen{{level.Spawn.x, level.Spawn.y, static_cast<int>(level.SpawnOrientation)}};
  std::vector<std::pair<Vec2i, DonutOrientation>> queue{{level.Spawn, level.SpawnOrientation}};
  std::vector<Vec2i> cells;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const auto [centre, orientation] = queue[head];
    if (LevelSolver::IsOnFinish(level, centre, orientation)) continue;  // play ends there
    for (DonutDirection d : AllDonutDirections) {
      const DonutMove move = DonutRules::Move(level, centre, orientation, d);
      if (move.Kind == DonutMoveKind::Refused) continue;
      cells.insert(cells.end(), move.Swept.begin(), move.Swept.end());
      if (seen.insert({move.Centre.x, move.Centre.y, static_cast<int>(move.Orientation)}).second)
        queue.push_back({move.Centre, move.Orientation});
    }
  }
  return cells;
}

std::optional<GeneratedLevel> LevelGenerator::Furnish(LevelLayout level, const LevelRequest& request,
                                                      LevelSolver::Moves solution) {
  auto usable = [&](std::vector<Vec2i> cells) {
    std::sort(cells.begin(), cells.end(), [](Vec2i a, Vec2i b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    // Not where the donut starts, nor in the finish's ring: items should lead the way there.
    std::erase_if(cells, [&](Vec2i c) {
      return InBlock(level.Spawn, c) || level.HasBlockerAt(c) || (level.Finish && InBlock(*level.Finish, c));
    });
    std::shuffle(cells.begin(), cells.end(), _random);
    return cells;
  };
  Tidy(level);
  const std::vector<Vec2i> onPath = usable(PathSweeps(level, solution));
  const std::vector<Vec2i> beside = usable(PathSweeps(level, solution, true));
  const std::vector<Vec2i> anywhere = usable(ReachableSweeps(level));
  std::set<std::pair<int, int>> taken;
  auto take = [&](const std::vector<Vec2i>& from, std::vector<Vec2i>& into) {
    for (Vec2i c : from)
      if (taken.insert({c.x, c.y}).second) return into.push_back(c), true;
    return false;
  };
  // Diamonds mostly along the way, a third a step aside; then a key a short detour off the
  // way (else on the way itself), where the player's route, with those diamonds lying, still
  // picks it up. A key may take a diamond's cell.
  for (int i = 0; i < request.Diamonds; ++i) {
    const std::vector<Vec2i>& first = request.Bonus ? anywhere : i % 3 == 2 ? beside : onPath;
    if (!take(first, level.Diamonds) && !take(anywhere, level.Diamonds)) return std::nullopt;
  }
  for (int i = 0; i < request.Keys; ++i) {
    bool placed = false;
    for (const auto* from : {&beside, &onPath})
      for (auto c = from->begin(); c != from->end() && !placed; ++c) {
        if (std::find(level.Keys.begin(), level.Keys.end(), *c) != level.Keys.end()) continue;
        const std::vector<Vec2i> diamonds = level.Diamonds;
        std::erase(level.Diamonds, *c);
        level.Keys.push_back(*c);
        const auto route = RoutePlanner::Collecting(level);
        placed = route && RoutePlanner::Swept(level, *route, {*c}) == 1;
        if (placed) {
          taken.insert({c->x, c->y});
        } else {
          level.Keys.pop_back();
          level.Diamonds = diamonds;
        }
      }
    if (!placed && !take(anywhere, level.Keys)) return std::nullopt;
  }
  if (request.Bonus) {
    const LevelSolver::Analysis analysis = LevelSolver::AnalyseBonus(level);
    if (!analysis.Solution) return std::nullopt;
    // A generous bonus level: quick to clear, and no first move spoils it.
    if (request.MaxPlan > 0 && (static_cast<int>(analysis.Solution->size()) > request.MaxPlan ||
                                analysis.WinningFirstMoves < analysis.FirstMoves))
      return std::nullopt;
    solution = std::move(*analysis.Solution);
  }
  return GeneratedLevel{Draw(level), std::move(solution)};
}

std::vector<std::string> LevelGenerator::Draw(const LevelLayout& level) const {
  const Vec2i size = level.Size();
  std::vector<std::string> rows(static_cast<std::size_t>(size.y), std::string(static_cast<std::size_t>(size.x), '.'));
  auto at = [&](Vec2i c) -> char& {
    return rows[static_cast<std::size_t>(size.y - 1 - c.y)][static_cast<std::size_t>(c.x)];
  };
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x)
      if (level.HasBlockerAt({x, y})) at({x, y}) = '#';
  if (level.Finish) at(*level.Finish) = 'F';
  at(level.Spawn) = level.SpawnOrientation == DonutOrientation::Laying               ? 'S'
                    : level.SpawnOrientation == DonutOrientation::StandingHorizontal ? 'H'
                                                                                     : 'V';
  for (Vec2i d : level.Diamonds) at(d) = 'D';
  for (Vec2i k : level.Keys) at(k) = 'K';
  return Crop(rows);
}

std::vector<std::string> LevelGenerator::Crop(const std::vector<std::string>& rows) {
  // Solid wall rows and columns at the edge add nothing; keep one ring of wall round the rest.
  std::size_t top = rows.size(), bottom = 0, left = rows[0].size(), right = 0;
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      if (rows[r][c] != '#')
        top = std::min(top, r), bottom = std::max(bottom, r), left = std::min(left, c), right = std::max(right, c);
  std::vector<std::string> cropped;
  for (std::size_t r = top - 1; r <= bottom + 1; ++r) cropped.push_back(rows[r].substr(left - 1, right - left + 3));
  return cropped;
}

std::optional<GeneratedLevel> LevelGenerator::Generate(const LevelRequest& request) {
  _spawnOrientation = request.SpawnOrientation;
  std::optional<GeneratedLevel> deepest;
  int deepestScore = 0, found = 0;
  for (int attempt = 0; attempt < request.Attempts; ++attempt) {
    LevelLayout level = StartLayout(request);
    if (!PlaceSpawn(level)) continue;
    if (request.Bonus) {
      if (auto done = Furnish(level, request, {})) return done;
      continue;
    }
    if (!PlaceFinish(level)) continue;
    LevelSolver::Analysis analysis;
    int score = Score(level, request, &analysis);
    // Climb to the first layout that fits; then on for `DepthSteps` changes, keeping the
    // deepest that fits.
    std::optional<std::pair<LevelLayout, LevelSolver::Analysis>> best;
    int bestScore = 0;
    for (int left = request.Steps; left > 0; --left) {
      if (Fits(level, request, score, analysis)) {
        const bool first = !best;
        if (first || score > bestScore) best.emplace(level, analysis), bestScore = score;
        if (first && request.DepthSteps == 0) break;
        if (first) left = request.DepthSteps + 1;
      }
      LevelLayout candidate = level;
      for (int n = Int(1, 2); n > 0; --n) Mutate(candidate, request);
      LevelSolver::Analysis candidateAnalysis;
      const int candidateScore = Score(candidate, request, &candidateAnalysis);
      // Mostly climb; now and then step down, so that a search can leave a plateau.
      if (candidateScore < score && (candidateScore < 0 || !Chance(0.03))) continue;
      level = std::move(candidate);
      score = candidateScore;
      analysis = std::move(candidateAnalysis);
    }
    if (!best) continue;
    Simplify(best->first, request, best->second);
    auto done = Furnish(best->first, request, *best->second.Solution);
    if (!done) continue;
    const int depth = DepthScore(best->second);
    if (!deepest || depth > deepestScore) deepest = std::move(done), deepestScore = depth;
    if (++found >= request.DepthTries) break;
  }
  return deepest;
}

}  // namespace Tamber::Zemrold
