#pragma once
// A handle to one tween in a `Tweens` manager: a small value to keep, copy and throw away.
// Setup calls chain (`tweens.MoveTo(t, end, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f)`).
// Once the tween ends its slot is reused, and every old handle to it reads as dead and
// ignores calls.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/tween/Ease.h"

namespace Tamber::Engine {

class GameObject;
class Tweens;
struct TweenSlot;

enum class LoopType : std::uint8_t {
  Restart,  ///< every loop runs start → end again (additive tweens keep adding)
  Yoyo,     ///< loops alternate start → end, end → start
};

class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  /// Seconds to wait before starting; start values are read when the wait is over.
  Tween& SetDelay(float seconds);
  /// `count` runs in all; -1 (any negative) loops until killed.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  /// Names a family of tweens for `Tweens::Kill(id)`.
  Tween& SetId(std::string_view id);
  /// Runs on real time, untouched by the time scale (pause menus, UI).
  Tween& SetUnscaled(bool unscaled = true);
  /// The duration given at creation is a speed in units (or degrees) per second instead;
  /// the duration becomes distance / speed when the tween starts.
  Tween& SetSpeedBased(bool speedBased = true);
  /// Ends the tween quietly when this object is destroyed; for getter/setter tweens whose
  /// functions reach into an object (transform tweens are bound to their target).
  Tween& BindTo(GameObject& object);
  /// Called after every change of the value, the final one included (then just before
  /// OnComplete, with the tween already ended).
  Tween& OnUpdate(std::function<void()> callback);
  /// Called once after the last loop, with the end value already applied.
  Tween& OnComplete(std::function<void()> callback);

  Tween& Pause();
  Tween& Play();

  /// Not yet ended: waiting out its delay, running or paused.
  bool IsActive() const;
  /// Past its delay and not paused.
  bool IsPlaying() const;
  /// Seconds per loop; for a speed-based tween, known once it has started.
  float Duration() const;

  /// Stops the tween. With `complete`, the end value is applied and OnComplete runs.
  void Kill(bool complete = false);

  friend bool operator==(const Tween&, const Tween&) = default;

 private:
  friend class Tweens;
  Tween(Tweens& manager, std::uint32_t index, std::uint32_t generation)
      : _manager(&manager), _index(index), _generation(generation) {}
  TweenSlot* Slot() const;

  Tweens* _manager = nullptr;
  std::uint32_t _index = 0;
  std::uint32_t _generation = 0;
};

}  // namespace Tamber::Engine
