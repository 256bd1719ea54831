#pragma once
// Builds the game's screens from their files under assets/ui/ on one canvas, each by its own
// installer: the screen's file (checked against its table), its component, its place in the
// screen stack, its binding in the scene's container. Adding a screen is its file, its
// class with its table, and one line in `InstallScreens`.
#include <memory>
#include <string>

namespace Tamber::Engine {
class AssetSource;
class Context;
struct UiFont;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

struct ScreenKit;

struct ScreenOptions {
  const Engine::AssetSource& Assets;
  /// The labels' font; none draws no text (headless runs still know every caption).
  std::shared_ptr<const Engine::UiFont> Font;
  bool ShowFps = false;
  /// A desktop keyboard: Escape closes the top screen or asks to quit, Enter takes its default.
  bool Keyboard = false;
  std::string Version;
};

void InstallScreens(Engine::Context& scene, const ScreenOptions& options);

// One installer a screen, in the order they are drawn (each over those before it).
void InstallIngame(const ScreenKit& kit);
void InstallOverlay(const ScreenKit& kit);
void InstallKeySlots(const ScreenKit& kit);
void InstallMainMenu(const ScreenKit& kit);
void InstallModeSelection(const ScreenKit& kit);
void InstallResult(const ScreenKit& kit);
void InstallChestRoom(const ScreenKit& kit);
void InstallShop(const ScreenKit& kit);
void InstallFps(const ScreenKit& kit);
void InstallSettings(const ScreenKit& kit);
void InstallQuit(const ScreenKit& kit);

}  // namespace Tamber::Zemrold
