#pragma once
// The game's command line.
#include "engine/input/Input.h"
#include <filesystem>
#include <optional>
#include <string>

namespace Tamber::App {

struct CommandLine {
  bool Help = false;
  bool Headless = false;
  int Frames = -1;  ///< how many frames to run, then quit (-1: until quit; 60 headless)
  bool Autoplay = false;
  int Levels = 1;       ///< with --autoplay: how many levels to play
  int MemoryEvery = 0;  ///< with --autoplay: print resident memory after every so many levels (0: never)
  bool State = false;
  bool Reminders = false;
  std::filesystem::path DataDirectory;
  std::filesystem::path AssetsDirectory;
  int WindowWidth = 540;
  int WindowHeight = 960;
  /// What a phone's notch or home bar would keep, in pixels: left, top, right, bottom.
  Engine::SafeInsets SafeArea{};
  bool Fullscreen = false;
  bool Mute = false;  ///< open no sound device this run; the stored setting is untouched
  /// Samples of multisampling (0, 2 or 4) given with --msaa; unset: the "msaa" preference
  /// of the data folder, else chosen by the renderer.
  std::optional<int> Msaa;
  std::filesystem::path ScreenshotFile;  ///< empty: no screenshot
  bool ShowFps = false;
  bool UiDump = false;                ///< at the end, print the active canvas objects as JSON lines
  bool ResetConsent = false;          ///< forget the consent gate's confirmation before this run (testers)
  bool DebugUi = false;               ///< the debug controls on the in-game bar (the rewarded-video test button)
  bool SkipLevels = false;            ///< with --autoplay: skip by video every level that offers it
  bool Unpaced = false;               ///< with --autoplay: show each frame as soon as it is drawn
  std::optional<float> SkipWait;      ///< seconds of play before the skip offer (settings' WaitTime)
  std::optional<float> AdsFillDelay;  ///< seconds the sandbox ad network takes to answer a request
  std::optional<float> AdsNoFill;     ///< the chance, 0 to 1, that it answers with no ad
};

/// The samples a window may ask for.
bool IsMsaaSamples(int samples);

/// Parses argv; on a usage error returns nothing and sets `error`.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error);
extern const char* const UsageText;

}  // namespace Tamber::App
