#include "platform/QuitSignals.h"

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

namespace Tamber::Platform {

namespace {

volatile sig_atomic_t requested = 0;

void OnQuitSignal(int signal) {
  if (requested != 0) ::_exit(128 + signal);  // asked twice: the player means it
  requested = signal;
}

}  // namespace

void QuitSignals::Install() {
  // SDL's own handlers would turn the signal into a window event, which only a run that
  // polls a window ever sees.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

bool QuitSignals::Requested() { return requested != 0; }

int QuitSignals::Signal() { return requested; }

}  // namespace Tamber::Platform
