#include "engine/analytics/EventLogWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <utility>

#include "engine/core/Threads.h"
#include "engine/storage/AtomicFile.h"

namespace Tamber::Engine {

EventLogWriter::EventLogWriter(std::filesystem::path logFile, std::filesystem::path stateFile)
    : _logFile(std::move(logFile)),
      _stateFile(std::move(stateFile)),
      _thread(BackgroundThreads ? std::thread([this] { Run(); }) : std::thread()),
      _syncer(BackgroundThreads ? std::thread([this] { SyncLog(); }) : std::thread()) {}

EventLogWriter::~EventLogWriter() {
  Flush();
  {
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _wake.notify_one();
  _wakeSync.notify_one();
  if (_thread.joinable()) _thread.join();
  if (_syncer.joinable()) _syncer.join();
}

void EventLogWriter::Append(std::string lines) {
  std::unique_lock lock(_mutex);
  if (!_next.Empty() || _writing) {
    _next.lines += lines;
    lock.unlock();
    _wake.notify_one();
    return;
  }
  // Nothing is waiting before them: the lines go to the file at once. A report must be in
  // the file before anything that counts it as sent (a save beside the frame) can land, and
  // one small append costs microseconds; only the flush to the device is left to a thread.
  if (_refused) return;
  Failures failures;
  const bool appended = AppendLines(lines, failures);
  Keep(std::move(failures));
  if (appended) Unsynced();
}

void EventLogWriter::ReplaceState(std::string contents) {
  {
    std::lock_guard lock(_mutex);
    _next.state = std::move(contents);
  }
  Wake();
}

void EventLogWriter::ReplaceLog(std::string contents) {
  {
    std::lock_guard lock(_mutex);
    _next.log = std::move(contents);
    _next.lines.clear();
  }
  Wake();
}

void EventLogWriter::Wake() {
  if (BackgroundThreads) {
    _wake.notify_one();
    return;
  }
  // One thread: the batch is written now, on the frame, and the next lines append at once.
  std::lock_guard lock(_mutex);
  const Batch batch = std::exchange(_next, {});
  if (_refused) return;
  Failures failures;
  Write(batch, failures);
  Keep(std::move(failures));
}

void EventLogWriter::Flush() {
  std::unique_lock lock(_mutex);
  ++_flushing;
  _wakeSync.notify_one();  // the wait between flushes ends now
  _idle.wait(lock, [this] { return Idle(); });
  --_flushing;
}

EventLogWriter::Failures EventLogWriter::TakeFailures() {
  std::lock_guard lock(_mutex);
  return std::exchange(_failures, {});
}

void EventLogWriter::Run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stop || !_next.Empty(); });
    if (_next.Empty()) return;  // stopping, nothing left
    const Batch batch = std::exchange(_next, {});
    if (!_refused) {
      _writing = true;
      lock.unlock();
      Failures failures;
      const bool appended = Write(batch, failures);
      lock.lock();
      _writing = false;
      Keep(std::move(failures));
      if (appended) Unsynced();
    }
    if (Idle()) _idle.notify_all();
  }
}

void EventLogWriter::Keep(Failures failures) {
  for (std::string& error : failures.Errors) _failures.Errors.push_back(std::move(error));
  if (!failures.Refused) return;
  _refused = true;
  if (!_failures.Refused) _failures.Refused = std::move(failures.Refused);
}

void EventLogWriter::Unsynced() {
  if (!BackgroundThreads) return;  // no syncer: the page's file system keeps what was written
  _unsynced = true;
  _wakeSync.notify_one();
}

// Opens the log by name each time: after a new log replaced it, the old file's lines are in
// the new one, which its replacement already flushed.
void EventLogWriter::SyncLog() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wakeSync.wait(lock, [this] { return _stop || _unsynced; });
    if (!_unsynced) return;  // stopping, nothing left
    _wakeSync.wait_until(lock, _syncQuietUntil, [this] { return _stop || _flushing > 0; });
    _unsynced = false;
    _syncing = true;
    lock.unlock();
    std::string error;
    const int fd = ::open(_logFile.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0 || ::fdatasync(fd) != 0)
      error = "cannot flush " + _logFile.string() + " to the device: " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    lock.lock();
    _syncing = false;
    _syncQuietUntil = Clock::now() + SyncSpacing;
    if (!error.empty()) _failures.Errors.push_back(std::move(error));
    if (Idle()) _idle.notify_all();
  }
}

bool EventLogWriter::Write(const Batch& batch, Failures& failures) {
  try {
    if (batch.state) AtomicFile::Write(_stateFile, *batch.state);
    if (batch.log) AtomicFile::Write(_logFile, *batch.log);
  } catch (const std::exception& e) {
    failures.Refused = e.what();
    return false;
  }
  return !batch.lines.empty() && AppendLines(batch.lines, failures);
}

bool EventLogWriter::AppendLines(const std::string& lines, Failures& failures) {
  const int fd = ::open(_logFile.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    failures.Refused = "cannot open " + _logFile.string() + ": " + std::strerror(errno);
    return false;
  }
  struct stat before {};
  ::fstat(fd, &before);
  // One write, so the lines land whole or (on a crash of the machine) with a tail that the
  // next load recognises; a short write is taken back at once.
  ssize_t written;
  do {
    written = ::write(fd, lines.data(), lines.size());
  } while (written < 0 && errno == EINTR);
  const bool whole = written == static_cast<ssize_t>(lines.size());
  const int error = errno;
  if (!whole && ::ftruncate(fd, before.st_size) != 0) {
    // The tail stays; the next load counts it as unreadable.
  }
  ::close(fd);
  if (!whole)
    failures.Errors.push_back("cannot append to " + _logFile.string() + ": " + std::strerror(error ? error : EIO));
  return whole;
}

}  // namespace Tamber::Engine
