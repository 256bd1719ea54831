/*
 * Hands out pooled slots for new tweens and carries them from waiting through running to ended.
 * The factory functions fill in a slot's channel, motion and end value and return a handle; the
 * target is not touched until the slot is advanced or completed. Advance waits out the delay,
 * settles which tween owns the value, captures the start and applies progress, while Complete
 * lands the end value and runs the callbacks. End only marks a slot and queues it; Recycle clears
 * queued slots later, once _busy shows that no walk or callback is in progress.
 */
#include "engine/tween/Tweens.h"

#include <array>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSlot.h"

namespace Tamber::Engine {

namespace {
constexpr std::uint32_t ChunkSize = 64;
using Channel = TweenSlot::Channel;
using Motion = TweenSlot::Motion;
using State = TweenSlot::State;

glm::vec4 Widen(float x) { return {x, 0.0f, 0.0f, 0.0f}; }
glm::vec4 Widen(const Vec3& v) { return {v, 0.0f}; }
glm::vec4 Widen(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// For a punch or a shake, `end` holds the swing amounts rather than a destination, as both kinds
// of value share the slot's `to`.
TweenSlot& Aim(TweenSlot& slot, Channel channel, const glm::vec4& end, Motion motion = Motion::Blend) {
  slot.channel = channel;
  slot.motion = motion;
  slot.to = end;
  return slot;
}

TweenSlot& AimAt(TweenSlot& slot, Channel channel, const Quat& end) {
  slot.channel = channel;
  slot.toRotation = end;
  return slot;
}

TweenSlot& Wobble(TweenSlot& slot, Channel channel, Motion motion, const Vec3& amount, int vibrato) {
  Aim(slot, channel, Widen(amount), motion);
  slot.vibrato = vibrato;
  return slot;
}

// A typed getter and setter behind the slot's one four-float accessor.
void Wire(TweenSlot& slot, std::function<Vec3()> get, std::function<void(const Vec3&)> set) {
  slot.get = [get = std::move(get)] { return Widen(get()); };
  slot.set = [set = std::move(set)](const glm::vec4& v) { set(Vec3(v)); };
}

// One int draw gives at most 31 bits, so two draws fill the upper and lower halves of the seed.
std::uint64_t ShakeSeed() {
  const int top = std::numeric_limits<int>::max();
  return (static_cast<std::uint64_t>(Random::Range(0, top)) << 32) ^ static_cast<std::uint64_t>(Random::Range(0, top));
}
}  // namespace

struct Tweens::Chunk {
  std::array<TweenSlot, ChunkSize> slots;
};

// Defaulted here rather than in the header, because destroying the unique_ptrs needs the complete
// Chunk, and Chunk needs the complete TweenSlot.
Tweens::Tweens() = default;
Tweens::~Tweens() = default;

Tween Tweens::MoveTo(Transform& target, const Vec3& end, float duration) {
  return HandleOf(Aim(NewSlot(target, duration), Channel::Position, Widen(end)));
}

Tween Tweens::LocalMoveTo(Transform& target, const Vec3& end, float duration) {
  return HandleOf(Aim(NewSlot(target, duration), Channel::LocalPosition, Widen(end)));
}

Tween Tweens::ScaleTo(Transform& target, const Vec3& end, float duration) {
  return HandleOf(Aim(NewSlot(target, duration), Channel::LocalScale, Widen(end)));
}

Tween Tweens::RotateTo(Transform& target, const Quat& end, float duration) {
  return HandleOf(AimAt(NewSlot(target, duration), Channel::Rotation, end));
}

Tween Tweens::LocalRotateTo(Transform& target, const Quat& end, float duration) {
  return HandleOf(AimAt(NewSlot(target, duration), Channel::LocalRotation, end));
}

Tween Tweens::To(const TweenAccess& access, const glm::vec4& end, float duration) {
  TweenSlot& slot = NewSlot(duration);
  slot.access = access;
  return HandleOf(Aim(slot, Channel::Access, end));
}

Tween Tweens::To(float& value, float end, float duration) {
  TweenSlot& slot = NewSlot(duration);
  // Only the address is kept and the slot starts unbound, so the float must outlive the tween or
  // the tween must be killed first.
  slot.get = [at = &value] { return Widen(*at); };
  slot.set = [at = &value](const glm::vec4& v) { *at = v.x; };
  return HandleOf(Aim(slot, Channel::Accessor, Widen(end)));
}

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  TweenSlot& slot = NewSlot(duration);
  slot.get = [get = std::move(get)] { return Widen(get()); };
  slot.set = [set = std::move(set)](const glm::vec4& v) { set(v.x); };
  return HandleOf(Aim(slot, Channel::Accessor, Widen(end)));
}

Tween Tweens::To(std::function<Vec3()> get, std::function<void(const Vec3&)> set, const Vec3& end, float duration) {
  TweenSlot& slot = NewSlot(duration);
  Wire(slot, std::move(get), std::move(set));
  return HandleOf(Aim(slot, Channel::Accessor, Widen(end)));
}

Tween Tweens::To(std::function<Color()> get, std::function<void(const Color&)> set, const Color& end, float duration) {
  TweenSlot& slot = NewSlot(duration);
  slot.get = [get = std::move(get)] { return Widen(get()); };
  slot.set = [set = std::move(set)](const glm::vec4& v) { set(Color{v.r, v.g, v.b, v.a}); };
  return HandleOf(Aim(slot, Channel::Accessor, Widen(end)));
}

Tween Tweens::LocalRotateBy(Transform& target, const Vec3& eulerDegrees, float duration) {
  TweenSlot& slot = Aim(NewSlot(target, duration), Channel::LocalRotateBy, Widen(eulerDegrees));
  slot.eulerTurn = true;
  return HandleOf(slot);
}

Tween Tweens::LocalRotateBy(Transform& target, const Vec3& localAxis, float degrees, float duration) {
  TweenSlot& slot = NewSlot(target, duration);
  slot.channel = Channel::LocalRotateBy;
  slot.axis = localAxis;
  slot.degrees = degrees;
  return HandleOf(slot);
}

Tween Tweens::RotateAround(Transform& target, const Vec3& pivot, const Vec3& axis, float degrees, float duration) {
  TweenSlot& slot = NewSlot(target, duration);
  slot.channel = Channel::RotateAround;
  slot.pivot = pivot;
  slot.axis = axis;
  slot.degrees = degrees;
  return HandleOf(slot);
}

Tween Tweens::PathTo(Transform& target, const std::vector<Vec3>& points, float duration, int resolution) {
  // Calling back() on an empty vector is undefined, so an empty path gets a zero end value
  // instead.
  const Vec3 end = points.empty() ? Vec3(0.0f) : points.back();
  TweenSlot& slot = Aim(NewSlot(target, duration), Channel::Position, Widen(end), Motion::Path);
  // Copies into the slot's existing buffer, which allocates only when the path is longer than its
  // capacity.
  slot.waypoints.assign(points.begin(), points.end());
  slot.resolution = resolution;
  return HandleOf(slot);
}

Tween Tweens::PunchPosition(Transform& target, const Vec3& punch, float duration, int vibrato, float elasticity) {
  TweenSlot& slot = Wobble(NewSlot(target, duration), Channel::LocalPosition, Motion::Punch, punch, vibrato);
  slot.elasticity = elasticity;
  return HandleOf(slot);
}

Tween Tweens::PunchScale(Transform& target, const Vec3& punch, float duration, int vibrato, float elasticity) {
  TweenSlot& slot = Wobble(NewSlot(target, duration), Channel::LocalScale, Motion::Punch, punch, vibrato);
  slot.elasticity = elasticity;
  return HandleOf(slot);
}

Tween Tweens::Punch(std::function<Vec3()> get, std::function<void(const Vec3&)> set, const Vec3& punch, float duration,
                    int vibrato, float elasticity) {
  TweenSlot& slot = Wobble(NewSlot(duration), Channel::Accessor, Motion::Punch, punch, vibrato);
  Wire(slot, std::move(get), std::move(set));
  slot.elasticity = elasticity;
  return HandleOf(slot);
}

Tween Tweens::ShakePosition(Transform& target, float duration, const Vec3& strength, int vibrato) {
  TweenSlot& slot = Wobble(NewSlot(target, duration), Channel::LocalPosition, Motion::Shake, strength, vibrato);
  slot.seed = ShakeSeed();
  return HandleOf(slot);
}

Tween Tweens::ShakeScale(Transform& target, float duration, const Vec3& strength, int vibrato) {
  TweenSlot& slot = Wobble(NewSlot(target, duration), Channel::LocalScale, Motion::Shake, strength, vibrato);
  slot.seed = ShakeSeed();
  return HandleOf(slot);
}

Tween Tweens::Shake(std::function<Vec3()> get, std::function<void(const Vec3&)> set, float duration,
                    const Vec3& strength, int vibrato) {
  TweenSlot& slot = Wobble(NewSlot(duration), Channel::Accessor, Motion::Shake, strength, vibrato);
  Wire(slot, std::move(get), std::move(set));
  slot.seed = ShakeSeed();
  return HandleOf(slot);
}

// The wait is the tween's duration, not its delay, so it runs out in Advance and Complete then
// makes the call. Even with zero seconds the callback waits for an Update and does not run inside
// this function.
Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool unscaled) {
  TweenSlot& slot = NewSlot(seconds);
  slot.onComplete = std::move(callback);
  slot.unscaled = unscaled;
  return HandleOf(slot);
}

