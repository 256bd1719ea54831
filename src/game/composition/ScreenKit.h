#pragma once
// What each screen's installer builds with: the scene's container, the one canvas of the
// screens, the loader's services (tweens, the pictures drawn from the board's elements), the
// screen stack, the sounds and the game's options. A screen loaded through it is checked
// against its table and recorded among the game's screens.
#include <memory>
#include <string>

#include "engine/context/Context.h"
#include "engine/scene/Scene.h"
#include "engine/signals/SignalBus.h"
#include "engine/storage/AssetSource.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenFile.h"
#include "game/composition/ScreenInstaller.h"
#include "game/ui/ScreenTables.h"

namespace Tamber::Zemrold {

class GameSoundSystem;
class ScreenStack;

struct ScreenKit {
  Engine::Context& Scene;
  Engine::Scene& World;
  Engine::Transform& Canvas;
  ScreenOptions Options;
  Engine::ScreenLoader::Services Services;
  ScreenStack& Stack;
  GameSoundSystem& Sounds;
  ScreenTables& Tables;

  /// A screen on the screens' canvas, drawn over those loaded before it.
  Engine::ScreenFile Load(const Engine::ScreenTable& table) const { return Build(table, Canvas); }
  /// A part of a screen (a chest, a tile) from its own file, under `parent`.
  Engine::ScreenFile Build(const Engine::ScreenTable& table, Engine::Transform& parent) const {
    return Engine::ScreenFile(World, Options.Assets, table, &parent, Services, Tables.Recorder());
  }
  /// A screen on a canvas of its own (its file's root says how it lies among the others).
  Engine::ScreenFile Alone(const Engine::ScreenTable& table) const {
    return Engine::ScreenFile(World, Options.Assets, table, nullptr, Services, Tables.Recorder());
  }
  /// More of a loaded file's nodes, for a second component of the screen (the shop's bottom).
  Engine::ScreenFile Also(const Engine::ScreenFile& file, const Engine::ScreenTable& table) const {
    Tables.Add(table);
    return Engine::ScreenFile(file.File(), file.Root(), table);
  }
  /// A screen already built, for another installer to fit its parts (a menu's button).
  template <class Screen>
  Engine::ScreenFile Built() const {
    return Engine::ScreenFile(Options.Assets.Locate(std::string(Screen::Table.File)), Scene.Get<Screen>().Owner(),
                              Screen::Table);
  }
  /// Every button at or below `node` clicks when pressed.
  void ClickSounds(Engine::GameObject& node) const;
};

}  // namespace Tamber::Zemrold
