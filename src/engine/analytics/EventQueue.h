#pragma once
// The analytics events that still wait for an upload, kept in the data folder so that they
// outlive a crash, a kill or a day offline. Each event is one line of a log file; a small
// state file, replaced atomically, says how far the log has been uploaded and how many events
// were dropped. The files are written beside the frame (EventLogWriter): Append hands the
// line over and returns; the line reaches the file within moments and the device soon
// after. The queue is capped by count and by bytes: past the cap the oldest events go, and
// their number is kept until an upload has reported it.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analytics/AnalyticsEvent.h"
#include "engine/analytics/EventLogWriter.h"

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
  ~EventQueue();  ///< waits for the files
  EventQueue(const EventQueue&) = delete;
  EventQueue& operator=(const EventQueue&) = delete;

  /// Queues an event under the next sequence number and hands its line to the writer. False
  /// when the queue is kept in memory only; it is still queued for this run.
  bool Append(AnalyticsEvent event);

  /// Waits until the files hold everything queued so far (at quit, or when the app goes to
  /// the background), then reports what failed.
  void Flush();
  /// Reports, on the caller's thread, writes that failed since the last call.
  void Poll();

  /// The oldest `count` events at most, in order.
  std::vector<AnalyticsEvent> Oldest(std::size_t count) const;
  std::size_t Size() const { return _pending.size(); }
  std::size_t Bytes() const { return _pendingBytes; }
  /// Events dropped (cap, unreadable) and not yet reported by an upload.
  std::uint64_t Dropped() const { return _dropped; }

  /// An upload is done with every event up to and including `sequence`: it reported
  /// `droppedReported` of the dropped ones, and `lost` of its events were refused by the
  /// collector (they count as dropped from now on).
  void Acknowledge(std::uint64_t sequence, std::uint64_t droppedReported, std::uint64_t lost = 0);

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
  std::unique_ptr<EventLogWriter> _writer;  // none while the folder cannot be written
};

}  // namespace Tamber::Engine
