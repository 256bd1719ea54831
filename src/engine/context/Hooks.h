#pragma once
// The three hooks a context calls on its services, each in binding order: once after
// composition, once per frame, once at teardown. A service takes part by deriving from them.
namespace Tamber::Engine {

class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

class ITickable {
 public:
  virtual ~ITickable() = default;
  virtual void Tick() = 0;
};

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

}  // namespace Tamber::Engine
