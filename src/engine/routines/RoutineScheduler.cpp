/*
 * Runs coroutines in steps, each lasting until the routine's next wait or its end. A step may
 * start or stop routines, itself included, so stopping only marks an entry, and Compact destroys
 * the marked coroutines later. Start and Stop put that off while a step or a pass is under way. Id
 * 0 stands for no routine.
 */
#include "engine/routines/RoutineScheduler.h"

#include "engine/core/Time.h"

namespace Tamber::Engine {

RoutineScheduler::~RoutineScheduler() {
  for (Entry& entry : _entries) entry.handle.destroy();
}

RoutineId RoutineScheduler::Start(Component& host, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  const RoutineId id = _nextId++;
  _entries.push_back({id, &host, handle});
  // The first step runs at once, so a routine that never waits is over before Start returns, and
  // the caller gets 0.
  RunStep(_entries.size() - 1);
  if (_resuming == 0 && _running == 0) Compact();
  return IsRunning(id) ? id : 0;
}

void RoutineScheduler::Stop(RoutineId id) {
  for (Entry& entry : _entries)
    if (entry.id == id) entry.stopped = true;
  if (_resuming == 0 && _running == 0) Compact();
}

void RoutineScheduler::StopAll(const Component& host) {
  for (Entry& entry : _entries)
    if (entry.host == &host) entry.stopped = true;
  if (_resuming == 0 && _running == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  for (const Entry& entry : _entries)
    if (entry.id == id) return !entry.stopped;
  return false;
}

std::size_t RoutineScheduler::Count() const {
  std::size_t count = 0;
  for (const Entry& entry : _entries) count += entry.stopped ? 0 : 1;
  return count;
}

bool RoutineScheduler::Ready(Routine::promise_type& promise) {
  using Wait = Routine::promise_type::Wait;
  // Keeps a wait begun in this frame from being checked, or charged this frame's time, before the
  // next.
  if (Time::FrameCount() <= promise.suspendedInFrame) return false;
  switch (promise.wait) {
    case Wait::Frame:
      return true;
    case Wait::Seconds:
      // A wait of 0.1 s at 0.04 s per frame leaves 0.06, 0.02, then -0.02, so it ends on the third
      // check.
      promise.remaining -= promise.unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
      return promise.remaining <= 0.0f;
    case Wait::Condition:
      // An empty condition counts as met, since calling an empty std::function would throw.
      return !promise.condition || promise.condition();
  }
  return true;
}

void RoutineScheduler::RunStep(std::size_t index) {
  // The vector may grow while the routine runs (it may start others): copy what we need.
  const RoutineId id = _entries[index].id;
  Routine::Handle handle = _entries[index].handle;  // resumable: not const
  // Steps nest when a routine starts another; restoring the outer id keeps _running set until the
  // outermost step ends.
  const RoutineId outer = _running;
  _running = id;
  handle.resume();
  _running = outer;
  if (handle.done()) Stop(id);
}

void RoutineScheduler::ResumeAll() {
  ++_resuming;
  // Routines started during this pass land beyond the count and are not visited until the next
  // one.
  const std::size_t count = _entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (_entries[i].stopped || !Ready(_entries[i].handle.promise())) continue;
    RunStep(i);
  }
  --_resuming;
  Compact();
}

void RoutineScheduler::Compact() {
  std::erase_if(_entries, [](Entry& entry) {
    if (!entry.stopped) return false;
    entry.handle.destroy();
    return true;
  });
}

}  // namespace Tamber::Engine
