#pragma once
// The analytics queue's files, written beside the frame: the frame hands over new lines for
// the log, a new state file or a whole new log, and goes on; one thread writes them in the
// order that keeps the queue whole. Lines handed over with nothing waiting before them are
// appended at once, on the frame (one small write: a report is in the file before anything
// that counts it as sent can land); lines handed over while a write runs go out together in
// one append; a newer state replaces an older one not yet written; a new log takes in the
// lines handed over before it. The state is written before the log it belongs to, so a kill
// in between leaves lines the state already skips, never a line twice. Appended lines reach
// the file at once (which is all a killed process needs) and the device from a second
// thread, so that a slow flush never holds the next lines back; that thread flushes at most
// once a `SyncSpacing`, so a burst of events (autoplay) costs one flush, not one each, while
// Flush cuts the wait short. Failures are kept for the frame to report on its own thread.
// A build without threads (the browser's) writes each hand-over at once, on the frame, in
// the same order.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Tamber::Engine {

class EventLogWriter {
 public:
  using Clock = std::chrono::steady_clock;
  /// The least time from one flush of the log to the device to the next.
  static constexpr Clock::duration SyncSpacing = std::chrono::milliseconds(100);

  EventLogWriter(std::filesystem::path logFile, std::filesystem::path stateFile);
  ~EventLogWriter();  ///< flushes, then stops the thread
  EventLogWriter(const EventLogWriter&) = delete;
  EventLogWriter& operator=(const EventLogWriter&) = delete;

  /// Lines (each ending in '\n') to add to the end of the log.
  void Append(std::string lines);
  /// The state file's new contents, replaced atomically.
  void ReplaceState(std::string contents);
  /// The whole log anew, replaced atomically: it holds every line still wanted, so lines
  /// handed over before it and not yet written are not appended.
  void ReplaceLog(std::string contents);
  /// Waits until everything handed over is on the device or failed.
  void Flush();

  struct Failures {
    std::vector<std::string> Errors;     ///< appends or flushes that failed; the lines stay in memory
    std::optional<std::string> Refused;  ///< why the files cannot be kept; nothing more is written
  };
  /// What went wrong since the last call.
  Failures TakeFailures();

 private:
  struct Batch {
    std::optional<std::string> state;
    std::optional<std::string> log;
    std::string lines;
    bool Empty() const { return !state && !log && lines.empty(); }
  };
  void Run();
  void SyncLog();
  /// Hands the waiting batch to the writer's thread, or writes it now where there is none.
  void Wake();
  bool Idle() const { return _next.Empty() && !_writing && !_unsynced && !_syncing; }
  /// Whether lines were appended.
  bool Write(const Batch& batch, Failures& failures);
  bool AppendLines(const std::string& lines, Failures& failures);
  // With the lock held:
  void Keep(Failures failures);
  void Unsynced();

  const std::filesystem::path _logFile;
  const std::filesystem::path _stateFile;
  mutable std::mutex _mutex;
  std::condition_variable _wake, _idle, _wakeSync;
  Batch _next;
  bool _writing = false;
  bool _unsynced = false;  // lines appended that the device may not hold yet
  bool _syncing = false;
  Clock::time_point _syncQuietUntil;  // no flush to the device starts before this, unless someone flushes
  int _flushing = 0;                  // callers waiting in Flush
  bool _stop = false;
  bool _refused = false;  // nothing more is written
  Failures _failures;
  std::thread _thread;  // last: these start once everything above exists
  std::thread _syncer;
};

}  // namespace Tamber::Engine
