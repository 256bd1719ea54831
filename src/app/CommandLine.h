#pragma once
// The game's command line.
#include <filesystem>
#include <optional>
#include <string>

namespace Tamber::App {

struct CommandLine {
  bool Help = false;
  bool Headless = false;
  int Frames = -1;  ///< how many frames to run, then quit (-1: until quit; 60 headless)
  bool Autoplay = false;
  int Levels = 1;  ///< with --autoplay: how many levels to play
  bool State = false;
  bool Reminders = false;
  std::filesystem::path DataDirectory;
  std::filesystem::path AssetsDirectory;
  int WindowWidth = 540;
  int WindowHeight = 960;
  bool Fullscreen = false;
  bool Mute = false;                     ///< open no sound device this run; the stored setting is untouched
  std::filesystem::path ScreenshotFile;  ///< empty: no screenshot
  bool ShowFps = false;
  bool UiDump = false;  ///< at the end, print the active canvas objects as JSON lines
};

/// Parses argv; on a usage error returns nothing and sets `error`.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error);
extern const char* const UsageText;

}  // namespace Tamber::App
