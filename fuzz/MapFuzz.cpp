// A Tiled map as an author (or anyone) could write it, with an external tileset after a line
// "--- t.tsj": loaded and checked as the game does, and when small enough solved, the
// solution replayed with the game's own rules to see that it wins.
#include <algorithm>

#include "fuzz/FuzzSupport.h"
#include "game/assets/AssetError.h"
#include "game/donut/LevelSolver.h"
#include "game/map/LevelLayout.h"
#include "game/map/MapValidator.h"
#include "game/map/TiledMapReader.h"
#include "game/rules/DonutRules.h"

using namespace Tamber;
using namespace Tamber::Zemrold;

namespace {

constexpr std::string_view TilesetLine = "\n--- t.tsj\n";
// The solver's budget: maps of at most this many cells, bonus maps with at most this many
// diamonds; larger ones are only loaded and checked.
constexpr int SolvedCells = 24 * 24;
constexpr std::size_t SolvedDiamonds = 6;

bool HasFinish(const Map& map, const MapElementsCatalog& elements) {
  return std::any_of(map.Elements.begin(), map.Elements.end(), [&](const Map::ElementData& e) {
    const ElementTemplate* t = elements.GetElementByName(e.Name);
    return t && t->Kind == ElementKind::Meta;
  });
}

void Solve(const LevelLayout& level, MapRole role) {
  if (level.Size().x * level.Size().y > SolvedCells) return;
  if (role == MapRole::Bonus) {
    if (level.Diamonds.size() <= SolvedDiamonds) LevelSolver::CollectAllDiamonds(level);
    return;
  }
  const auto moves = LevelSolver::ShortestSolution(level);
  if (!moves) return;
  Engine::Vec2i centre = level.Spawn;
  DonutOrientation orientation = level.SpawnOrientation;
  for (DonutDirection direction : *moves) {
    const DonutMove move = DonutRules::Move(level, centre, orientation, direction);
    if (move.Kind == DonutMoveKind::Refused) Fuzz::Finding("the solver's win plays a refused move");
    centre = move.Centre;
    orientation = move.Orientation;
  }
  if (!LevelSolver::IsOnFinish(level, centre, orientation))
    Fuzz::Finding("the solver's win does not end on the finish");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const MapElementsCatalog elements =
      MapElementsCatalog::Load(Engine::FolderAssetSource(ZEMROLD_ASSETS_DIR), "elements.json");
  const std::string_view input = Fuzz::Text(data, size);
  const std::size_t split = input.find(TilesetLine);
  Engine::MemoryAssetSource assets;
  assets.Add("maps/m.tmj", std::string(input.substr(0, split)));
  if (split != std::string_view::npos) assets.Add("maps/t.tsj", std::string(input.substr(split + TilesetLine.size())));
  try {
    const Map map = TiledMapReader::Read(assets, "maps/m.tmj");
    const MapRole role = HasFinish(map, elements) ? MapRole::Regular : MapRole::Bonus;
    MapValidator::Check(map, elements, role);
    Solve(LevelLayout(map, elements), role);
  } catch (const AssetError&) {
    // the one way a broken map may end
  }
  return 0;
}
