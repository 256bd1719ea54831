#pragma once
// A timed routine: a coroutine that a component starts and that waits between its steps,
//   Routine Wave() { for (...) { Hop(); co_await WaitSeconds{0.1f}; } }
// It runs on the main thread, resumed once per frame by the scene, and dies with its host.
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Time.h"
#include "engine/routines/Coroutine.h"

namespace Tamber::Engine {

/// Waits at least one frame, until this many seconds of scaled (or real) time have passed.
struct WaitSeconds {
  float Seconds = 0.0f;
  bool Unscaled = false;
};
/// Waits until the next frame.
struct NextFrame {};
/// Waits, checking once per frame, until the condition holds (a finished download, say).
struct WaitUntil {
  std::function<bool()> Condition;
};

class Routine {
 public:
  struct promise_type {
    enum class Wait { Frame, Seconds, Condition };
    Wait wait = Wait::Frame;
    long long suspendedInFrame = 0;  ///< a wait begun in a frame is first checked in the next
    float remaining = 0.0f;
    bool unscaled = false;
    std::function<bool()> condition;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(WaitSeconds w) {
      suspendedInFrame = Time::FrameCount();
      wait = Wait::Seconds;
      remaining = w.Seconds;
      unscaled = w.Unscaled;
      return {};
    }
    std::suspend_always await_transform(NextFrame) {
      suspendedInFrame = Time::FrameCount();
      wait = Wait::Frame;
      return {};
    }
    std::suspend_always await_transform(WaitUntil w) {
      suspendedInFrame = Time::FrameCount();
      wait = Wait::Condition;
      condition = std::move(w.Condition);
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  /// Hands the coroutine over to the scheduler, which then owns it.
  Handle Release() { return std::exchange(_handle, {}); }

 private:
  explicit Routine(Handle handle) : _handle(handle) {}
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

}  // namespace Tamber::Engine
