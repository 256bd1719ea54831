#pragma once
// The game's tween manager: starts tweens, advances every running one once per frame
// (frame step 6, after routines) on scaled or real time, and ends them. Tweens live in
// pooled slots that are reused, so running tweens cost no allocation per frame.
//
// A tween of a transform (or of anything bound to an object) ends quietly (no callbacks)
// once its object is destroyed. A tween of an inactive object keeps running and writing, so that a panel shown
// again mid-animation is where the animation has got to. Tweens hold their objects by
// handle; kill them (KillAll) before the scene that owns those objects goes away.
//
// A newer tween of the same value (one transform's position, rotation or scale, or one
// accessor of one target) takes over when it starts: the older one ends without callbacks.
//
// Callbacks may start and kill tweens, their own included. Tweens started during Update
// first advance on the next Update; killed ones are never applied again.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace Tamber::Engine {

class Transform;

/// A value of up to four floats reached through two plain functions: other layers (the
/// canvas's alphas, positions and colours) tween their own values this way without the
/// manager knowing their types, and without an allocation per tween.
struct TweenAccess {
  void* Target = nullptr;
  glm::vec4 (*Read)(const void* target) = nullptr;
  void (*Write)(void* target, const glm::vec4& value) = nullptr;
};

class Tweens {
 public:
  Tweens();
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // From the current value to `end`. Every tween starts when its delay is over (by default
  // on the next Update) and reads its start value then.
  Tween MoveTo(Transform& target, const Vec3& end, float duration);
  Tween LocalMoveTo(Transform& target, const Vec3& end, float duration);
  Tween ScaleTo(Transform& target, const Vec3& end, float duration);  ///< local scale
  /// World rotation, the short way round.
  Tween RotateTo(Transform& target, const Quat& end, float duration);
  Tween LocalRotateTo(Transform& target, const Quat& end, float duration);
  /// Through `access`; bind it to the target's object (`BindTo`) when that may be destroyed.
  Tween To(const TweenAccess& access, const glm::vec4& end, float duration);
  Tween To(float& value, float end, float duration);
  Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
  Tween To(std::function<Vec3()> get, std::function<void(const Vec3&)> set, const Vec3& end, float duration);
  Tween To(std::function<Color()> get, std::function<void(const Color&)> set, const Color& end, float duration);

  // Additive turns: each frame adds the step since the last one to wherever the transform
  // is, so several turns of one transform (and other changes to it) add up.
  /// About the transform's local axes, by Euler degrees (z, then x, then y).
  Tween LocalRotateBy(Transform& target, const Vec3& eulerDegrees, float duration);
  Tween LocalRotateBy(Transform& target, const Vec3& localAxis, float degrees, float duration);
  /// Swings position and rotation about a world-space pivot and axis (tipping over an edge).
  Tween RotateAround(Transform& target, const Vec3& pivot, const Vec3& axis, float degrees, float duration);

  /// World position along a Catmull-Rom curve from where the target is through `points`,
  /// at constant speed. `resolution`: samples per segment for measuring the curve.
  Tween PathTo(Transform& target, const std::vector<Vec3>& points, float duration, int resolution = 10);

  // Punches swing away from the start value by up to `punch`, `vibrato` times, dying out;
  // `elasticity` (0…1) is how far they swing back past it. Shakes jitter by up to
  // `strength` per axis, jumping `vibrato` times. Both end exactly at the start value.
  /// Local position.
  Tween PunchPosition(Transform& target, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
  Tween PunchScale(Transform& target, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
  Tween Punch(std::function<Vec3()> get, std::function<void(const Vec3&)> set, const Vec3& punch, float duration,
              int vibrato = 10, float elasticity = 1.0f);
  /// Local position.
  Tween ShakePosition(Transform& target, float duration, const Vec3& strength, int vibrato = 10);
  Tween ShakeScale(Transform& target, float duration, const Vec3& strength, int vibrato = 10);
  Tween Shake(std::function<Vec3()> get, std::function<void(const Vec3&)> set, float duration, const Vec3& strength,
              int vibrato = 10);

  /// Calls `callback` once `seconds` have passed: a tween with no target.
  Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaled = false);

  /// Advances every tween by this frame's time.
  void Update();

  /// Kills every tween of the family, without completing: values stay where they are.
  void Kill(std::string_view id);
  void Kill(Tween tween, bool complete = false);
  /// Kills everything, without completing.
  void KillAll();
  std::size_t ActiveCount() const { return _activeCount; }

 private:
  friend class Tween;
  struct Chunk;

  TweenSlot* Find(const Tween& tween) const;
  TweenSlot& SlotAt(std::uint32_t index) const;
  TweenSlot& NewSlot(float duration);
  TweenSlot& NewSlot(Transform& target, float duration);
  Tween HandleOf(const TweenSlot& slot);
  void Advance(TweenSlot& slot, float seconds);
  bool WaitOutDelay(TweenSlot& slot, float& seconds);
  /// A tween starting to run ends every older one that writes the same value; false when a
  /// newer one already does (it then ends itself).
  bool TakeOver(TweenSlot& starting);
  void Complete(TweenSlot& slot);
  void End(TweenSlot& slot);
  void Call(const std::function<void()>& callback);
  void Recycle();

  std::vector<std::unique_ptr<Chunk>> _chunks;  // chunks, so slots never move while a callback runs
  std::uint32_t _used = 0;                      // slots handed out at least once
  std::vector<std::uint32_t> _free;
  std::vector<std::uint32_t> _ended;  // reused only when no callback can still be running
  std::size_t _activeCount = 0;
  std::uint64_t _frame = 0;
  std::uint64_t _serial = 0;
  int _busy = 0;
};

}  // namespace Tamber::Engine
