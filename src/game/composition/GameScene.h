#pragma once
// The game scene set-up: builds the scene's objects, composes the application-wide and the
// scene contexts, runs their initialise hooks, and from then on steps frames. The window
// and headless runs use this same code; only the step and the input source differ.
#include <filesystem>
#include <memory>

#include "engine/app/FrameLoop.h"
#include "engine/app/Input.h"
#include "engine/context/Context.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "game/map/Map.h"

namespace Tamber::Zemrold {

class GameScene {
 public:
  struct Options {
    std::filesystem::path DataDirectory;
    /// Arrow keys swipe too (the desktop program); phones read touches only.
    bool KeyboardSwipes = false;
  };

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
  Engine::Context& AppContext() { return *_app; }
  Engine::Context& SceneContext() { return *_sceneContext; }

 private:
  void BuildSceneObjects();

  Options _options;
  // The scene outlives the contexts, whose services refer to its objects.
  Engine::Scene _scene;
  Engine::Tweens _tweens;
  Engine::Input _input;
  Engine::EventSystem _eventSystem{_scene};
  MapsCatalog _maps;
  BonusMapsCatalog _bonusMaps;
  std::unique_ptr<Engine::Context> _app;
  std::unique_ptr<Engine::Context> _sceneContext;
  Engine::FrameLoop _loop;
  bool _started = false;
  bool _disposed = false;
};

}  // namespace Tamber::Zemrold
