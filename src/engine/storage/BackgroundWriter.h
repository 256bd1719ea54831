#pragma once
// Writes a file beside the frame: the frame hands over the newest contents and goes on;
// one thread writes them (through the given write function, e.g. an atomic replace), and
// contents handed over while a write runs are coalesced, so only the newest is written
// next. The frame never waits, except in Flush (at quit, or when the app goes to the
// background), which returns once everything handed over is on disk or has failed.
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
  /// `write` runs on the writer's thread and throws on failure; its message is kept.
  explicit BackgroundWriter(std::function<void(const std::string& contents)> write);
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

  std::function<void(const std::string&)> _write;
  mutable std::mutex _mutex;
  std::condition_variable _wake, _idle;
  std::optional<std::string> _pending;
  bool _writing = false;
  bool _stop = false;
  Outcome _outcome;
  std::thread _thread;  // last: starts once everything above exists
};

}  // namespace Tamber::Engine
