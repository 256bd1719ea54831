/*
 * Command line tool that checks, solves and replays level maps and tells which map a level number
 * plays. `Run` settles the asset folder, picks the command and turns exceptions that escape it
 * into one line and an exit code. The checks feed every map through a single `CheckTable`, which
 * prints a row per map and remembers the shapes seen, so the order of the maps decides which of
 * two equal shapes is reported. Files named by hand get their role from their content, while
 * catalogue maps get it from their catalogue.
 */
#include "tools/levels/LevelsTool.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iomanip>
#include <map>
#include <ostream>

#include "engine/storage/AssetSource.h"
#include "engine/storage/ExecutableDirectory.h"
#include "game/assets/AssetRoot.h"
#include "game/donut/LevelSolver.h"
#include "game/map/LevelLayout.h"
#include "game/map/MapAssets.h"
#include "game/map/TiledMapReader.h"
#include "game/rules/DonutRules.h"
#include "game/rules/LevelPlan.h"
#include "tools/levels/LevelShape.h"

namespace Tamber::Zemrold {

namespace {

constexpr const char* UsageText =
    "usage: zemrold-levels [--assets DIR] COMMAND\n"
    "  check [FILES...]     load and prove every map (the shipped catalogues by default; a map\n"
    "                       file with a finish is checked as a regular map, one without as bonus)\n"
    "                       and print per map its shortest win, how many shortest wins there are,\n"
    "                       the states the solver explored, those from which the finish is lost,\n"
    "                       how deep it is along its shortest win (traps beside the way, lethal\n"
    "                       choices and forced steps on it, the effective branching factor b*),\n"
    "                       and the first moves that still win;\n"
    "                       a map fails that cannot be won, whose shortest win swipes one way\n"
    "                       only, or that repeats an earlier map turned or mirrored\n"
    "  solve MAP            print a shortest solution: length and swipes, e.g. 7 UURDLLU\n"
    "  simulate MAP MOVES   replay swipes (U, D, L, R) from the spawn, one line per move\n"
    "  plan N               which map level N plays (numbers from 0) and whether it is turned\n"
    "  plan --bonus N       the same for bonus level N\n";

/// A depth figure of a regular map; a bonus map has none.
std::string Depth(bool regular, int figure) { return regular ? std::to_string(figure) : "-"; }

std::string Letters(const LevelSolver::Moves& moves) {
  std::string letters;
  for (DonutDirection d : moves) letters.push_back(DirectionLetter(d));
  return letters;
}

// An element counts as a finish when its catalogue entry is of kind `Meta`, whatever its name.
// Names the catalogue does not know are passed over here.
bool HasFinish(const Map& map, const MapElementsCatalog& elements) {
  return std::any_of(map.Elements.begin(), map.Elements.end(), [&](const Map::ElementData& e) {
    const ElementTemplate* t = elements.GetElementByName(e.Name);
    return t && t->Kind == ElementKind::Meta;
  });
}

/// A map file given on its own: a finish makes it a regular map, none a bonus map.
Map LoadLoose(const std::filesystem::path& file, const MapElementsCatalog& elements, MapRole& role) {
  const Engine::LooseFile loose(file);
  Map map = TiledMapReader::Read(loose.Source, loose.Path);
  // The role has to be known before the validation below, which takes it as an argument; it also
  // goes back to the caller through the reference.
  role = HasFinish(map, elements) ? MapRole::Regular : MapRole::Bonus;
  MapValidator::Check(map, elements, role);
  return map;
}

/// The check's table: one row per map with what it takes to win it, and the problems found.
class CheckTable {
 public:
  explicit CheckTable(std::ostream& out) : _out(out) {}

  // The column widths here must stay equal to those in `PrintStart` and `Row`, or the headings
  // drift away from their figures. Each width holds for one output only, while `std::left` stays
  // set on the stream.
  void Heading(const std::string& title) {
    _out << title << "\n"
         << std::left << std::setw(6) << "index" << std::setw(16) << "file" << std::setw(7) << "size" << std::setw(9)
         << "diamonds" << std::setw(5) << "keys" << std::setw(6) << "moves" << std::setw(10) << "shortest"
         << std::setw(7) << "states" << std::setw(6) << "lost" << std::setw(6) << "traps" << std::setw(7) << "lethal"
         << std::setw(7) << "forced" << std::setw(6) << "b*"
         << "first moves winning\n";
  }

