/*
 * Forwards handle calls to the slot that the manager finds for this handle, looking it up anew on
 * each call instead of keeping a pointer. When there is no slot, setters do nothing but still
 * return the handle, so a chain of calls works on a dead tween.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenSlot.h"
#include "engine/tween/Tweens.h"

namespace Tamber::Engine {

TweenSlot* Tween::Slot() const { return _manager ? _manager->Find(*this) : nullptr; }

Tween& Tween::SetEase(Ease ease) {
  if (TweenSlot* slot = Slot()) slot->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  TweenSlot* slot = Slot();
  // Ignored once the tween has left Waiting; a negative delay becomes 0.
  if (slot && slot->state == TweenSlot::State::Waiting) slot->delay = std::max(seconds, 0.0f);
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (TweenSlot* slot = Slot()) {
    // Keeps loops at -1 or at least 1: a count of -5 becomes -1, and 0 becomes 1.
    slot->loops = count < 0 ? -1 : std::max(count, 1);
    slot->loopType = type;
  }
  return *this;
}

Tween& Tween::SetId(std::string_view id) {
  if (TweenSlot* slot = Slot()) slot->id.assign(id);
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (TweenSlot* slot = Slot()) slot->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  // The speed becomes a duration when the tween starts; after that it is too late.
  TweenSlot* slot = Slot();
  if (slot && slot->state == TweenSlot::State::Waiting) slot->speedBased = speedBased;
  return *this;
}

Tween& Tween::BindTo(GameObject& object) {
  if (TweenSlot* slot = Slot()) {
    slot->owner = ObjectRef<GameObject>(object);
    slot->bound = true;
  }
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (TweenSlot* slot = Slot()) slot->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenSlot* slot = Slot()) slot->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::Pause() {
  // The flag is separate from the state, so Play picks up a waiting or running tween where it
  // stood.
  if (TweenSlot* slot = Slot()) slot->paused = true;
  return *this;
}

Tween& Tween::Play() {
  if (TweenSlot* slot = Slot()) slot->paused = false;
  return *this;
}

bool Tween::IsActive() const { return Slot() != nullptr; }

bool Tween::IsPlaying() const {
  const TweenSlot* slot = Slot();
  // A tween still Waiting but with no delay left already counts as playing.
  return slot && !slot->paused && (slot->state == TweenSlot::State::Running || slot->delay <= 0.0f);
}

float Tween::Duration() const {
  const TweenSlot* slot = Slot();
  // Until a speed-based tween starts, this field holds its speed: 5 units per second over 10 units
  // reads 5 before Capture and 2 after.
  return slot ? slot->duration : 0.0f;
}

void Tween::Kill(bool complete) {
  if (_manager) _manager->Kill(*this, complete);
}

}  // namespace Tamber::Engine
