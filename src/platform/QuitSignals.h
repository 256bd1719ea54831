#pragma once
// SIGTERM and SIGINT (a logout, a service manager, Ctrl+C) ask the game to quit: every run
// sees the request at its next frame and leaves through its normal end, so the save and the
// analytics queue reach the disk. A second signal while that runs ends the process at once.
// Installed before SDL starts, which then leaves the signals to us.
namespace Tamber::Platform {

class QuitSignals {
 public:
  static void Install();
  static bool Requested();
  /// The signal that asked, 0 when none did.
  static int Signal();
};

}  // namespace Tamber::Platform