// Walks the slots by index up to the count at the start. Callbacks may add slots or chunks
// meanwhile, and _busy stays raised so that no slot ended during the walk is cleared or reused
// before it is over.
void Tweens::Update() {
  if (_busy == 0) Recycle();
  ++_frame;
  ++_busy;
  const float scaled = Time::DeltaTime(), real = Time::UnscaledDeltaTime();
  // Slots handed out during the walk carry this frame's number and wait for the next one.
  for (std::uint32_t i = 0, used = _used; i < used; ++i) {
    TweenSlot& slot = SlotAt(i);
    // The frame check is needed as well as the fixed count: a callback can start a tween in a free
    // slot further along this same walk. Tweens made between updates carry the previous number and
    // so pass.
    if (!slot.IsLive() || slot.paused || slot.bornFrame == _frame) continue;
    // Must come before Advance, which would otherwise write through the raw transform pointer of a
    // destroyed object.
    if (slot.TargetGone()) {
      End(slot);
      continue;
    }
    Advance(slot, slot.unscaled ? real : scaled);
  }
  --_busy;
  if (_busy == 0) Recycle();
}

void Tweens::Kill(std::string_view id) {
  if (id.empty()) return;  // tweens without an id are no family
  for (std::uint32_t i = 0; i < _used; ++i) {
    TweenSlot& slot = SlotAt(i);
    if (slot.IsLive() && slot.id == id) End(slot);
  }
}