  /// Proves one loaded map and prints its row; false when it cannot be won or breaks a rule
  /// of the set (a shortest win that swipes one way only; the shape of an earlier map).
  bool Row(std::size_t index, const std::filesystem::path& file, const Map& map, const MapElementsCatalog& elements,
           MapRole role) {
    const LevelLayout level(map, elements);
    const bool regular = role == MapRole::Regular;
    // A regular map is analysed for reaching its finish, a bonus map for collecting its diamonds.
    const LevelSolver::Analysis analysis = regular ? LevelSolver::Analyse(level) : LevelSolver::AnalyseBonus(level);
    // Printing starts only after the layout and the analysis are done, so an exception from either
    // leaves no half row in front of the line that `Error` writes.
    PrintStart(index, file);
    _out << std::setw(7) << (std::to_string(map.Size.x) + "x" + std::to_string(map.Size.y)) << std::setw(9)
         << level.Diamonds.size() << std::setw(5) << level.Keys.size();
    std::string problem;
    // A bonus map without diamonds fails even if the analysis reports a solution, since there is
    // nothing to collect.
    if (!analysis.Solution || (!regular && level.Diamonds.empty())) {
      problem = Failure(role, level);
    } else {
      // Whole percent, rounded down: 2 winning first moves out of 3 give 66. A level without first
      // moves gives 0 rather than a division by zero.
      const int share = analysis.FirstMoves ? 100 * analysis.WinningFirstMoves / analysis.FirstMoves : 0;
      _out << std::setw(6) << analysis.Solution->size() << std::setw(10)
           << (regular ? std::to_string(analysis.ShortestCount) : "-") << std::setw(7) << analysis.States
           << std::setw(6) << (regular ? std::to_string(analysis.LosingStates) : "-") << std::setw(6)
           << Depth(regular, analysis.Traps) << std::setw(7) << Depth(regular, analysis.LethalChoices) << std::setw(7)
           << Depth(regular, analysis.ForcedSteps) << std::setw(6)
           << (regular ? LevelsTool::BranchingText(analysis.BranchingFactor) : "-") << analysis.WinningFirstMoves << "/"
           << analysis.FirstMoves << " " << share << "%";
      if (analysis.OneDirection) problem = "a shortest solution swipes one way only";
    }
    // `emplace` keeps the first file for a shape and reports whether the shape was new. This runs
    // for maps that already failed too, so a later copy of an unsolvable map is still matched with
    // it. Passing the same file twice makes the second row an error.
    const auto [earlier, fresh] = _shapes.emplace(LevelShape::Canonical(level), file.filename().string());
    // An earlier problem takes precedence, so a row shows one error at most.
    if (!fresh && problem.empty()) problem = "the same shape as " + earlier->second + ", turned or mirrored";
    _out << (problem.empty() ? "" : "  ERROR " + problem) << "\n";
    return problem.empty();
  }

  void Error(std::size_t index, const std::filesystem::path& file, const std::string& message) {
    PrintStart(index, file);
    _out << "ERROR " << message << "\n";
  }

 private:
  // Called only after `Row` has found a failure. For a bonus map it tells an empty level from one
  // whose diamonds cannot all be collected.
  static std::string Failure(MapRole role, const LevelLayout& level) {
    if (role == MapRole::Regular) return "unsolvable";
    return level.Diamonds.empty() ? "no diamonds" : "diamonds out of reach";
  }
  void PrintStart(std::size_t index, const std::filesystem::path& file) {
    _out << std::left << std::setw(6) << index << std::setw(16) << file.filename().string();
  }

