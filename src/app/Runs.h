#pragma once
// The program's ways of running the game: in a window, headless for a number of frames,
// autoplayed (headless or in the window), or just reporting the saved progress.
#include "app/CommandLine.h"

namespace Tamber::App {

int RunInWindow(const CommandLine& line);
int RunHeadless(const CommandLine& line);
int RunAutoplay(const CommandLine& line);
int PrintState(const CommandLine& line);
/// The pending reminders of the data folder, soonest first: time, title and body, tab-separated.
int PrintReminders(const CommandLine& line);

}  // namespace Tamber::App
