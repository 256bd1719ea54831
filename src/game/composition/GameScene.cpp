#include "game/composition/GameScene.h"

#include "game/composition/CoroutineProcessor.h"
#include "game/composition/Installers.h"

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

  InstallProject(*_app, _options.DataDirectory);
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
