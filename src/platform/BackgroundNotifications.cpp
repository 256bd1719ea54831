/*
 * A queue with one consumer: Hand appends closures under the mutex, Run takes them from the front
 * and makes them with the mutex released, and Finish waits until none is queued or under way.
 * Without a thread the queue stays empty and Finish returns at once.
 */
#include "platform/BackgroundNotifications.h"

#include "engine/core/Threads.h"

namespace Tamber::Platform {

BackgroundNotifications::BackgroundNotifications(Engine::INotificationsManager& desktop)
    : _desktop(desktop), _thread(Engine::BackgroundThreads ? std::thread([this] { Run(); }) : std::thread()) {}

BackgroundNotifications::~BackgroundNotifications() {
  {
    std::lock_guard lock(_mutex);
    // Set under the mutex, so the thread cannot miss it between testing its condition and going to
    // sleep.
    _stop = true;
  }
  _wake.notify_one();
  if (_thread.joinable()) _thread.join();  // the thread empties the queue before it ends
}

void BackgroundNotifications::Initialize(const std::vector<Engine::NotificationChannel>& channels) {
  // Captures a copy, since the caller's vector may be gone when the call runs.
  Hand([this, channels] { _desktop.Initialize(channels); });
}

void BackgroundNotifications::CancelAllNotifications() {
  Hand([this] { _desktop.CancelAllNotifications(); });
}

void BackgroundNotifications::DismissAllNotifications() {
  Hand([this] { _desktop.DismissAllNotifications(); });
}

void BackgroundNotifications::ScheduleNotification(const Engine::GameNotification& notification) {
  Hand([this, notification] { _desktop.ScheduleNotification(notification); });
}

std::vector<Engine::GameNotification> BackgroundNotifications::Scheduled() const {
  Finish();
  return _desktop.Scheduled();
}

void BackgroundNotifications::Finish() const {
  std::unique_lock lock(_mutex);
  // An empty queue is not enough: the last call has left it while still running.
  _idle.wait(lock, [this] { return _calls.empty() && !_running; });
}

void BackgroundNotifications::Hand(std::function<void()> call) {
  if (!_thread.joinable()) {  // one thread: made now, on the frame
    call();
    return;
  }
  {
    std::lock_guard lock(_mutex);
    _calls.push_back(std::move(call));
  }
  _wake.notify_one();
}

void BackgroundNotifications::Run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stop || !_calls.empty(); });
    if (_calls.empty()) return;  // stopping, nothing left
    std::function<void()> call = std::move(_calls.front());
    _calls.pop_front();
    // Set before the mutex is released, so Finish never sees an empty queue with this call
    // unmarked.
    _running = true;
    lock.unlock();
    call();
    lock.lock();
    _running = false;
    if (_calls.empty()) _idle.notify_all();
  }
}

}  // namespace Tamber::Platform
