// zemrold-levelgen: writes the shipped level set (maps, tileset, catalogues and a review
// table) into a maps folder. Every level comes from a fixed seed, so a run is repeatable;
// change a request or a seed below, run it, check the result with zemrold-levels and
// commit the data. `zemrold-levelgen DIR FIRST LAST [WxH]` writes only the regular levels
// FIRST to LAST into DIR, to try a change of the requests quickly (on grids of W x H cells,
// to see how deep a larger level can go).
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "engine/storage/AssetSource.h"
#include "game/donut/RoutePlanner.h"
#include "game/map/LevelLayout.h"
#include "game/map/MapElementsCatalog.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/MapText.h"
#include "tools/levelgen/TiledMapWriter.h"
#include "tools/levels/LevelShape.h"
#include "tools/levels/LevelsTool.h"

using namespace Tamber::Zemrold;

namespace {

const std::vector<std::string> TileNames{
    "Wall", "Floor", "Diamond", "Key", "Finish", "Spawn", "SpawnStandingHorizontal", "SpawnStandingVertical"};

constexpr int RegularCount = 100;
constexpr int BonusCount = 12;
constexpr std::uint32_t MaxShapeRetries = 20;

const char* StyleName(LayoutStyle style) {
  switch (style) {
    case LayoutStyle::Open:
      return "open";
    case LayoutStyle::Scatter:
      return "scatter";
    case LayoutStyle::Lines:
      return "lines";
    case LayoutStyle::Corridors:
      return "corridors";
    case LayoutStyle::Niche:
      return "niche";
  }
  return "?";
}

/// What a level of this style asks of the player, as the review table says it.
const char* StyleIdea(LayoutStyle style) {
  switch (style) {
    case LayoutStyle::Open:
      return "tip up and fall flat again";
    case LayoutStyle::Scatter:
      return "scattered walls to find a way through";
    case LayoutStyle::Lines:
      return "a wall inside the level stops a roll";
    case LayoutStyle::Corridors:
      return "a passage only an upright donut fits";
    case LayoutStyle::Niche:
      return "the finish opens to one side only";
  }
  return "?";
}

/// From level 40 on the set goes in chapters of ten, each bringing one idea: it opens with
/// three easier levels (a rest after the last chapter's hardest) and then deepens a step a
/// level. The last chapters only deepen.
struct Chapter {
  int Base;      ///< fewest moves of the chapter's first levels
  double Step;   ///< moves added per level after the first three
  bool Upright;  ///< the donut starts standing
  bool Trap;     ///< some roll loses the finish for good
  bool OneWay;   ///< a single shortest solution
  const char* Idea;
};
constexpr Chapter Chapters[] = {
    {10, 1.0, true, false, false, "the donut starts upright: the first move may be a roll"},
    {12, 1.0, false, true, false, "a trap: some roll leaves the donut where the finish is lost"},
    {13, 1.2, false, false, true, "a single shortest way"},
    // The last three grow deep rather than long: many states, lethal choices beside the way.
    {14, 0.7, true, true, false, "an upright start beside traps"},
    {16, 0.5, true, true, true, "wide rooms with traps and a single shortest way"},
    {16, 0.4, true, true, false, "the deepest rooms"},
};
constexpr int DeepFrom = 70;  ///< levels from here on are searched for depth, not length

/// A grid size tried instead of the shipped ones (`zemrold-levelgen DIR FIRST LAST WxH`).
std::optional<Tamber::Engine::Vec2i> TriedSize;

LevelRequest ShippedRequest(int index);

/// The regular levels: three that teach the moves, then a rising ramp, then chapters.
LevelRequest RegularRequest(int index) {
  LevelRequest r = ShippedRequest(index);
  if (TriedSize) r.MinSize = r.MaxSize = *TriedSize;
  return r;
}

LevelRequest ShippedRequest(int index) {
  LevelRequest r;
  // A key every third level from the third on, so the chest room comes about every ninth;
  // diamonds along the way, most in the first levels so that a skin is soon in reach.
  r.Keys = index % 3 == 2 ? 1 : 0;
  r.Diamonds = index < 9 ? 16 : 8 + (index * 7 + 3) % 5;
  if (index < 3) {
    // Rise and fall (twice, turning, since the donut must not win by one swipe repeated);
    // then a roll; then a wall to walk round. A flat donut ends flat after an even number
    // of tips, so a four-move shortest solution cannot contain a roll.
    r.MinMoves = r.MaxMoves = index == 0 ? 4 : 2 + index;
    r.NeedsRoll = index == 1;
    r.Style = index == 2 ? LayoutStyle::Scatter : LayoutStyle::Open;
    r.MinSize = {index == 0 ? 9 : 7 + index, 9};
    r.MaxSize = {index == 0 ? 9 : 7 + index, 9 + index};
    return r;
  }
  static constexpr LayoutStyle Styles[] = {LayoutStyle::Scatter, LayoutStyle::Lines, LayoutStyle::Corridors,
                                           LayoutStyle::Niche};
  r.Style = Styles[index % 4];
  r.NeedsRoll = true;
  if (index < 30) {
    r.MinMoves = 5 + (index - 3) * 8 / 26;
    r.MaxMoves = r.MinMoves + 2;
    r.MinSize = {7, 9 + (index - 3) / 9};
    r.MaxSize = {9, 11 + (index - 3) / 7};
  } else if (index < 40) {
    r.MinMoves = 14 + (index - 30) / 2;
    r.MaxMoves = r.MinMoves + 3;
    r.MinSize = {8, 12};
    r.MaxSize = {9, 15};
  } else {
    const Chapter& chapter = Chapters[(index - 40) / 10];
    const int k = (index - 40) % 10;
    r.MinMoves = chapter.Base + static_cast<int>(std::max(0, k - 2) * chapter.Step + 0.5);
    r.MaxMoves = r.MinMoves + 2;
    r.MinSize = {8, 11};
    r.MaxSize = {9, 15};
    // Deep levels start upright two times in three, and in rooms: one-wide corridors make
    // long ways without choices.
    const bool upright = chapter.Upright && (index < DeepFrom || index % 3 != 0);
    if (upright)
      r.SpawnOrientation = index % 2 ? DonutOrientation::StandingHorizontal : DonutOrientation::StandingVertical;
    r.NeedsTrap = chapter.Trap;
    r.OneShortestWay = chapter.OneWay;
    r.Attempts = 2000;
    r.Steps = 2500 + 1000 * std::max(0, r.MinMoves - 16);
    if (index >= DeepFrom) {
      static constexpr LayoutStyle Rooms[] = {LayoutStyle::Scatter, LayoutStyle::Lines, LayoutStyle::Niche};
      r.Style = Rooms[index % 3];
      r.DepthSteps = 20000;
      r.DepthTries = index >= 90 ? 16 : 8;
      r.MinStates = index >= 90 ? 105 : 85;
      r.MinSize = {9, index >= 90 ? 15 : 13};
    }
  }
  return r;
}

LevelRequest BonusRequest(int index) {
  LevelRequest r;
  r.Bonus = true;
  r.Style = index % 2 == 0 ? LayoutStyle::Open : LayoutStyle::Lines;
  r.Diamonds = 8 + index * 12 / 5;
  r.MinSize = {7, 9};
  r.MaxSize = {9, 13};
  if (index >= 6) {
    // Quick and generous: many diamonds, a short plan, and no first move that spoils it.
    r.Diamonds = 12 + (index - 6);
    r.MaxPlan = 16;
    r.MinSize = {8, 9};
    r.Attempts = 4000;
  }
  return r;
}

std::string Name(const char* stem, int index) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%02d.tmj", stem, index);
  return name;
}

