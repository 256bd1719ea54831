#pragma once
// The hooks a context calls on its services, each in binding order: once after
// composition, once per frame, when the app is about to go to the background, once at
// teardown. A service takes part by deriving from them.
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

/// The app is about to leave the screen (a phone's home button): the system may end it
/// without another frame, so finish what must not be lost.
class ISuspendable {
 public:
  virtual ~ISuspendable() = default;
  virtual void Suspend() = 0;
};

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

}  // namespace Tamber::Engine
