#pragma once
// Frame time, scaled and unscaled. The frame loop advances it once per frame; everything
// else reads it.
namespace Tamber::Engine {

class Time {
 public:
  static float DeltaTime();          ///< this frame's scaled seconds
  static float UnscaledDeltaTime();  ///< this frame's real seconds
  static float TimeSinceStart();     ///< scaled seconds since start
  static float UnscaledTimeSinceStart();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static long long FrameCount();  ///< frames begun so far
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  /// Called by the frame loop at the start of every frame.
  static void BeginFrame(float unscaledDeltaSeconds);
  /// Back to the state of a fresh start (tests and tools).
  static void Reset();
};

}  // namespace Tamber::Engine