void Tweens::Kill(Tween tween, bool complete) {
  TweenSlot* slot = Find(tween);
  if (!slot) return;
  if (!complete || slot->TargetGone()) {
    End(*slot);
    return;
  }
  // A tween still in its delay has not read its start values or laid out its path, so it must
  // capture before Complete can apply an end.
  if (slot->state == State::Waiting) {
    slot->Capture();
    slot->state = State::Running;
  }
  Complete(*slot);
}

void Tweens::KillAll() {
  for (std::uint32_t i = 0; i < _used; ++i)
    if (SlotAt(i).IsLive()) End(SlotAt(i));
}

// A handle is good only while its generation matches. End raises the generation, so handles to an
// ended tween find nothing, even after the slot has been given to another.
TweenSlot* Tweens::Find(const Tween& tween) const {
  if (tween._manager != this || tween._index >= _used) return nullptr;
  TweenSlot& slot = SlotAt(tween._index);
  return slot.generation == tween._generation && slot.IsLive() ? &slot : nullptr;
}

// With chunks of 64, index 130 is slot 2 of chunk 2. Growing _chunks moves only the pointers, so
// slot references stay valid.
TweenSlot& Tweens::SlotAt(std::uint32_t index) const { return _chunks[index / ChunkSize]->slots[index % ChunkSize]; }

TweenSlot& Tweens::NewSlot(float duration) {
  // Recycling first lets just-ended slots be reused before the pool grows. It must precede the
  // choice of index, since clearing may itself start tweens that take free slots.
  if (_busy == 0) Recycle();
  std::uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    if (_used == _chunks.size() * ChunkSize) _chunks.push_back(std::make_unique<Chunk>());
    index = _used++;
    // Written only on first use, so Clear has to leave the index alone, and the generation too, or
    // old handles could match again.
    SlotAt(index).index = index;
  }
  TweenSlot& slot = SlotAt(index);
  slot.state = State::Waiting;
  slot.duration = duration;
  slot.bornFrame = _frame;
  slot.serial = ++_serial;
  ++_activeCount;
  return slot;
}

