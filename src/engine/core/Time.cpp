/*
 * Keeps one process-wide set of frame counters, which BeginFrame advances and the getters read.
 * The totals add up in double and narrow to float only when read, so small frame steps are not
 * lost from the sum in a long run.
 */
#include "engine/core/Time.h"

namespace Tamber::Engine {

namespace {
struct State {
  float delta = 0.0f;
  float unscaledDelta = 0.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  float scale = 1.0f;
  long long frames = 0;
  int targetFrameRate = 60;
};
State& Now() {
  static State state;
  return state;
}
}  // namespace

float Time::DeltaTime() { return Now().delta; }
float Time::UnscaledDeltaTime() { return Now().unscaledDelta; }
float Time::TimeSinceStart() { return static_cast<float>(Now().time); }
float Time::UnscaledTimeSinceStart() { return static_cast<float>(Now().unscaledTime); }
float Time::TimeScale() { return Now().scale; }
// Zero freezes scaled time while unscaled time runs on. A new scale shows in DeltaTime only from
// the next BeginFrame.
void Time::SetTimeScale(float scale) { Now().scale = scale < 0.0f ? 0.0f : scale; }
long long Time::FrameCount() { return Now().frames; }
int Time::TargetFrameRate() { return Now().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { Now().targetFrameRate = framesPerSecond; }

void Time::BeginFrame(float unscaledDeltaSeconds) {
  State& s = Now();
  s.unscaledDelta = unscaledDeltaSeconds;
  // At scale 0.5 a frame of 0.02 s adds 0.01 to time and 0.02 to unscaledTime.
  s.delta = unscaledDeltaSeconds * s.scale;
  s.unscaledTime += s.unscaledDelta;
  s.time += s.delta;
  ++s.frames;
}

// This also puts the scale back to 1 and the target rate to 60.
void Time::Reset() { Now() = State{}; }

}  // namespace Tamber::Engine
