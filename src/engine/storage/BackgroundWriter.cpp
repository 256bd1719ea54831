#include "engine/storage/BackgroundWriter.h"

#include <exception>

#include "engine/core/Threads.h"

namespace Tamber::Engine {

BackgroundWriter::BackgroundWriter(std::function<void(const std::string&)> write, Clock::duration spacing)
    : _write(std::move(write)), _spacing(spacing),
      _thread(BackgroundThreads ? std::thread([this] { Run(); }) : std::thread()) {}

BackgroundWriter::~BackgroundWriter() {
  Flush();
  {
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _wake.notify_one();
  if (_thread.joinable()) _thread.join();
}

void BackgroundWriter::Submit(std::string contents) {
  if (!BackgroundThreads) {  // one thread: written now, on the frame
    WriteOne(std::move(contents));
    return;
  }
  bool idle = false;
  {
    std::lock_guard lock(_mutex);
    // A text already waiting means the thread comes for the newest anyway: only a thread with
    // nothing to do needs waking, and a wake per save costs the frame a system call.
    idle = !_pending;
    _pending = std::move(contents);  // what waited before is older: the newest wins
  }
  if (idle) _wake.notify_one();
}

void BackgroundWriter::Flush() {
  std::unique_lock lock(_mutex);
  ++_flushing;
  _wake.notify_one();  // a quiet spell ends now
  _idle.wait(lock, [this] { return !_pending && !_writing; });
  --_flushing;
}

BackgroundWriter::Outcome BackgroundWriter::Status() const {
  std::lock_guard lock(_mutex);
  return _outcome;
}

void BackgroundWriter::Run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stop || _pending; });
    if (!_pending) return;  // stopping, nothing left
    _wake.wait_until(lock, _quietUntil, [this] { return _stop || _flushing > 0; });
    std::string contents = std::move(*_pending);
    _pending.reset();
    _writing = true;
    lock.unlock();
    WriteOne(std::move(contents));
    lock.lock();
    if (!_pending) _idle.notify_all();
  }
}

void BackgroundWriter::WriteOne(std::string contents) {
  std::string error;
  try {
    _write(contents);
  } catch (const std::exception& e) {
    error = e.what();
  }
  std::lock_guard lock(_mutex);
  _writing = false;
  _quietUntil = Clock::now() + _spacing;
  if (error.empty()) {
    ++_outcome.Written;
    _outcome.LastFailed = false;
    _outcome.LastError.clear();
  } else {
    ++_outcome.Failed;
    _outcome.LastFailed = true;
    _outcome.LastError = std::move(error);
  }
}

}  // namespace Tamber::Engine
