// zemrold: the game. Reads the command line and runs the game in a window, headless,
// autoplayed, or reports the saved progress.
#include <cstdio>
#include <exception>
#include <string>

#include "app/CommandLine.h"
#include "app/Runs.h"
#include "engine/core/Log.h"
#include "platform/QuitSignals.h"
#include "platform/SdlLog.h"

using namespace Tamber;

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
  Platform::QuitSignals::Install();
  try {
    if (line->State) return App::PrintState(*line);
    if (line->Reminders) return App::PrintReminders(*line);
    const int status = line->Autoplay   ? App::RunAutoplay(*line)
                       : line->Headless ? App::RunHeadless(*line)
                                        : App::RunInWindow(*line);
    // Ended by a signal, after saving: the shell's convention says which.
    return Platform::QuitSignals::Requested() ? 128 + Platform::QuitSignals::Signal() : status;
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("zemrold: ") + e.what());
    return 1;
  }
}
