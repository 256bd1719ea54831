/*
 * Runs a game from its data to its end. The constructor copies the authored data and sets the
 * screen size; Start composes the application context, builds the scene's objects, then composes
 * the scene context over both. The order matters: the objects need the application's signal bus,
 * the scene's services need the objects, and the frame needs the composed services. Initialise
 * hooks of the scene come last, once the screens are in. Shutdown and the destructor take it down
 * in reverse, scene before application.
 */
#include "game/composition/GameScene.h"

#include <random>
#include <stdexcept>

#include "engine/physics/TriggerVolume.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/StaticBatch.h"
#include "engine/scene/CoroutineProcessor.h"
#include "engine/signals/SignalBus.h"
#include "engine/storage/DataFolderLock.h"
#include "game/analytics/AnalyticsSettingsFile.h"
#include "game/assets/AssetError.h"
#include "game/composition/Installers.h"
#include "game/composition/LaunchGateInstaller.h"
#include "game/composition/ScreenInstaller.h"
#include "game/donut/Donut.h"
#include "game/donut/DonutCollisionProxy.h"
#include "game/donut/DonutView.h"
#include "game/input/SwipeKeyboardInput.h"
#include "game/level/AspectAdjuster.h"
#include "game/level/BoardBatching.h"
#include "game/level/BoardFraming.h"
#include "game/level/LevelController.h"
#include "game/level/MapFrame.h"
#include "game/look/Palette.h"
#include "game/map/ElementFactory.h"
#include "game/map/MapController.h"

