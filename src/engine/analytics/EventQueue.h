#pragma once
// The analytics events that still wait for an upload, kept in the data folder so that they
// outlive a crash, a kill or a day offline. Each event is one line appended to a log file in
// a single write and flushed to the device before Append returns; a small state file,
// replaced atomically, says how far the log has been uploaded and how many events were
// dropped. The queue is capped by count and by bytes: past the cap the oldest events go, and
// their number is kept until an upload has reported it.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analytics/AnalyticsEvent.h"

namespace Tamber::Engine {

class EventQueue {
 public:
  static constexpr std::string_view FolderName = "analytics";
  static constexpr std::string_view LogName = "events.jsonl";
  static constexpr std::string_view StateName = "queue.json";

  /// Reads what earlier runs left. Unreadable lines (a write cut short by a power loss)
  /// count as dropped; a folder that cannot be written leaves the queue in memory only,
  /// said once in the log.
  EventQueue(const std::filesystem::path& dataDirectory, std::size_t maxEvents, std::size_t maxBytes);

  /// Queues an event under the next sequence number. False when it could not be made
  /// durable; it is still queued in memory for this run.
  bool Append(AnalyticsEvent event);

  /// The oldest `count` events at most, in order.
  std::vector<AnalyticsEvent> Oldest(std::size_t count) const;
  std::size_t Size() const { return _pending.size(); }
  std::size_t Bytes() const { return _pendingBytes; }
  /// Events dropped (cap, unreadable) and not yet reported by an upload.
  std::uint64_t Dropped() const { return _dropped; }

  /// An upload delivered every event up to and including `sequence`, and reported
  /// `droppedReported` of the dropped ones.
  void Acknowledge(std::uint64_t sequence, std::uint64_t droppedReported);

  const std::filesystem::path& LogFile() const { return _logFile; }

 private:
  struct Stored {
    AnalyticsEvent event;
    std::string line;
  };
  void Load();
  void LoadState();
  void EnforceCaps();
  void PopOldest();
  bool AppendLine(const std::string& line);
  void WriteState();
  void RewriteLog();
  void Refuse(const std::string& why);

  std::size_t _maxEvents;
  std::size_t _maxBytes;
  std::filesystem::path _logFile;
  std::filesystem::path _stateFile;
  std::deque<Stored> _pending;
  std::size_t _pendingBytes = 0;
  std::size_t _logBytes = 0;  // what the log file holds, acknowledged lines included
  std::uint64_t _acknowledged = 0;
  std::uint64_t _dropped = 0;
  std::uint64_t _nextSequence = 1;
  bool _durable = true;
};

}  // namespace Tamber::Engine
