/*
 * Starts whole games over temporary directories and checks what they have become once Start
 * returns: the order their services were created in, the level that already stands, what a
 * component added later gets to hear, how a broken save is met and which assets are read. Each
 * test sets up its directory and options, calls Start, and only then looks services up in the
 * application and scene contexts. The directory is declared before the game, so it outlives it.
 * Steps of 1/60 s are run only where something has to happen in a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/CoroutineProcessor.h"
#include "engine/signals/SignalBus.h"
#include "game/composition/GameScene.h"
#include "game/input/InputSignals.h"
#include "game/level/LevelController.h"
#include "game/level/LevelSignals.h"
#include "game/map/MapController.h"
#include "game/storage/IStorage.h"
#include "support/DataDir.h"
#include "support/TempDir.h"

using namespace Tamber;
using namespace Tamber::Zemrold;

namespace {
/// A scene component that listens from its start code on, as the screens do.
struct StartListener : Engine::Component {
  explicit StartListener(Engine::SignalBus& bus) : bus(bus) {}
  // The flag is set whatever the level is doing, so it tells a test only that Start has run.
  // Subscribing here rather than in the constructor is what makes the listener deaf to signals
  // fired before its first frame.
  void Start() override {
    sawLevelAtStart = true;
    Own(bus.Subscribe<LevelCreatedSignal>([this] { ++created; }));
  }
  Engine::SignalBus& bus;
  bool sawLevelAtStart = false;
  int created = 0;
};
}  // namespace

TEST(GameScene, ComposesInBindingOrderAndBuildsTheFirstLevelDuringTheInitialiseHooks) {
  Testing::TempDir dir;
  GameScene game({dir.Path(), false, Testing::Assets()});
  // Capturing begins before Start, so errors logged while the services are created are caught too.
  Engine::LogCapture log;
  game.Start();
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

  using Names = std::vector<std::string_view>;
  // An absent name gets the index order.size(), which the expectation reports for `first`.
  const auto before = [](const Names& order, std::string_view first, std::string_view second) {
    const auto at = [&](std::string_view name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    EXPECT_LT(at(first), static_cast<std::ptrdiff_t>(order.size())) << first << " is created";
    return at(first) < at(second);
  };
  // The two contexts keep separate creation orders, so each pair below is looked up within one of
  // them.
  const Names app = game.AppContext().CreationOrder();
  EXPECT_TRUE(before(app, "SwipeTouchInput", "JsonStorage")) << "swipes are ready before the save is read";
  EXPECT_TRUE(before(app, "JsonStorage", "AdcolonyAdsProvider")) << "the save is read before ads are configured";
  // Eager services in binding order, each after what it needs (so its subscriptions too).
  const Names scene = game.SceneContext().CreationOrder();
  EXPECT_TRUE(before(scene, "SkinsService", "LevelController")) << "the finish tiles need the skins";
  EXPECT_TRUE(before(scene, "SkinsService", "ChestRoomService")) << "the chest room gives skins";
  EXPECT_TRUE(before(scene, "LevelColorizeController", "LevelDoneEvent")) << "analytics is installed last by the game";
  EXPECT_TRUE(before(scene, "DonutSetSkinSystem", "MobileNotificationsService")) << "reminders come after the donut";
  auto& level = game.SceneContext().Get<LevelController>();
  // No frame has been stepped yet: Start alone has to leave the first level built.
  EXPECT_EQ(level.LevelState(), LevelState::Created);
  EXPECT_EQ(level.Session(), 1);
  EXPECT_NE(game.SceneContext().TryGet<Engine::CoroutineProcessor>(), nullptr);
}

TEST(GameScene, ComponentsStartAfterTheFirstLevelAndMissItsAnnouncement) {
  Testing::TempDir dir;
  GameScene game({dir.Path(), false, Testing::Assets()});
  game.Start();
  auto& bus = game.AppContext().Get<Engine::SignalBus>();
  std::vector<int> states;
  auto watch = bus.Subscribe<LevelStateChangedSignal>(
      [&](const LevelStateChangedSignal& s) { states.push_back(static_cast<int>(s.CurrentState())); });
  // Added after the game's Start, the component is not started at once; its own Start waits for
  // the next Step.
  auto& listener = game.Scene().CreateObject("screen").AddComponent<StartListener>(bus);
  EXPECT_FALSE(listener.sawLevelAtStart);
  game.Step(1.0f / 60);
  EXPECT_TRUE(listener.sawLevelAtStart);
  EXPECT_EQ(listener.created, 0) << "the first level was announced before any component started";
  EXPECT_TRUE(states.empty()) << "the first level publishes no state change";
  EXPECT_EQ(game.SceneContext().Get<LevelController>().LevelState(), LevelState::Created);

  bus.Fire(TouchSignal{Engine::TouchPhase::Began, {1, 1}});
  game.SceneContext().Get<LevelController>().RestartLevel();
  // Unlike the first level, the one built by the restart comes after the subscription and is
  // counted.
  EXPECT_EQ(listener.created, 1);
  // States are compared by their numeric values in order, so renumbering LevelState changes this
  // expectation even when play stays the same.
  EXPECT_EQ(states, (std::vector<int>{1, 3, 0}));
}

TEST(GameScene, AnUnreadableSaveStillStartsAFreshGame) {
  Testing::TempDir dir;
  dir.Write("GameSave.save", "not a save at all");
  GameScene game({dir.Path(), false, Testing::Assets()});
  Engine::LogCapture log;
  game.Start();
  // Exactly one error: the bad save has to be reported, and reported once.
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(game.SceneContext().Get<LevelController>().LevelNumber(), 0);
  game.Step(1.0f / 60);
  game.Shutdown();
}

TEST(GameScene, GamesStartedFromOneLoadOfTheDataReadOnlyTheirSkinsAndScreens) {
  // The shared data is const and loaded once from the full assets; both games below use this one
  // object.
  const auto data = std::make_shared<const GameScene::AuthoredData>(GameScene::AuthoredData::Load(*Testing::Assets()));
  // Nothing but what each game holds of its own (the skins it unlocks, the chest room that
  // gives them, the screens it builds): a game that read a map again would stop here.
  auto skinsOnly = std::make_shared<Engine::MemoryAssetSource>();
  // Read's result is dereferenced unchecked, so these files must exist among the assets.
  for (const char* file : {"skins.json", "settings/chest_room.json"})
    skinsOnly->Add(file, *Testing::Assets()->Read(file));
  for (const auto& entry : std::filesystem::directory_iterator(Testing::AssetsDir() / "ui"))
    if (entry.path().extension() == ".json")
      skinsOnly->Add("ui/" + entry.path().filename().string(),
                     *Testing::Assets()->Read("ui/" + entry.path().filename().string()));
  // The second round shows that the first game left the shared data fit for use. Each has a fresh
  // directory, so both open on the first map.
  for (int game = 0; game < 2; ++game) {
    Testing::TempDir dir;
    GameScene::Options options{dir.Path(), false, skinsOnly};
    options.Authored = data;
    GameScene scene(options);
    scene.Start();
    EXPECT_EQ(scene.SceneContext().Get<MapController>().MapSize(), data->Maps.Maps.Maps.front().Size);
    EXPECT_EQ(scene.SceneContext().Get<LevelController>().LevelState(), LevelState::Created);
  }
}
