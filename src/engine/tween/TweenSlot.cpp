#include "engine/tween/TweenSlot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/scene/Transform.h"
#include "engine/tween/Oscillation.h"

namespace Tamber::Engine {

namespace {
glm::vec4 Widened(const Vec3& v) { return {v, 0.0f}; }
}  // namespace

void TweenSlot::Capture() {
  switch (channel) {
    case Channel::None:
      break;
    case Channel::Rotation:
    case Channel::LocalRotation:
      fromRotation = channel == Channel::Rotation ? transform->Rotation() : transform->LocalRotation();
      MeasureArc();
      break;
    case Channel::LocalRotateBy:
    case Channel::RotateAround:
      appliedRotation = Quat::Identity();
      appliedDegrees = 0.0f;
      break;
    default:
      from = Read();
  }
  if (motion == Motion::Path) path.Build(Vec3(from), waypoints, resolution);
  // A punch or shake has no distance to cover; its duration stays as given.
  if (speedBased && (motion == Motion::Blend || motion == Motion::Path))
    duration = duration > 0.0f ? Distance() / duration : 0.0f;
}

float TweenSlot::Distance() const {
  switch (channel) {
    case Channel::Rotation:
    case Channel::LocalRotation:
      return Quat::Angle(fromRotation, toRotation);
    case Channel::LocalRotateBy:
      return eulerTurn ? glm::length(Vec3(to)) : std::fabs(degrees);
    case Channel::RotateAround:
      return std::fabs(degrees);
    default:
      return motion == Motion::Path ? path.Length() : glm::length(to - from);
  }
}

void TweenSlot::Apply(float progress) {
  switch (channel) {
    case Channel::None:
      return;
    case Channel::Rotation:
      transform->SetRotation(RotationAt(progress));
      return;
    case Channel::LocalRotation:
      transform->SetLocalRotation(RotationAt(progress));
      return;
    case Channel::LocalRotateBy:
      TurnBy(progress);
      return;
    case Channel::RotateAround:
      TurnAround(progress);
      return;
    default:
      Write(ValueAt(progress));
  }
}

float TweenSlot::Progress() const {
  const double linear = duration > 0.0f ? std::clamp(elapsed / duration, 0.0, 1.0) : 1.0;
  const bool backward = loopType == LoopType::Yoyo && loop % 2 == 1;
  // A backward run replays the forward one in reverse, ease and all.
  return Evaluate(ease, static_cast<float>(backward ? 1.0 - linear : linear));
}

float TweenSlot::FinalProgress() const {
  const int last = loops < 0 ? loop : loops - 1;
  return loopType == LoopType::Yoyo && last % 2 == 1 ? 0.0f : 1.0f;
}

void TweenSlot::FinishLoop() {
  const bool backward = loopType == LoopType::Yoyo && loop % 2 == 1;
  Apply(backward ? 0.0f : 1.0f);
  ++loop;
  elapsed = duration > 0.0f ? elapsed - duration : 0.0;
  // Additive turns keep what they added and add it again; everything else restarts from
  // its captured start.
  if (loopType == LoopType::Restart) {
    appliedRotation = Quat::Identity();
    appliedDegrees = 0.0f;
  }
}

void TweenSlot::Clear() {
  // Assigning defaults field by field keeps the id and path buffers' capacity.
  const std::uint32_t keptIndex = index, keptGeneration = generation;
  std::string keptId = std::move(id);
  std::vector<Vec3> keptWaypoints = std::move(waypoints);
  CatmullRomPath keptPath = std::move(path);
  *this = TweenSlot{};
  index = keptIndex;
  generation = keptGeneration;
  id = std::move(keptId);
  id.clear();
  waypoints = std::move(keptWaypoints);
  waypoints.clear();
  path = std::move(keptPath);
}

glm::vec4 TweenSlot::Read() const {
  switch (channel) {
    case Channel::Accessor:
      return get();
    case Channel::Position:
      return Widened(transform->Position());
    case Channel::LocalPosition:
      return Widened(transform->LocalPosition());
    case Channel::LocalScale:
      return Widened(transform->LocalScale());
    case Channel::Access:
      return access.Read(access.Target);
    default:
      return glm::vec4(0.0f);
  }
}

void TweenSlot::Write(const glm::vec4& value) {
  switch (channel) {
    case Channel::Accessor:
      set(value);
      return;
    case Channel::Position:
      transform->SetPosition(Vec3(value));
      return;
    case Channel::LocalPosition:
      transform->SetLocalPosition(Vec3(value));
      return;
    case Channel::LocalScale:
      transform->SetLocalScale(Vec3(value));
      return;
    case Channel::Access:
      access.Write(access.Target, value);
      return;
    default:
      return;
  }
}

glm::vec4 TweenSlot::ValueAt(float progress) const {
  switch (motion) {
    case Motion::Blend:
      return progress == 1.0f ? to : from + (to - from) * progress;
    case Motion::Punch:
      return from + to * Oscillation::Punch(progress, vibrato, elasticity);
    case Motion::Shake:
      return from + to * Widened(Oscillation::Shake(seed, progress, vibrato));
    case Motion::Path:
      return Widened(path.At(progress * path.Length()));
  }
  return from;
}

void TweenSlot::MeasureArc() {
  // Measured once at the start, so that each frame's slerp needs two sines and no more.
  const float cosine = glm::dot(static_cast<const glm::quat&>(fromRotation), static_cast<const glm::quat&>(toRotation));
  // q and -q are the same rotation; going towards the nearer of the two is the short way.
  arcSign = cosine < 0.0f ? -1.0f : 1.0f;
  arc = std::acos(std::min(std::fabs(cosine), 1.0f));
  arcSine = std::sin(arc);
}

Quat TweenSlot::RotationAt(float progress) const {
  if (progress == 0.0f) return fromRotation;
  if (progress == 1.0f) return toRotation;
  const glm::quat& from = fromRotation;
  const glm::quat to = static_cast<const glm::quat&>(toRotation) * arcSign;
  // Nearly equal rotations: the sines vanish, and a normalised blend is as good.
  if (arcSine < 1e-4f) return glm::normalize(from * (1.0f - progress) + to * progress);
  const float a = std::sin((1.0f - progress) * arc) / arcSine, b = std::sin(progress * arc) / arcSine;
  return glm::normalize(from * a + to * b);
}

void TweenSlot::TurnBy(float progress) {
  // Only the step since the last frame is applied, on the right (local axes), so other
  // turns of the same transform compose with this one instead of being overwritten.
  const Quat turned = eulerTurn ? Quat::Euler(Vec3(to) * progress) : Quat::AngleAxis(degrees * progress, axis);
  const Quat step = glm::inverse(appliedRotation) * turned;
  transform->SetLocalRotation(glm::normalize(transform->LocalRotation() * step));
  appliedRotation = turned;
}

void TweenSlot::TurnAround(float progress) {
  const float angle = degrees * progress;
  const Quat step = Quat::AngleAxis(angle - appliedDegrees, axis);
  transform->SetPosition(pivot + step * (transform->Position() - pivot));
  transform->SetRotation(glm::normalize(step * transform->Rotation()));
  appliedDegrees = angle;
}

bool TweenSlot::WritesOwnedValue() const {
  switch (channel) {
    case Channel::Position:
    case Channel::LocalPosition:
    case Channel::LocalScale:
    case Channel::Rotation:
    case Channel::LocalRotation:
    case Channel::Access:
      return true;
    default:
      return false;
  }
}

bool TweenSlot::WritesSameAs(const TweenSlot& other) const {
  if (channel != other.channel || !WritesOwnedValue()) return false;
  if (channel == Channel::Access) return access.Target == other.access.Target && access.Write == other.access.Write;
  return transform == other.transform;
}

}  // namespace Tamber::Engine