std::string Letters(const LevelSolver::Moves& moves) {
  std::string s;
  for (auto d : moves) s.push_back(DirectionLetter(d));
  return s;
}

/// What the regular level `index` brings to the set, for the review table.
std::string Idea(int index, int moves, int previousMoves, std::set<std::string>& seen) {
  std::string idea;
  if (index == 1)
    idea = "a roll: upright along its ring, the donut rolls until a wall stops it";
  else if (index == 2)
    idea = "a wall to walk round";
  else if (index < 40)
    idea = StyleIdea(RegularRequest(index).Style);
  else
    idea = Chapters[(index - 40) / 10].Idea;
  if (index == 0) idea = StyleIdea(LayoutStyle::Open);
  const bool firstKey = RegularRequest(index).Keys > 0 && seen.insert("key").second;
  if (seen.insert(idea).second) return "new: " + idea + (firstKey ? "; and a key to pick up" : "");
  if (firstKey) return "new: a key to pick up";
  if (moves < previousMoves) return "rest: an easier one";
  if (moves > previousMoves)
    return "deeper: " + std::to_string(moves - previousMoves) +
           (moves - previousMoves == 1 ? " more move" : " more moves");
  return "as deep again: " + idea;
}

/// A level's shape as the checker compares them: the same for a level turned or mirrored.
std::string ShapeOf(const GeneratedLevel& level, const MapElementsCatalog& elements) {
  return LevelShape::Canonical(LevelLayout(MapText::ToMap(level.Rows, "shape"), elements));
}

