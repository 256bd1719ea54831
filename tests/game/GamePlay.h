#pragma once
// The real game scene over a fresh data directory, started and stepped at 60 frames a second,
// with a way to lay out a level of our own from a sketch (see MapText) the way level creation
// does: the map built, the donut on its spawn with movement allowed, the level announced.
#include <functional>
#include <string>
#include <vector>

#include "engine/signals/SignalBus.h"
#include "game/composition/GameScene.h"
#include "game/donut/Donut.h"
#include "game/donut/DonutMoveService.h"
#include "game/level/LevelDonutSpawner.h"
#include "game/level/LevelSignals.h"
#include "game/map/MapController.h"
#include "game/map/MapGenerator.h"
#include "support/DataDir.h"
#include "support/TempDir.h"
#include "tools/levelgen/MapText.h"

namespace Tamber::Testing {

class GamePlay {
 public:
  static constexpr float Step = 1.0f / 60.0f;

  /// A game on `assets`; without, on the shipped ones, whose maps and settings every such
  /// game of the test program shares (read once: they are the same each time). `screens`:
  /// with the interface's screens, as the program plays; a test of the board alone may go
  /// without them (and build its games in a fraction of the time).
  explicit GamePlay(std::shared_ptr<const Engine::AssetSource> assets = nullptr, Engine::IAudioDevice* audio = nullptr,
                    bool screens = true)
      : game(OptionsOf(std::move(assets), audio, screens)) {
    game.Start();
    game.Step(Step);  // the scene's components start on the first frame
  }

  template <class T>
  T& Get() {
    return game.SceneContext().Get<T>();
  }
  Engine::SignalBus& Bus() { return Get<Engine::SignalBus>(); }
  Zemrold::DonutMoveService& Mover() { return Get<Zemrold::DonutMoveService>(); }
  Zemrold::MapController& Grid() { return Get<Zemrold::MapController>(); }

  /// Builds a sketched level as level creation would, and announces it.
  void Build(const std::vector<std::string>& rows) { Build(Zemrold::MapText::ToMap(rows)); }
  void Build(const Zemrold::Map& map) {
    Get<Zemrold::MapGenerator>().GenerateMap(map.Elements, map.Size);
    Get<Zemrold::LevelDonutSpawner>().SpawnDonut();
    Bus().Fire<Zemrold::LevelCreatedSignal>();
  }

  /// Frames stepped until `done` holds after a frame (at most `limit`); -1 if it never does.
  int FramesUntil(const std::function<bool()>& done, int limit = 600) {
    for (int frame = 1; frame <= limit; ++frame) {
      game.Step(Step);
      if (done()) return frame;
    }
    return -1;
  }
  /// Frames until the running move has ended.
  int FramesUntilStill(int limit = 600) {
    return FramesUntil([this] { return !Mover().IsMoving(); }, limit);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) game.Step(Step);
  }

 private:
  Zemrold::GameScene::Options OptionsOf(std::shared_ptr<const Engine::AssetSource> assets, Engine::IAudioDevice* audio,
                                        bool screens) const {
    Zemrold::GameScene::Options options{_dir.Path(), false, assets ? assets : Assets(), {.Audio = audio}};
    options.Screens = screens;
    if (!assets) {
      static const auto shipped = std::make_shared<const Zemrold::GameScene::AuthoredData>(
          Zemrold::GameScene::AuthoredData::Load(*options.Assets));
      options.Authored = shipped;
    }
    return options;
  }

  TempDir _dir;

 public:
  Zemrold::GameScene game;
};

}  // namespace Tamber::Testing
