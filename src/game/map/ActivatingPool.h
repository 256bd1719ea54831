#pragma once
// A pool whose members are hidden while they wait and shown while they are in a level.
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectPool.h"

namespace Tamber::Zemrold {

template <class T>
class ActivatingPool : public Engine::ObjectPool<T> {
 public:
  using Engine::ObjectPool<T>::ObjectPool;

 protected:
  void OnCreated(T& member) override { member.Owner().SetActive(false); }
  void OnSpawned(T& member) override { member.Owner().SetActive(true); }
  void OnDespawned(T& member) override { member.Owner().SetActive(false); }
};

}  // namespace Tamber::Zemrold