/// What a player's route takes of the level's diamonds and keys: the autoplayer's route, the
/// shortest win with short detours (a bonus level's plan takes every diamond).
std::string OnTheWay(const LevelLayout& level) {
  if (!level.Finish) return std::to_string(level.Diamonds.size()) + " D";
  const auto route = RoutePlanner::Collecting(level);
  if (!route) return "-";
  std::string taken = std::to_string(RoutePlanner::Swept(level, *route, level.Diamonds)) + "/" +
                      std::to_string(level.Diamonds.size()) + " D";
  if (!level.Keys.empty())
    taken += ", " + std::to_string(RoutePlanner::Swept(level, *route, level.Keys)) + "/" +
             std::to_string(level.Keys.size()) + " K";
  return taken + " in " + std::to_string(route->size());
}

/// The medians of the depth figures over `levels`, as a row of the review's summary.
std::string Medians(const char* title, std::vector<LevelSolver::Analysis> levels) {
  const auto median = [&](auto figure) {
    std::vector<double> values;
    for (const auto& level : levels) values.push_back(figure(level));
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : (values[(n - 1) / 2] + values[n / 2]) / 2.0;
  };
  const auto text = [](double value) {
    std::ostringstream out;
    out << value;
    return out.str();
  };
  return std::string("| ") + title + " | " +
         text(median([](const auto& a) { return static_cast<double>(a.Solution->size()); })) + " | " +
         text(median([](const auto& a) { return static_cast<double>(a.States); })) + " | " +
         text(median([](const auto& a) { return static_cast<double>(a.LosingStates); })) + " | " +
         text(median([](const auto& a) { return static_cast<double>(a.Traps); })) + " | " +
         text(median([](const auto& a) { return static_cast<double>(a.LethalChoices); })) + " | " +
         text(median([](const auto& a) { return static_cast<double>(a.ForcedSteps); })) + " | " +
         LevelsTool::BranchingText(median([](const auto& a) {
           return static_cast<double>(a.ForcedSteps) / static_cast<double>(a.Solution->size());
         })) +
         " | " + LevelsTool::BranchingText(median([](const auto& a) { return a.BranchingFactor; })) + " |\n";
}

