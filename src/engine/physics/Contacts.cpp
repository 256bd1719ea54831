#include "engine/physics/Contacts.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Tamber::Engine {

namespace {
constexpr std::size_t NoSlot = static_cast<std::size_t>(-1);

bool Takes(const TriggerVolume* volume) {
  return volume && volume->Enabled() && volume->Owner().ActiveInHierarchy();
}

/// The box that holds `box` at both ends of a move, a hair larger so that the sampled test
/// never finds a touch the box misses.
Bounds Swept(const Bounds& box, const Vec3& from) {
  const Vec3 low = glm::min(box.Center, from) - box.HalfExtents;
  const Vec3 high = glm::max(box.Center, from) + box.HalfExtents;
  return {(low + high) * 0.5f, (high - low) * 0.5f + Vec3(1e-3f)};
}

template <class List, class Item>
bool Contains(const List& list, const Item* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}
}  // namespace

Contacts& Contacts::Of(Scene& scene) { return scene.Extension<Contacts>(); }

void Contacts::Register(TriggerVolume& volume) {
  if (volume._contactSlot != NoSlot) return;
  volume._contactSlot = _volumes.size();
  _volumes.push_back({&volume, &volume.GetTransform(), 0, {}, false});
}

void Contacts::Unregister(TriggerVolume& volume) {
  if (volume._contactSlot < _volumes.size()) {
    _volumes[volume._contactSlot].volume = nullptr;
    volume._contactSlot = NoSlot;
    ++_holes;
    if (!_stepping) Compact();
  }
  for (Reporter& reporter : _reporters) {
    if (reporter.volume == &volume) reporter.volume = nullptr;
    std::erase(reporter.touching, &volume);
  }
  _hasDropped = true;
  if (!_stepping) DropUnregistered();
}

void Contacts::Compact() {
  std::size_t kept = 0;
  for (const Known& known : _volumes) {
    if (!known.volume) continue;
    known.volume->_contactSlot = kept;
    _volumes[kept++] = known;
  }
  _volumes.resize(kept);
  _holes = 0;
}

const Bounds& Contacts::BoxOf(Known& known) {
  const std::uint64_t stamp = known.transform->WorldPoseStamp();
  if (!known.boxKnown || stamp != known.stamp) {
    known.box = known.volume->WorldBounds();
    known.stamp = stamp;
    known.boxKnown = true;
  }
  return known.box;
}

void Contacts::DropUnregistered() {
  if (!_hasDropped) return;
  std::erase_if(_reporters, [](const Reporter& r) { return !r.volume; });
  _hasDropped = false;
}

void Contacts::SetReporting(TriggerVolume& volume, bool reports) {
  if (reports) {
    _reporters.push_back({&volume, Vec3(0.0f), false, {}});
    return;
  }
  for (Reporter& reporter : _reporters)
    if (reporter.volume == &volume) reporter.volume = nullptr;
  _hasDropped = true;
  if (!_stepping) DropUnregistered();
}

void Contacts::Step() {
  _stepping = true;
  for (std::size_t i = 0; i < _reporters.size(); ++i)
    if (_reporters[i].volume) StepReporter(_reporters[i]);
  _stepping = false;
  DropUnregistered();
  if (_holes > 0) Compact();
}

void Contacts::StepReporter(Reporter& reporter) {
  TriggerVolume& self = *reporter.volume;
  if (!Takes(&self)) {
    reporter.touching.clear();
    reporter.hasLast = false;
    return;
  }
  const Bounds now = self.WorldBounds();
  const bool jumped = self.TakePathReset();
  const Vec3 from = reporter.hasLast && !jumped ? reporter.lastCenter : now.Center;
  // Samples no further apart than half the volume's smallest half extent.
  const float smallest = std::fmax(0.05f, std::fmin(now.HalfExtents.x, std::fmin(now.HalfExtents.y, now.HalfExtents.z)));
  const int samples = 1 + static_cast<int>(glm::length(now.Center - from) / (0.5f * smallest));

  _touchingNow.clear();
  _entered.clear();
  const Bounds swept = Swept(now, from);
  // No listener runs during the walk, so the list stays as it is; volumes joining later wait
  // for the next frame.
  for (Known& known : _volumes) {
    TriggerVolume* other = known.volume;
    if (!other || other == &self) continue;
    // The boxes first: most volumes lie far from the path, and that is the cheaper question.
    const Bounds theirs = BoxOf(known);
    if (!swept.Overlaps(theirs) || !Takes(other)) continue;
    bool touches = false;
    for (int s = 1; s <= samples && !touches; ++s)
      touches = self.TouchesAt(now, from + (now.Center - from) * (static_cast<float>(s) / samples), *other, theirs);
    if (!touches) continue;
    _touchingNow.push_back(other);
    if (!Contains(reporter.touching, other)) _entered.push_back(other);
  }
  reporter.touching.assign(_touchingNow.begin(), _touchingNow.end());
  reporter.lastCenter = now.Center;
  reporter.hasLast = true;
  Notify(self);
}

void Contacts::Notify(TriggerVolume& self) {
  // In the order the path reached them: what lies farthest behind the volume now came first.
  const Vec3 from = self.WorldBounds().Center;
  std::sort(_entered.begin(), _entered.end(), [&](TriggerVolume* a, TriggerVolume* b) {
    return glm::length(a->WorldBounds().Center - from) > glm::length(b->WorldBounds().Center - from);
  });
  for (TriggerVolume* other : _entered) {
    if (!Takes(other)) continue;  // switched off by an earlier listener this frame
    for (const auto& component : self.Owner().Components())
      if (auto* listener = dynamic_cast<ITriggerListener*>(component.get())) listener->OnTriggerEnter(*other);
  }
}

}  // namespace Tamber::Engine
