// The save file as anyone could leave it: loaded by the game at start, a level played by
// the autoplayer, and what the game then holds must be what a fresh load of the folder
// reads back.
#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "fuzz/FuzzSupport.h"
#include "game/autoplay/Autoplayer.h"
#include "game/composition/GameScene.h"
#include "game/composition/SavedProgress.h"
#include "game/storage/JsonStorage.h"

using namespace Tamber;

namespace {

// A coarse step: the same play in fewer frames (moves are timed, not counted in frames).
constexpr float Step = 0.1f;
constexpr int FrameBudget = 300;

/// The shipped data with every regular level played on one small map, one bonus map and
/// two skins a group, so that starting a game takes little more than reading the save.
std::shared_ptr<Engine::MemoryAssetSource> SmallAssets() {
  auto assets = Fuzz::ReadFolder(ZEMROLD_ASSETS_DIR);
  const auto small = Fuzz::ReadFolder(ZEMROLD_SOURCE_TREE "/tests/data/tiled");
  assets->Add("maps/small.tmj", *small->Read("sample-embedded.tmj"));
  std::string regular = "{\"maps\": [\"small.tmj\"";
  for (int i = 1; i < 11; ++i) regular += ", \"small.tmj\"";
  assets->Add("maps/regular.json", regular + "]}");
  assets->Add("maps/bonus.json", R"({"maps": ["bonus00.tmj"]})");
  nlohmann::json skins = nlohmann::json::parse(*assets->Read("skins.json"));
  for (auto& group : skins["groups"]) group["skins"].erase(group["skins"].begin() + 2, group["skins"].end());
  assets->Add("skins.json", skins.dump());
  return assets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (Fuzz::Quiet(), true);
  static const Fuzz::ScratchDir dir;
  static const auto assets = SmallAssets();
  static const auto authored =
      std::make_shared<const Zemrold::GameScene::AuthoredData>(Zemrold::GameScene::AuthoredData::Load(*assets));
  (void)quiet;
  dir.Empty();
  dir.Write(std::string(Zemrold::JsonStorage::SaveFileName), Fuzz::Text(data, size));
  Engine::Random::Seed(1);

  std::string held;
  {
    Zemrold::GameScene::Options options{dir.Path(), false, assets};
    options.Authored = authored;
    options.Screens = false;  // the save's path only: many more starts a second
    Zemrold::GameScene game(options);
    game.Start();
    Zemrold::Autoplayer player(Zemrold::Autoplayer::Of(game));
    player.PlayLevel(Step, FrameBudget);
    held = Zemrold::SavedProgressJson(game.AppContext().Get<Zemrold::IStorage>());
    game.Shutdown();
  }
  Zemrold::JsonStorage again(dir.Path());
  again.Initialize();
  const std::string read = Zemrold::SavedProgressJson(again);
  if (read != held) Fuzz::Finding("the game held " + held + " but the folder reads back " + read);
  return 0;
}