  std::ostream& _out;
  // Lives as long as the table, so repeats are found across both catalogues within one check.
  std::map<std::string, std::string> _shapes;  ///< each shape seen, with the first file that had it
};

}  // namespace

// The folder found from the executable is the default, and `--assets DIR` replaces it only when it
// comes first. The other commands need an exact number of operands, while `check` takes any
// number; whatever matches no branch ends in the usage text.
int LevelsTool::Run(const std::vector<std::string>& args) {
  _assets = FindAssetRoot(Engine::ExecutableDirectory());
  std::vector<std::string> rest = args;
  // `--assets` with nothing after it is not consumed here; it is then read as an unknown command
  // and prints the usage.
  if (rest.size() >= 2 && rest[0] == "--assets") {
    _assets = rest[1];
    rest.erase(rest.begin(), rest.begin() + 2);
  }
  if (rest.empty()) return Usage();
  const std::string command = rest[0];
  const std::vector<std::string> operands(rest.begin() + 1, rest.end());
  try {
    if (command == "check") return Check(operands);
    if (command == "solve" && operands.size() == 1) return Solve(operands[0]);
    if (command == "simulate" && operands.size() == 2) return Simulate(operands[0], operands[1]);
    if (command == "plan" && operands.size() == 1) return Plan(operands[0], false);
    if (command == "plan" && operands.size() == 2 && operands[0] == "--bonus") return Plan(operands[1], true);
  } catch (const std::exception& e) {
    // A file that cannot be read (or anything else that stops the command) is one line.
    _err << e.what() << "\n";
    // The map loops in `Check` catch exceptions of single maps themselves, so what arrives here
    // stopped the whole command, such as a failure while loading the element catalogue.
    return UsageError;
  }
  return Usage();
}

// Two decimals, so 1.5 reads "1.50". The level generator's review table uses this as well, which
// keeps the figures of both tools in the same form.
std::string LevelsTool::BranchingText(double factor) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", factor);
  return text;
}

// Returns the exit code so that callers can hand it straight on.
int LevelsTool::Usage() {
  _err << UsageText;
  return UsageError;
}

int LevelsTool::Check(const std::vector<std::string>& files) {
  return files.empty() ? CheckCatalogues() : CheckFiles(files);
}

// Both catalogues share one table, and the regular one goes first: a bonus map with the shape of a
// regular map is the one that gets the error.
int LevelsTool::CheckCatalogues() {
  const MapElementsCatalog elements = MapElementsCatalog::Load(Engine::FolderAssetSource(_assets), "elements.json");
  CheckTable table(_out);
  bool ok = true;
  for (const auto& [name, role] : {std::pair{"regular", MapRole::Regular}, std::pair{"bonus", MapRole::Bonus}}) {
    const Engine::FolderAssetSource assets(_assets);
    const std::string catalogue = "maps/" + std::string(name) + ".json";
    // This stands outside the per-map `try`, so an exception while reading a catalogue ends the
    // command instead of becoming a row.
    const auto files = MapAssets::CatalogueFiles(assets, catalogue);
    table.Heading(std::string(name) + " maps (" + assets.Locate(catalogue) + ")");
    for (std::size_t i = 0; i < files.size(); ++i) {
      try {
        // `Row` stands left of the `&&` so that it runs for every map, even after one has failed.
        // With the operands swapped, the first failure would silence all later rows.
        ok = table.Row(i, files[i], MapAssets::LoadMap(assets, files[i], elements, role), elements, role) && ok;
      } catch (const std::exception& e) {
        table.Error(i, files[i], e.what());
        ok = false;
      }
    }
    // Only the regular catalogue has a minimum length. The maps it does list are still checked and
    // printed before this error.
    if (role == MapRole::Regular && files.size() < MapAssets::MinimumRegularMaps) {
      _out << "ERROR " << assets.Locate(catalogue) << ": lists " << files.size() << " maps; expected at least "
           << MapAssets::MinimumRegularMaps << "\n";
      ok = false;
    }
  }
  return ok ? Ok : Failed;
}

// The index column shows the file's place among the arguments, from 0. Regular and bonus maps may
// be mixed, as each file gets its own role.
int LevelsTool::CheckFiles(const std::vector<std::string>& files) {
  const MapElementsCatalog elements = MapElementsCatalog::Load(Engine::FolderAssetSource(_assets), "elements.json");
  CheckTable table(_out);
  table.Heading("maps");
  bool ok = true;
  for (std::size_t i = 0; i < files.size(); ++i) {
    try {
      // The starting value is only a placeholder; `LoadLoose` sets the role before `Row` reads it.
      MapRole role = MapRole::Regular;
      const Map map = LoadLoose(files[i], elements, role);
      ok = table.Row(i, files[i], map, elements, role) && ok;
    } catch (const std::exception& e) {
      table.Error(i, files[i], e.what());
      ok = false;
    }
  }
  return ok ? Ok : Failed;
}

