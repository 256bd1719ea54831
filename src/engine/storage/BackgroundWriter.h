#pragma once
// Writes a file beside the frame: the frame hands over the newest contents and goes on;
// one thread writes them (through the given write function, e.g. an atomic replace), and
// contents handed over while a write runs are coalesced, so only the newest is written
// next. A write may be followed by a quiet spell (`spacing`): contents handed over within it
// wait for its end and only the newest is written, so a burst of saves (autoplay finishes a
// level every few milliseconds) costs one write and one flush to the device, not one each;
// the first contents after a quiet time are written at once. The frame never waits, except
// in Flush (at quit, or when the app goes to the background), which cuts the spell short and
// returns once everything handed over is on disk or has failed. A build without threads (the
// browser's) writes each contents at once, on the frame, with no quiet spell.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace Tamber::Engine {

class BackgroundWriter {
 public:
  using Clock = std::chrono::steady_clock;

  /// `write` runs on the writer's thread and throws on failure; its message is kept.
  /// `spacing` is the least time from the end of one write to the start of the next.
  explicit BackgroundWriter(std::function<void(const std::string& contents)> write,
                            Clock::duration spacing = Clock::duration::zero());
  ~BackgroundWriter();  ///< flushes, then stops the thread
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  /// Hands over the file's new contents; returns at once.
  void Submit(std::string contents);
  /// Waits until every submitted contents is written or failed.
  void Flush();

  struct Outcome {
    std::uint64_t Written = 0;  ///< contents written so far
    std::uint64_t Failed = 0;   ///< writes that failed so far
    bool LastFailed = false;    ///< the newest finished write failed: the file is behind
    std::string LastError;      ///< why, when it failed
  };
  /// What the writes came to, for the frame to report on its own thread.
  Outcome Status() const;

 private:
  void Run();
  /// Writes one contents and keeps its outcome; takes the lock itself.
  void WriteOne(std::string contents);

  std::function<void(const std::string&)> _write;
  const Clock::duration _spacing;
  Clock::time_point _quietUntil;  // no write starts before this, unless someone flushes
  int _flushing = 0;              // callers waiting in Flush
  mutable std::mutex _mutex;
  std::condition_variable _wake, _idle;
  std::optional<std::string> _pending;
  bool _writing = false;
  bool _stop = false;
  Outcome _outcome;
  std::thread _thread;  // last: starts once everything above exists
};

}  // namespace Tamber::Engine