TweenSlot& Tweens::NewSlot(Transform& target, float duration) {
  TweenSlot& slot = NewSlot(duration);
  slot.transform = &target;
  slot.owner = ObjectRef<GameObject>(target.Owner());
  slot.bound = true;
  return slot;
}

Tween Tweens::HandleOf(const TweenSlot& slot) { return {*this, slot.index, slot.generation}; }

// The delay step may shorten `seconds`, and returns false both when the tween is still waiting and
// when it ended itself in favour of a newer one. The loop below is there because one long frame
// can cover several short loops.
void Tweens::Advance(TweenSlot& slot, float seconds) {
  if (slot.state == State::Waiting && !WaitOutDelay(slot, seconds)) return;
  slot.elapsed += seconds;
  while (slot.elapsed >= slot.duration) {
    if (slot.IsLastLoop()) {
      Complete(slot);
      return;
    }
    slot.FinishLoop();
    if (slot.duration <= 0.0f) break;  // zero-length loops: one per frame, never a spin
  }
  slot.Apply(slot.Progress());
  if (slot.onUpdate) Call(slot.onUpdate);
}

bool Tweens::WaitOutDelay(TweenSlot& slot, float& seconds) {
  // With 0.010 s of delay left and a frame of 0.016 s, the delay becomes -0.006 and 0.006 s goes
  // to the tween. With no delay the whole frame counts.
  slot.delay -= seconds;
  if (slot.delay > 0.0f) return false;
  // The rest of the frame counts toward the tween, so a delay does not cost a frame.
  seconds = -slot.delay;
  slot.delay = 0.0f;
  // Older tweens end before Capture, so the new one starts from the value they left.
  if (!TakeOver(slot)) return false;
  slot.Capture();
  slot.state = State::Running;
  return true;
}

bool Tweens::TakeOver(TweenSlot& starting) {
  if (!starting.WritesOwnedValue()) return true;  // delayed calls, turns that add up: no walk
  for (std::uint32_t i = 0; i < _used; ++i) {
    TweenSlot& running = SlotAt(i);
    // Waiting tweens are passed over, since they hold no claim yet and make this same check when
    // their own delay ends.
    if (&running == &starting || running.state != State::Running || !starting.WritesSameAs(running)) continue;
    // Age goes by creation, not by start: a tween made first but delayed longer gives way to a
    // newer one already running.
    if (running.serial > starting.serial) {
      End(starting);  // a newer one already drives the value
      return false;
    }
    End(running);
  }
  return true;
}

void Tweens::Complete(TweenSlot& slot) {
  // Completing early still plays out the remaining loops' effect (additive turns add up).
  while (slot.loops >= 0 && slot.loop < slot.loops - 1) slot.FinishLoop();
  slot.Apply(slot.FinalProgress());
  // Ended before the callbacks, so that they see it dead and cannot kill it twice.
  End(slot);
  if (slot.onUpdate) Call(slot.onUpdate);
  if (slot.onComplete) Call(slot.onComplete);
}

// Call only on a live slot: a second call would lower _activeCount twice and queue the index
// twice, giving one slot to two tweens. Callbacks and their captures stay in the slot until
// Recycle.
void Tweens::End(TweenSlot& slot) {
  slot.state = State::Ended;
  ++slot.generation;
  --_activeCount;
  _ended.push_back(slot.index);
}

void Tweens::Call(const std::function<void()>& callback) {
  // The slot holding the callback must not be cleared or reused while it runs.
  ++_busy;
  callback();
  --_busy;
}

// Run only when _busy is zero. Raising it here keeps a tween started by a destructor from entering
// Recycle again.
void Tweens::Recycle() {
  ++_busy;  // clearing drops captures, whose destructors may start or kill tweens
  // Indexed, with the size read afresh each time, because a destructor that kills a tween appends
  // to _ended during the loop.
  for (std::size_t i = 0; i < _ended.size(); ++i) {
    const std::uint32_t index = _ended[i];
    SlotAt(index).Clear();
    // Freed only after Clear has returned, so a tween started by a destructor cannot take the slot
    // being cleared.
    _free.push_back(index);
  }
  _ended.clear();
  --_busy;
}

}  // namespace Tamber::Engine
