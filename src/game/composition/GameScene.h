#pragma once
// The game scene set-up: loads the authored data, builds the scene's objects (camera,
// light, the donut and its parts, the frame, the items' flight targets), composes the
// application-wide and the scene contexts, runs their initialise hooks, and from then on
// steps frames. The window and headless runs use this same code; only the step, the input
// source and the renderer differ.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/analytics/AnalyticsSettings.h"
#include "engine/app/FrameLoop.h"
#include "engine/context/Context.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/storage/AssetSource.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "game/composition/AdsInstaller.h"
#include "game/composition/OfflinePlatform.h"
#include "game/level/FinishEffectSettings.h"
#include "game/level/LevelColorizeSettings.h"
#include "game/map/MapAssets.h"
#include "game/notifications/MobileNotificationsInstaller.h"
#include "game/progression/ChestRoomSettings.h"
#include "game/progression/SkinsCatalog.h"
#include "game/ui/ScreenTables.h"

namespace Tamber::Engine {
class Camera;
class DataFolderLock;
struct UiFont;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

class Donut;
class DonutView;

class GameScene {
 public:
  /// What a game reads from its assets, loaded once to start many games, each with its own
  /// copy. The skins' catalogue is not among it: each game reads its own, as it writes to it.
  struct AuthoredData {
    MapAssets Maps;
    FinishEffectSettings FinishEffect;
    LevelColorizeSettings LevelColorize;
    Engine::AnalyticsSettings Analytics;
    MobileNotifications::MobileNotificationsInstaller Notifications;
    AdsSetup Ads;

    /// Throws `AssetError` at the first broken file.
    static AuthoredData Load(const Engine::AssetSource& assets);
  };

  struct Options {
    std::filesystem::path DataDirectory;
    /// Arrow keys swipe too (the desktop program); phones read touches only.
    bool KeyboardSwipes = false;
    /// The authored data: the game's asset folder, or a test's own.
    std::shared_ptr<const Engine::AssetSource> Assets;
    /// The machine's web, clocks and notifications; what is left out runs offline, in memory.
    PlatformServices Platform{};
    /// Replaces the analytics endpoint of the settings file when given.
    std::optional<std::string> AnalyticsEndpoint{};
    std::string ApplicationVersion = "dev";
    /// The interface's font (the program bakes it); none: the screens draw no text.
    std::shared_ptr<const Engine::UiFont> Font{};
    /// The frame-rate line in the top-left corner.
    bool ShowFps = false;
    /// The interface's screens; a run that only plays (the save's fuzzing) may go without.
    bool Screens = true;
    /// The consent gate over the screens: the program's runs; tests of play go without.
    bool LaunchGate = false;
    /// The sandbox network's fill, the skip offer's wait, the test button.
    AdsOverrides Ads{};
    /// The window's edges a phone's notch or home bar keeps (none on a desktop).
    Engine::SafeInsets Insets{};
    /// The data already read from `Assets`, when a run starts many games.
    std::shared_ptr<const AuthoredData> Authored{};
  };

  /// The window size headless runs assume; a window reports its own every frame.
  static constexpr Engine::Vec2 HeadlessScreenSize{540.0f, 960.0f};

  /// Loads the authored data; a broken file stops here with an `AssetError`.
  explicit GameScene(Options options);
  ~GameScene();
  GameScene(const GameScene&) = delete;
  GameScene& operator=(const GameScene&) = delete;

  /// Composes both contexts and runs their initialise hooks; the first frame starts the
  /// scene's components.
  void Start();
  void Step(float deltaSeconds) { _loop.Step(deltaSeconds); }
  /// Runs the dispose hooks once (also done on destruction).
  void Shutdown();

  Engine::Scene& Scene() { return _scene; }
  Engine::Input& Input() { return _input; }
  Engine::FrameLoop& Loop() { return _loop; }
  Engine::Tweens& Tweens() { return _tweens; }
  Engine::Context& AppContext() { return *_app; }
  Engine::Context& SceneContext() { return *_sceneContext; }
  const MapAssets& Maps() const { return _maps; }
  const SkinsCatalog& Skins() const { return _skins; }
  const Engine::AssetSource& Assets() const { return *_options.Assets; }
  Engine::Camera& Camera() { return *_camera; }
  Zemrold::Donut& Donut() { return *_donut; }

 private:
  GameScene(const std::shared_ptr<const AuthoredData>& data, const Options& options);
  void BuildSceneObjects();
  void BuildDonut();
  void BuildFrame();

  Options _options;
  /// Held from Start on: one game per data folder.
  std::unique_ptr<Engine::DataFolderLock> _lock;
  // The scene outlives the contexts, whose services refer to its objects.
  Engine::Scene _scene;
  Engine::Tweens _tweens;
  Engine::Input _input;
  Engine::EventSystem _eventSystem{_scene};
  MapAssets _maps;
  SkinsCatalog _skins;
  FinishEffectSettings _finishEffect;
  LevelColorizeSettings _levelColorize;
  ChestRoomSettings _chestRoom;
  Engine::AnalyticsSettings _analytics;
  MobileNotifications::MobileNotificationsInstaller _notificationsInstaller;
  AdsSetup _ads;
  ScreenTables _screenTables;
  OfflinePlatform _offline;
  Engine::Camera* _camera = nullptr;
  Zemrold::Donut* _donut = nullptr;
  DonutView* _donutView = nullptr;
  std::unique_ptr<Engine::Context> _app;
  std::unique_ptr<Engine::Context> _sceneContext;
  Engine::FrameLoop _loop;
  bool _started = false;
  bool _disposed = false;
};

}  // namespace Tamber::Zemrold
