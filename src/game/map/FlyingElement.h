#pragma once
// An item the donut collects by touch: a diamond or a key. Collecting switches its trigger
// off at once (an item is taken once), then it spins and flies along a curve to its place
// on the screen and hides. `T` is the concrete item class.
#include "engine/core/Math.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectPool.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/map/GameElement.h"
#include "game/map/IIgnorable.h"

namespace Tamber::Zemrold {

template <class T>
class FlyingElement : public GameElement, public IIgnorable {
 public:
  class Pool : public Engine::ObjectPool<T> {
   public:
    using Engine::ObjectPool<T>::ObjectPool;

   protected:
    void OnCreated(T& item) override { item.Owner().SetActive(false); }
    /// A reused item comes back upright, full size, collectable and without a leftover flight.
    void OnSpawned(T& item) override {
      item._flyTweener.Kill();
      item._rotateTweener.Kill();
      Engine::Transform& transform = item.GetTransform();
      transform.SetLocalScale(Engine::Vec3(1.0f));
      transform.SetRotation(Engine::Quat::Identity());
      if (item._collider) item._collider->SetEnabled(true);
      item.Owner().SetActive(true);
    }
    void OnDespawned(T& item) override { item.Owner().SetActive(false); }
  };

  explicit FlyingElement(Engine::Tweens& tweens) : _tweens(tweens) {}

  virtual Engine::Vec3 TargetPosition() const = 0;
  virtual float FlySpeed() const { return 12.0f; }
  /// How it turns while it flies: a diamond stands up to face the camera.
  virtual Engine::Quat FlightRotation() const { return Engine::Quat::Euler(90, 0, 0); }

  void Collect() override { DoCollect(); }
  void DoCollect() {
    if (_collider) _collider->SetEnabled(false);
    Engine::Transform& transform = GetTransform();
    _rotateTweener = _tweens.RotateTo(transform, FlightRotation(), 1.0f);
    const Engine::Vec3 start = transform.Position();
    const Engine::Vec3 target = TargetPosition();
    const Engine::Vec3 mid = (start + target) * 0.5f - Engine::Vec3(2, 0, 0);
    _flyTweener = _tweens.PathTo(transform, {mid, target}, FlySpeed(), 10)
                      .SetSpeedBased()
                      .SetEase(Engine::Ease::Linear)
                      .OnComplete([this] { OnCollectCompleted(); });
  }

  bool IsCollectable() const { return _collider && _collider->Enabled(); }

 protected:
  void Awake() override { _collider = Owner().template GetComponent<Engine::TriggerVolume>(); }
  virtual void OnCollectCompleted() { Owner().SetActive(false); }

 private:
  Engine::Tweens& _tweens;
  Engine::TriggerVolume* _collider = nullptr;
  Engine::Tween _rotateTweener;
  Engine::Tween _flyTweener;
};

}  // namespace Tamber::Zemrold
