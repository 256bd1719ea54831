#pragma once
// Keeps every running routine with its host component and resumes them once per frame,
// in the order they were started. Stopping is safe at any time, also from inside a routine.
#include <cstdint>
#include <vector>

#include "engine/routines/Routine.h"

namespace Tamber::Engine {

class Component;
using RoutineId = std::uint64_t;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  /// Runs the routine up to its first wait; returns 0 when it finished at once.
  RoutineId Start(Component& host, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component& host);
  bool IsRunning(RoutineId id) const;
  std::size_t Count() const;

  /// Resumes every routine whose wait is over (frame step 5).
  void ResumeAll();

 private:
  struct Entry {
    RoutineId id;
    const Component* host;
    Routine::Handle handle;
    bool stopped = false;
  };

  bool Ready(Routine::promise_type& promise);
  void RunStep(std::size_t index);
  void Compact();

  std::vector<Entry> _entries;
  RoutineId _nextId = 1;
  RoutineId _running = 0;
  int _resuming = 0;
};

}  // namespace Tamber::Engine
