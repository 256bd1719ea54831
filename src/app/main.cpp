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
#include "platform/SdlLog.h"
#include "platform/SdlPaths.h"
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
  Zemrold::GameScene game({ChooseDataDirectory(line), /*KeyboardSwipes=*/true});
  Platform::SdlWindow window(540, 960);
  game.Loop().SetInputSource(&window);
  game.Input().SetDpi(window.ScreenDpi());
  game.Start();
  // A long stall (a dragged window, a breakpoint) must not turn into one giant step.
  constexpr float LongestStep = 0.1f;
  float step = 1.0f / 60.0f;
  while (!window.QuitRequested()) {
    game.Step(step < LongestStep ? step : LongestStep);
    step = window.PresentAndPace(Engine::Time::TargetFrameRate());
  }
  game.Shutdown();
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
