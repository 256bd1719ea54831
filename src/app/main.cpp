// zemrold: the game. Picks the platform (a window, or none) and runs the game scene on it.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

#include "app/CommandLine.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/composition/GameScene.h"
#include "platform/GlRenderer.h"
#include "platform/PixelBuffer.h"
#include "platform/SdlLog.h"
#include "platform/SdlPaths.h"
#include "platform/SdlVideoDriver.h"
#include "platform/SdlWindow.h"

using namespace Tamber;

namespace {

std::filesystem::path ChooseDataDirectory(const App::CommandLine& line) {
  if (line.DataDirectory.empty()) return Platform::PreferencePath();
  std::error_code error;
  std::filesystem::create_directories(line.DataDirectory, error);
  if (error) throw std::runtime_error("cannot create data directory " + line.DataDirectory.string() + ": " + error.message());
  return line.DataDirectory;
}

int RunHeadless(const App::CommandLine& line) {
  Zemrold::GameScene game({ChooseDataDirectory(line)});
  game.Start();
  Engine::HeadlessRunner runner(game.Loop());
  runner.RunFrames(line.Frames < 0 ? 60 : line.Frames);
  game.Shutdown();
  return 0;
}

int RunInWindow(const App::CommandLine& line) {
  const bool screenshot = !line.ScreenshotFile.empty();
  if (screenshot) Platform::PreferOffscreenWithoutDisplay();
  const int frames = line.Frames < 0 && screenshot ? 60 : line.Frames;
  if (screenshot && frames < 1) throw std::runtime_error("--screenshot needs at least one frame");
  Zemrold::GameScene game({ChooseDataDirectory(line), /*KeyboardSwipes=*/true});
  Platform::SdlWindow window({line.WindowWidth, line.WindowHeight, line.Fullscreen});
  Platform::GlRenderer renderer(window);
  game.Loop().SetInputSource(&window);
  game.Loop().SetRenderer(&renderer);
  game.Input().SetDpi(window.ScreenDpi());
  game.Start();
  // A long stall (a dragged window, a breakpoint) must not turn into one giant step;
  // screenshots step at a fixed rate so the same command draws the same picture.
  constexpr float LongestStep = 0.1f;
  float step = 1.0f / 60.0f;
  Platform::PixelBuffer shot;
  for (int frame = 0; !window.QuitRequested() && (frames < 0 || frame < frames); ++frame) {
    if (screenshot && frame == frames - 1) renderer.CaptureNextPresent(&shot);
    game.Step(step < LongestStep ? step : LongestStep);
    const float paced = window.Pace(screenshot ? 0 : Engine::Time::TargetFrameRate());
    if (!screenshot) step = paced;
  }
  game.Shutdown();
  if (screenshot && !shot.WritePng(line.ScreenshotFile))
    throw std::runtime_error("cannot write the screenshot " + line.ScreenshotFile.string());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto line = App::ParseCommandLine(argc, argv, error);
  if (!line) {
    std::fprintf(stderr, "zemrold: %s\n%s", error.c_str(), App::UsageText);
    return 2;
  }
  if (line->Help) {
    std::fputs(App::UsageText, stdout);
    return 0;
  }
  if (!line->Headless) Platform::RouteLogToSdl();
  try {
    return line->Headless ? RunHeadless(*line) : RunInWindow(*line);
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("zemrold: ") + e.what());
    return 1;
  }
}