bool WriteSet(const std::filesystem::path& dir, const char* stem, const char* catalogue, int first, int last,
              LevelRequest (*request)(int), std::uint32_t seedBase, std::set<std::string>& shapes, std::ostream& review,
              std::ostream& sketches, std::vector<LevelSolver::Analysis>& depths) {
  const MapElementsCatalog elements =
      MapElementsCatalog::Load(Tamber::Engine::FolderAssetSource(ZEMROLD_ASSETS_DIR), "elements.json");
  // Each level has its own seed, so the searches run side by side and the result is the same.
  std::vector<std::optional<GeneratedLevel>> levels(static_cast<std::size_t>(last - first + 1));
  std::atomic<int> next{first};
  std::vector<std::thread> workers;
  for (unsigned n = std::max(1u, std::min(4u, std::thread::hardware_concurrency())); n > 0; --n)
    workers.emplace_back([&] {
      for (int i = next++; i <= last; i = next++) {
        levels[static_cast<std::size_t>(i - first)] =
            LevelGenerator(seedBase + static_cast<std::uint32_t>(i)).Generate(request(i));
        std::cout << (levels[static_cast<std::size_t>(i - first)] ? "found " : "none for ") << Name(stem, i) << "\n"
                  << std::flush;
      }
    });
  for (auto& worker : workers) worker.join();
  // A level shaped like an earlier one, turned or mirrored, is searched again from other
  // seeds, in level order so that a run stays repeatable.
  for (int i = first; i <= last; ++i) {
    auto& level = levels[static_cast<std::size_t>(i - first)];
    for (std::uint32_t retry = 1; level && !shapes.insert(ShapeOf(*level, elements)).second; ++retry) {
      if (retry > MaxShapeRetries) {
        std::cerr << Name(stem, i) << " keeps the shape of an earlier level\n";
        return false;
      }
      std::cout << "again for " << Name(stem, i) << ": the shape of an earlier level\n" << std::flush;
      level = LevelGenerator(seedBase + static_cast<std::uint32_t>(i) + retry * 100000u).Generate(request(i));
    }
  }
  nlohmann::json list = {{"maps", nlohmann::json::array()}};
  std::set<std::string> seen;
  int previousMoves = 0;
  for (int i = first; i <= last; ++i) {
    const LevelRequest r = request(i);
    auto& level = levels[static_cast<std::size_t>(i - first)];
    if (!level) {
      std::cerr << "no level found for " << Name(stem, i) << "\n";
      return false;
    }
    const std::string name = Name(stem, i);
    Map map = MapText::ToMap(level->Rows, name);
    TiledMapWriter::Write(map, {TileNames, "elements.tsj"}, dir / name);
    list["maps"].push_back(name);
    const LevelLayout layout(map, elements);
    const auto analysis = r.Bonus ? LevelSolver::AnalyseBonus(layout) : LevelSolver::Analyse(layout);
    const int moves = static_cast<int>(level->Solution.size());
    const auto figure = [&](auto value) { return r.Bonus ? std::string("-") : std::to_string(value); };
    review << "| " << name << " | "
           << (r.Bonus ? std::to_string(layout.Diamonds.size()) + " diamonds" : Idea(i, moves, previousMoves, seen))
           << " | " << StyleName(r.Style) << " | " << level->Rows[0].size() << "x" << level->Rows.size() << " | "
           << moves << " `" << std::string(static_cast<std::size_t>(moves), '#') << "` | "
           << figure(analysis.ShortestCount) << " | " << analysis.States << " | " << figure(analysis.LosingStates)
           << " | " << figure(analysis.Traps) << " | " << figure(analysis.LethalChoices) << " | "
           << figure(analysis.ForcedSteps) << " | "
           << (r.Bonus ? std::string("-") : LevelsTool::BranchingText(analysis.BranchingFactor)) << " | "
           << analysis.WinningFirstMoves << "/" << analysis.FirstMoves << " | " << OnTheWay(layout) << " | `"
           << Letters(level->Solution) << "` |\n";
    if (!r.Bonus) depths.push_back(analysis);
    previousMoves = moves;
    sketches << "### " << name << "\n\n```\n";
    for (const auto& row : level->Rows) sketches << row << "\n";
    sketches << "```\n\n";
  }
  std::ofstream(dir / catalogue) << list.dump(1) << "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : std::filesystem::path(ZEMROLD_ASSETS_DIR) / "maps";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "elements.tsj") << TiledMapWriter::TilesetJson(TileNames);
  std::ofstream review(dir / "LEVELS.md");
  std::ostringstream sketches;
  std::set<std::string> shapes;
  std::vector<LevelSolver::Analysis> depths;
  if (argc == 5) {
    int width = 0, height = 0;
    if (std::sscanf(argv[4], "%dx%d", &width, &height) != 2 || width < 7 || height < 7) {
      std::cerr << "grid size \"" << argv[4] << "\": expected WxH, each 7 or more\n";
      return 2;
    }
    TriedSize = Tamber::Engine::Vec2i{width, height};
  }
  if (argc == 4 || argc == 5)
    return WriteSet(dir, "level", "regular.json", std::stoi(argv[2]), std::stoi(argv[3]), RegularRequest, 1000, shapes,
                    review, sketches, depths)
               ? 0
               : 1;
  review << "# Shipped levels\n\n"
            "Written by zemrold-levelgen and proved by `zemrold-levels check`. The curve: the first three teach the "
            "moves; levels 3 to 39 bring the layout styles in turn and deepen slowly; from level 40 on come chapters "
            "of ten, each with one idea, opening with three easier levels after the hard end of the last; from level "
            "70 on the levels grow deep rather than long. Keys lie on every third level from the third, a short "
            "detour off the way at most; diamonds mostly along the way.\n\n"
            "Each row: the map; the idea it introduces (or how it goes on from the last); its layout style and size; "
            "the moves of its shortest solution (for a bonus map, of the shortest diamond plan), drawn as a bar; how "
            "many distinct shortest solutions there are; the states the donut can reach; the dead ends among them "
            "(the finish is lost from there); along the shortest solution, the traps beside it (dead ends one move "
            "off the way), its lethal choices (states where a move that does not undo the last one loses the level) "
            "and its forced steps (one move only that does not undo the last one); the effective branching factor "
            "b* (N + 1 = 1 + b + ... + b^d over the N states within the solution's d moves); the first moves after "
            "which the level can still be won; what a player's route (the shortest win with short detours) takes "
            "of the diamonds (D) and keys (K), and in how many moves; a shortest solution.\n\n"
            "| map | idea | style | size | moves | shortest | states | dead ends | traps | lethal | forced | b* | "
            "first moves | on the way | solution |\n"
            "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  if (!WriteSet(dir, "level", "regular.json", 0, RegularCount - 1, RegularRequest, 1000, shapes, review, sketches,
                depths))
    return 1;
  review << "\n## Depth\n\nMedians over the last levels of the set.\n\n"
            "| levels | moves | states | dead ends | traps | lethal | forced | forced share | b* |\n"
            "|---|---|---|---|---|---|---|---|---|\n"
         << Medians("last thirty", {depths.end() - 30, depths.end()})
         << Medians("last ten", {depths.end() - 10, depths.end()});
  review << "\n## Bonus levels\n\nQuick to clear and generous with diamonds; each is won by collecting them all.\n\n"
            "| map | diamonds | style | size | moves | shortest | states | dead ends | traps | lethal | forced | b* | "
            "first moves | on the way | plan |\n"
            "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  if (!WriteSet(dir, "bonus", "bonus.json", 0, BonusCount - 1, BonusRequest, 5000, shapes, review, sketches, depths))
    return 1;
  review << "\n## Sketches\n\n'#' wall, '.' floor, 'F' finish, 'S' spawn (flat), 'H' / 'V' spawn standing "
            "horizontal / vertical, 'D' diamond, 'K' key.\n\n"
         << sketches.str();
  return 0;
}
