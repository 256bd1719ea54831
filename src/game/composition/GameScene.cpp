#include "game/composition/GameScene.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/signals/SignalBus.h"
#include "game/composition/CoroutineProcessor.h"
#include "game/composition/Installers.h"
#include "game/donut/SwipeKeyboardInput.h"
#include "game/look/Palette.h"

namespace Tamber::Zemrold {

GameScene::GameScene(Options options)
    : _options(std::move(options)),
      _app(std::make_unique<Engine::Context>("application")),
      _sceneContext(std::make_unique<Engine::Context>("scene", _app.get())),
      _loop(_scene, _tweens, _input) {}

GameScene::~GameScene() {
  Shutdown();
  // Services go before the scene objects they refer to.
  _sceneContext.reset();
  _app.reset();
}

void GameScene::Start() {
  if (_started) return;
  _started = true;

  // What the platform gives the application-wide services.
  _app->BindInstance(_input);
  _app->BindInstance(_eventSystem);
  InstallProject(*_app, _options.DataDirectory);
  if (_options.KeyboardSwipes) {
    _app->Bind<SwipeKeyboardInput>([](Engine::Context& c) {
      return std::make_unique<SwipeKeyboardInput>(c.Get<Engine::Input>(), c.Get<Engine::SignalBus>());
    }).Eager();
  }
  _app->Compose();
  _app->Initialize();

  BuildSceneObjects();
  InstallGame(*_sceneContext, GameAssets{&_maps, &_bonusMaps});
  InstallDonut(*_sceneContext);
  _sceneContext->Compose();
  _sceneContext->Initialize();

  _loop.AddTickingContext(*_app);
  _loop.AddTickingContext(*_sceneContext);
}

void GameScene::BuildSceneObjects() {
  auto& processor = _scene.CreateObject("CoroutineProcessor").AddComponent<CoroutineProcessor>();
  _sceneContext->BindInstance(processor);
  // The level camera looks straight down on the floor; level creation moves it over each grid.
  auto& camera = _scene.CreateObject("LevelCamera");
  camera.GetTransform().SetRotation(Engine::Quat::Euler(90, 0, 0));
  auto& lens = camera.AddComponent<Engine::Camera>();
  lens.SetBackground(Palette::Background);
  _sceneContext->BindInstance(lens);
  auto& sun = _scene.CreateObject("Sun");
  sun.GetTransform().SetRotation(Engine::Quat::Euler(60, -30, 0));  // from behind the player's left shoulder
  sun.AddComponent<Engine::Light>();
}

void GameScene::Shutdown() {
  if (!_started || _disposed) return;
  _disposed = true;
  _sceneContext->Dispose();
  _app->Dispose();
}

}  // namespace Tamber::Zemrold