// For a bonus map the solution printed is a way to collect all diamonds, as there is no finish to
// reach. An unsolvable map is reported on the normal output and returns `Failed`, unlike a bad
// file, which goes to the error stream.
int LevelsTool::Solve(const std::string& file) {
  const MapElementsCatalog elements = MapElementsCatalog::Load(Engine::FolderAssetSource(_assets), "elements.json");
  MapRole role = MapRole::Regular;
  // `LoadLoose` must run before the choice below, because it sets `role`.
  const LevelLayout level(LoadLoose(file, elements, role), elements);
  const auto moves =
      role == MapRole::Regular ? LevelSolver::ShortestSolution(level) : LevelSolver::CollectAllDiamonds(level);
  if (!moves) {
    _out << "unsolvable\n";
    return Failed;
  }
  _out << moves->size() << " " << Letters(*moves) << "\n";
  return Ok;
}

// All letters are translated before the map is loaded, so one wrong letter stops the command
// without printing part of a replay. An empty move string is accepted and prints nothing.
int LevelsTool::Simulate(const std::string& file, const std::string& moves) {
  std::vector<DonutDirection> directions;
  for (char letter : moves) {
    auto direction = DirectionFromLetter(letter);
    if (!direction) {
      _err << "unknown move '" << letter << "'; expected U, D, L or R\n";
      return UsageError;
    }
    directions.push_back(*direction);
  }
  const MapElementsCatalog elements = MapElementsCatalog::Load(Engine::FolderAssetSource(_assets), "elements.json");
  MapRole role = MapRole::Regular;
  const LevelLayout level(LoadLoose(file, elements, role), elements);
  Engine::Vec2i centre = level.Spawn;
  DonutOrientation orientation = level.SpawnOrientation;
  for (DonutDirection direction : directions) {
    // Centre and orientation are the only state carried from one swipe to the next. The loop does
    // not look at the kind of move, so the replay goes on to the last letter whatever happens on
    // the way.
    const DonutMove move = DonutRules::Move(level, centre, orientation, direction);
    centre = move.Centre;
    orientation = move.Orientation;
    // Each line shows the state after the move: "R", the kind of move, then x, y and the
    // orientation reached.
    _out << DirectionLetter(direction) << " " << MoveKindName(move.Kind) << " " << centre.x << " " << centre.y << " "
         << OrientationName(orientation) << "\n";
  }
  return Ok;
}

// Looks the level up without loading the map itself, so it needs only the two catalogues.
int LevelsTool::Plan(const std::string& number, bool bonus) {
  int level = -1;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), level);
  // The whole text must be a number: "12x" stops early and fails the end test, "+5" and an empty
  // text do not parse, and "-3" parses but is below 0.
  if (error != std::errc() || end != number.data() + number.size() || level < 0) {
    _err << "level number \"" << number << "\": expected a whole number, 0 or more\n";
    return UsageError;
  }
  const Engine::FolderAssetSource assets(_assets);
  const auto regular = MapAssets::CatalogueFiles(assets, "maps/regular.json");
  const auto bonusMaps = MapAssets::CatalogueFiles(assets, "maps/bonus.json");
  // Checked before planning, because the plan is worked out from the number of regular maps.
  if (regular.size() < MapAssets::MinimumRegularMaps) {
    _err << assets.Locate("maps/regular.json") << ": lists " << regular.size() << " maps; expected at least "
         << MapAssets::MinimumRegularMaps << "\n";
    return Failed;
  }
  const LevelPlan plan = LevelPlan::For(level, bonus, static_cast<int>(regular.size()));
  // The plan, not the `--bonus` flag, decides which list its index belongs to.
  const auto& files = plan.Catalogue == MapCatalogue::Bonus ? bonusMaps : regular;
  _out << (bonus ? "bonus level " : "level ") << level << ": ";
  // An index past the end is an answer rather than an error, so the exit code stays `Ok`: with 12
  // files, index 11 is the last that names a map.
  if (plan.Index >= static_cast<int>(files.size())) {
    _out << "no map (the bonus catalogue lists " << files.size() << ")\n";
    return Ok;
  }
  _out << files[static_cast<std::size_t>(plan.Index)] << (plan.Turned ? " turned" : " as authored") << "\n";
  return Ok;
}

}  // namespace Tamber::Zemrold
