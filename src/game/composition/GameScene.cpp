#include "game/composition/GameScene.h"

#include "engine/signals/SignalBus.h"
#include "game/composition/CoroutineProcessor.h"
#include "game/composition/Installers.h"
#include "game/donut/SwipeKeyboardInput.h"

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
}

void GameScene::Shutdown() {
  if (!_started || _disposed) return;
  _disposed = true;
  _sceneContext->Dispose();
  _app->Dispose();
}

}  // namespace Tamber::Zemrold
