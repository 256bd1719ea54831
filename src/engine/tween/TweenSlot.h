#pragma once
// One tween's state in the manager's pool: its timing, what it drives and the values it
// moves between. Slots are reused after their tween ends, so buffers (id, path) keep their
// capacity and a steady stream of tweens allocates nothing. Internal to the tween manager.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Math.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace Tamber::Engine {

struct TweenSlot {
  enum class State : std::uint8_t { Free, Waiting, Running, Ended };
  /// Where the value is written.
  enum class Channel : std::uint8_t {
    None,  // delayed calls
    Accessor,
    Position,
    LocalPosition,
    LocalScale,
    Rotation,
    LocalRotation,
    LocalRotateBy,
    RotateAround,
    Access,  // plain functions given by another layer
  };
  /// How the value travels.
  enum class Motion : std::uint8_t { Blend, Punch, Shake, Path };

  using Getter = std::function<glm::vec4()>;
  using Setter = std::function<void(const glm::vec4&)>;

  /// Reads start values, lays out the path and turns a speed into a duration.
  void Capture();
  /// Writes the value at eased progress `progress` (0 start, 1 end, exact at both).
  void Apply(float progress);
  /// The eased progress for the time elapsed in the current loop.
  float Progress() const;
  /// Where the last loop ends: 1, or 0 for a yoyo that finishes on a backward run.
  float FinalProgress() const;
  bool IsLastLoop() const { return loops >= 0 && loop >= loops - 1; }
  /// Lands the current loop on its end and moves to the next.
  void FinishLoop();
  bool IsLive() const { return state == State::Waiting || state == State::Running; }
  bool TargetGone() const { return bound && !owner; }
  /// Back to a free slot, dropping callbacks but keeping buffer capacity.
  void Clear();
  /// Whether both write the same value of the same target, so that the newer takes over:
  /// positions, rotations and scales of one transform, or one accessor of one target. Turns
  /// that add up, plain functions and delayed calls never do.
  bool WritesSameAs(const TweenSlot& other) const;
  /// Whether it writes a value another tween may also write (see WritesSameAs).
  bool WritesOwnedValue() const;

  // Timing
  State state = State::Free;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  bool paused = false, unscaled = false, speedBased = false, bound = false;
  std::uint32_t index = 0, generation = 0;
  std::uint64_t bornFrame = 0;
  std::uint64_t serial = 0;  ///< when it was made: the higher, the newer
  int loops = 1, loop = 0;
  float delay = 0.0f, duration = 0.0f;
  double elapsed = 0.0;  // double, so that N frames of 1/N seconds add up to a whole second
  std::string id;
  std::function<void()> onUpdate, onComplete;
  ObjectRef<GameObject> owner;

  // Target and values
  Channel channel = Channel::None;
  Motion motion = Motion::Blend;
  Transform* transform = nullptr;
  TweenAccess access;
  Getter get;
  Setter set;
  glm::vec4 from{0.0f}, to{0.0f};  // floats in x, vectors in xyz, colours in rgba; punch and shake amounts in `to`
  Quat fromRotation, toRotation;
  // Rotate-to: the short way's angle (radians), its sine, and which sign of the target it heads for.
  float arc = 0.0f, arcSine = 0.0f, arcSign = 1.0f;
  Quat appliedRotation;         // LocalRotateBy: the part of the turn already applied this loop
  float appliedDegrees = 0.0f;  // RotateAround: likewise
  Vec3 axis{0.0f}, pivot{0.0f};
  float degrees = 0.0f;
  bool eulerTurn = false;  // LocalRotateBy given as Euler angles (kept in `to`) rather than axis and angle
  int vibrato = 10;
  float elasticity = 1.0f;
  std::uint64_t seed = 0;
  int resolution = 10;
  std::vector<Vec3> waypoints;
  CatmullRomPath path;

 private:
  glm::vec4 Read() const;
  void Write(const glm::vec4& value);
  glm::vec4 ValueAt(float progress) const;
  void MeasureArc();
  Quat RotationAt(float progress) const;
  void TurnBy(float progress);
  void TurnAround(float progress);
  float Distance() const;
};

}  // namespace Tamber::Engine