namespace Tamber::Zemrold {

using Engine::Vec3;

namespace {
// Named once because Start reports this same file when its wall material is unknown.
constexpr const char* LevelColorizeFile = "settings/level_colorize.json";

/// The donut's touch: a flat box over its 3 x 3 cells, turned upright with the view, so it
/// touches exactly the items on the cells the donut covers and passes.
const Vec3 DonutTouchSize{2.8f, 0.6f, 2.8f};

// Called from the member initialisers, so missing assets fail before anything dereferences the
// pointer. They are needed even when Authored is given, as the skins and the chest room are read
// for each game.
const Engine::AssetSource& RequiredAssets(const GameScene::Options& options) {
  if (!options.Assets) throw std::invalid_argument("GameScene needs its assets");
  return *options.Assets;
}
}  // namespace

// The values follow the field order of AuthoredData. Braces evaluate left to right, so with two
// broken files the one listed first is reported.
GameScene::AuthoredData GameScene::AuthoredData::Load(const Engine::AssetSource& assets) {
  return {MapAssets::Load(assets),
          FinishEffectSettings::Load(assets, "settings/finish_effect.json"),
          LevelColorizeSettings::Load(assets, LevelColorizeFile),
          AnalyticsSettingsFile::Load(assets, "settings/analytics.json"),
          MobileNotifications::MobileNotificationsInstaller::Load(assets, "settings/notifications.json"),
          AdsSetup::Load(assets)};
}

// Reads the files only when no shared data was given, then hands over to the private constructor,
// which copies from it.
GameScene::GameScene(Options options)
    : GameScene(options.Authored ? options.Authored
                                 : std::make_shared<const AuthoredData>(AuthoredData::Load(RequiredAssets(options))),
                options) {}

// Start writes to the analytics and level colour settings, so they are copies and never the shared
// data. Members initialise in the header's order, which must keep `_skins` before `_chestRoom` and
// `_app` before `_sceneContext`, since the later one takes the earlier.
GameScene::GameScene(const std::shared_ptr<const AuthoredData>& data, const Options& options)
    : _options(options),
      _maps(data->Maps),
      _skins(SkinsCatalog::Load(RequiredAssets(_options), "skins.json")),
      _finishEffect(data->FinishEffect),
      _levelColorize(data->LevelColorize),
      _chestRoom(ChestRoomSettings::Load(RequiredAssets(_options), "settings/chest_room.json", _skins)),
      _analytics(data->Analytics),
      _notificationsInstaller(data->Notifications),
      _ads(data->Ads.With(options.Ads)),
      _app(std::make_unique<Engine::Context>("application")),
      _sceneContext(std::make_unique<Engine::Context>("scene", _app.get())),
      _loop(_scene, _tweens, _input) {
  // Without a window nothing reports a size: headless runs (autoplay, tests, tools) lay the
  // canvases out for the default window, where autoplay's drags land too.
  _input.SetScreenSize(HeadlessScreenSize);
  _input.SetInsets(_options.Insets);
}

GameScene::~GameScene() {
  // Does nothing if the game never started or was already shut down.
  Shutdown();
  // Comes after the dispose hooks but before the services are destroyed, so no running tween can
  // call into one that is gone.
  _tweens.KillAll();
  // Services go before the scene objects they refer to.
  _sceneContext.reset();
  // The scene context was given a pointer to this one as its parent, so the parent goes last.
  _app.reset();
}

// A second call does nothing. The flag is set first, so a Start that throws half-way is not run
// again, yet Shutdown still disposes both contexts.
void GameScene::Start() {
  if (_started) return;
  _started = true;
  std::error_code ignored;
  std::filesystem::create_directories(_options.DataDirectory, ignored);
  // Taken before any service that works in the data folder is bound. As a member declared ahead of
  // the contexts, it is let go after them.
  _lock = std::make_unique<Engine::DataFolderLock>(_options.DataDirectory);

  // What the engine gives the application-wide services.
  _app->BindInstance(_input);
  _app->BindInstance(_eventSystem);
  _app->BindInstance(_scene);
  _app->BindInstance(_screenTables);
  _app->BindInstance(_tweens);
  // `_offline` is a member, so whatever it fills in lives as long as the services using it. Audio
  // and Notifications are dereferenced below and rely on this step.
  const PlatformServices platform = _offline.Fill(_options.Platform);
  // Has to precede InstallPlatform, which is handed these settings.
  if (_options.AnalyticsEndpoint) _analytics.Endpoint = *_options.AnalyticsEndpoint;
  InstallPlatform(*_app, platform, {_options.DataDirectory, _analytics, _options.ApplicationVersion});
  // Tests whether a seed was given, not its value: a seed of 0 is kept and repeats the same run,
  // while none draws a new one.
  const std::uint32_t adsSeed = _options.Ads.Seed ? *_options.Ads.Seed : std::random_device{}();
  InstallProject(*_app, _options.DataDirectory, {_ads.Ads, *_options.Assets, adsSeed});
  InstallAudio(*_app, *platform.Audio);
  if (_options.KeyboardSwipes) {
    _app->Bind<SwipeKeyboardInput>([](Engine::Context& c) {
          return std::make_unique<SwipeKeyboardInput>(c.Get<Engine::Input>(), c.Get<Engine::SignalBus>(),
                                                      &c.Get<Engine::EventSystem>());
        })
        .Eager();
  }
  // The application context is ready before the scene is built, because BuildDonut already fetches
  // the signal bus from it.
  _app->Compose();
  _app->Initialize();

  BuildSceneObjects();
  // These are addresses of members, which must outlive the scene context. The wall material found
  // after composing is written into the same `_levelColorize` object passed here.
  InstallGame(*_sceneContext, GameAssets{&_skins, &_maps.Maps, &_maps.BonusMaps, &_maps.Elements,
                                         _options.Assets->Locate("elements.json"), &_finishEffect, &_levelColorize,
                                         &_chestRoom, &_ads.SkipLevel});
  InstallDonut(*_sceneContext, *_donutView);
  InstallSounds(*_sceneContext);
  _sceneContext->BindInstance(*platform.Notifications);
  _notificationsInstaller.InstallBindings(*_sceneContext);
  _sceneContext->Compose();
  // Only the composed ElementFactory can turn the name into a material, so a wrong name shows up
  // here and not when the file loads.
  _levelColorize.WallMaterial = _sceneContext->Get<ElementFactory>().MaterialNamed(_levelColorize.WallMaterialName);
  if (!_levelColorize.WallMaterial)
    throw AssetError(_options.Assets->Locate(LevelColorizeFile),
                     "WallMaterial: \"" + _levelColorize.WallMaterialName +
                         "\" is no material of elements.json; expected the walls' material");
  BuildFrame();
  if (_options.Screens) {
    InstallScreens(*_sceneContext, {*_options.Assets, _options.Font, _options.ShowFps, _options.KeyboardSwipes,
                                    _options.ApplicationVersion});
    InstallSkipLevelButton(*_sceneContext, _options.Ads.DebugUi);
  }
  if (_options.Screens && _options.LaunchGate) InstallLaunchGate(*_sceneContext, *_options.Assets);
  // Held back until the material, the frame and the screens exist, so the hooks find a complete
  // scene.
  _sceneContext->Initialize();

  _loop.SetEventSystem(&_eventSystem);
  // Contexts join the loop only once initialised, the application ahead of the scene.
  _loop.AddTickingContext(*_app);
  _loop.AddTickingContext(*_sceneContext);
}

void GameScene::BuildSceneObjects() {
  Engine::GameObject& camera = _scene.CreateObject("Camera");
  camera.GetTransform().SetRotation(Engine::Quat::Euler(90, 0, 0));  // straight down on the floor
  _camera = &camera.AddComponent<Engine::Camera>();
  _camera->SetBackground(Palette::Background);
  _sceneContext->BindInstance(*_camera);

  Engine::GameObject& light = _scene.CreateObject("Light");
  light.GetTransform().SetRotation(Engine::Quat::Euler(60, -30, 0));
  light.AddComponent<Engine::Light>();

  // Where collected items fly: the counters at the top of the screen, carried by the camera.
  Engine::GameObject& diamondTarget = _scene.CreateObject("diamond_target", &camera.GetTransform());
  // The camera's turn of 90 degrees sends local z down and local y along world z. With the camera
  // at (0, h, 0) this target stands at (2.2, h - 9, 5): 9 units in front of it, towards the top
  // right of the screen.
  diamondTarget.GetTransform().SetLocalPosition({2.2f, 5.0f, 9.0f});
  diamondTarget.AddComponent<AspectAdjuster>(*_camera);
  Engine::GameObject& keyTarget = _scene.CreateObject("key_target", &camera.GetTransform());
  keyTarget.GetTransform().SetLocalPosition({-1.5f, 5.0f, 9.0f});
  // Three transforms are bound in this method, so each needs a name to be told apart.
  _sceneContext->BindInstance(diamondTarget.GetTransform(), "diamond_target");
  _sceneContext->BindInstance(keyTarget.GetTransform(), "key_target");
  _sceneContext->BindInstance(_scene.CreateObject("Level").GetTransform(), "level_root");

  _sceneContext->BindInstance(_scene.CreateObject("CoroutineProcessor").AddComponent<Engine::CoroutineProcessor>());
  BuildDonut();
}

// The root holds Pivot, View and Dust, and the model hangs under View. Turning View therefore
// turns the model and the touch box together, and leaves the root and the dust as they are.
void GameScene::BuildDonut() {
  Engine::GameObject& root = _scene.CreateObject("Donut");
  _donut = &root.AddComponent<Zemrold::Donut>();
  _donutView = &root.AddComponent<DonutView>();
  Engine::Transform& pivot = _scene.CreateObject("Pivot", &root.GetTransform()).GetTransform();
  Engine::GameObject& view = _scene.CreateObject("View", &root.GetTransform());
  Engine::GameObject& model = _scene.CreateObject("ModelHolder", &view.GetTransform());
  auto& renderer = model.AddComponent<Engine::MeshRenderer>();
  renderer.SetShadowRadius(1.4f);
  renderer.SetShadowHole(0.3f);  // light under the hole, as a ring's shadow is
  auto& touch = view.AddComponent<Engine::TriggerVolume>(Engine::TriggerVolume::Shape::Box, DonutTouchSize);
  touch.SetReportsContacts(true);
  // The bus comes from the application context, as the scene's is not composed yet.
  view.AddComponent<DonutCollisionProxy>(_app->Get<Engine::SignalBus>());
  Engine::GameObject& dust = _scene.CreateObject("Dust", &root.GetTransform());
  auto dustMaterial = std::make_shared<Engine::Material>("dust");
  dustMaterial->SetColor(Engine::MaterialProperty::BaseColor, Engine::Color{0.95f, 0.92f, 0.86f, 0.8f});
  dust.AddComponent<Engine::MeshRenderer>(Engine::Meshes::DustPuff(), dustMaterial);
  dust.SetActive(false);

  // These pointers must be set before the scene context composes, since services receive the view
  // then.
  _donutView->View = &view.GetTransform();
  _donutView->Pivot = &pivot;
  _donutView->ModelHolder = &model.GetTransform();
  _donutView->DustEffect = &dust;
  _donutView->MeshRenderer = &renderer;
  _sceneContext->BindInstance(*_donut);
}

// Start has already checked that the wall material exists, so it is not null here.
void GameScene::BuildFrame() {
  // The slabs share the walls' look, recoloured with them on bonus levels.
  const auto material = _sceneContext->Get<ElementFactory>().MaterialNamed(_levelColorize.WallMaterialName);
  Engine::GameObject& frame = _scene.CreateObject("Frame");
  std::vector<Engine::MeshRenderer*> slabs;
  // Each call adds a slab under the frame, notes its renderer for the batching below and returns
  // its transform for MapFrame. All slabs hold the same material object, so one recolouring
  // reaches them all.
  auto slab = [&](const char* name) -> Engine::Transform& {
    Engine::GameObject& object = _scene.CreateObject(name, &frame.GetTransform());
    slabs.push_back(&object.AddComponent<Engine::MeshRenderer>(Engine::Meshes::FrameSlab(), material));
    return object.GetTransform();
  };
  Engine::Transform& top = slab("FrameTop");
  Engine::Transform& bottom = slab("FrameBottom");
  Engine::Transform& left = slab("FrameLeft");
  Engine::Transform& right = slab("FrameRight");
  frame.AddComponent<MapFrame>(_sceneContext->Get<Engine::SignalBus>(), _sceneContext->Get<MapController>(), top,
                               bottom, left, right);
  // The board's floors, walls and frame drawn as a few merged meshes.
  auto& batch = frame.AddComponent<Engine::StaticBatch>();
  // `slabs` is moved from here and must not be used afterwards.
  frame.AddComponent<BoardBatching>(_sceneContext->Get<Engine::SignalBus>(), _sceneContext->Get<MapController>(), batch,
                                    std::move(slabs));
  // Fit is also called once by hand, so the camera is framed before the first frame.
  _camera->Owner().AddComponent<BoardFraming>(*_camera, _input, _sceneContext->Get<MapController>(), material).Fit();
}

// The flag is set before the hooks run, so a hook that leads back here returns at once. The
// contexts stay alive until destruction, which keeps the accessors valid after a shutdown.
void GameScene::Shutdown() {
  if (!_started || _disposed) return;
  _disposed = true;
  _sceneContext->Dispose();
  _app->Dispose();
}

}  // namespace Tamber::Zemrold
