/*
 * Keeps waiting events in memory, oldest first, and mirrors them to a log and a small state file
 * through the writer. Sequence numbers rise from the front of `_pending` to its back, so the
 * single number `_acknowledged` parts finished events from waiting ones, both in memory and when
 * the log is read again. Code that takes events off the front then hands over the state, and a new
 * log only after it. Write failures come back through Poll; a refusal turns `_durable` off and the
 * queue goes on in memory.
 */
#include "engine/analytics/EventQueue.h"

#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonText.h"

namespace Tamber::Engine {

namespace {

nlohmann::ordered_json ValueJson(const AnalyticsValue& value) {
  return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

std::string LineOf(const AnalyticsEvent& event) {
  nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
  for (const auto& [name, value] : event.Parameters) parameters[name] = ValueJson(value);
  const nlohmann::ordered_json line{{"Sequence", event.Sequence},
                                    {"Id", event.Id},
                                    {"Name", event.Name},
                                    {"Time", event.TimeUnixNano},
                                    {"Parameters", parameters}};
  // dump() without an indent escapes line breaks inside strings, so an event never spans two
  // lines; Load relies on that when it splits the log at '\n'.
  return line.dump() + "\n";
}

// On false, `event` may be half filled, so the caller must discard it. A missing Time reads as 0
// and missing Parameters as none, while Sequence, Id and Name are required.
bool ParseLine(std::string_view text, AnalyticsEvent& event) {
  nlohmann::ordered_json line;
  std::string whyNot;
  if (!JsonText::Parse(text, line, whyNot)) return false;
  if (!line.is_object() || !line.contains("Sequence") || !line["Sequence"].is_number_unsigned()) return false;
  if (!line.value("Id", nlohmann::ordered_json()).is_string() ||
      !line.value("Name", nlohmann::ordered_json()).is_string())
    return false;
  event.Sequence = line["Sequence"].get<std::uint64_t>();
  event.Id = line["Id"].get<std::string>();
  event.Name = line["Name"].get<std::string>();
  event.TimeUnixNano = line.value("Time", std::int64_t{0});
  const nlohmann::ordered_json parameters = line.value("Parameters", nlohmann::ordered_json::object());
  if (!parameters.is_object()) return false;
  for (const auto& [name, value] : parameters.items()) {
    // Whole numbers and reals keep their type over a restart: 3.0 is written as "3.0" and comes
    // back as a double, 3 as an integer.
    if (value.is_number_integer()) {
      event.Parameters.emplace_back(name, value.get<std::int64_t>());
    } else if (value.is_number_float()) {
      event.Parameters.emplace_back(name, value.get<double>());
    } else if (value.is_string()) {
      event.Parameters.emplace_back(name, value.get<std::string>());
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

EventQueue::EventQueue(const std::filesystem::path& dataDirectory, std::size_t maxEvents, std::size_t maxBytes)
    : _maxEvents(maxEvents),
      _maxBytes(maxBytes),
      _logFile(dataDirectory / FolderName / LogName),
      _stateFile(dataDirectory / FolderName / StateName) {
  std::error_code error;
  std::filesystem::create_directories(_logFile.parent_path(), error);
  if (error) {
    Refuse("cannot create " + _logFile.parent_path().string() + ": " + error.message());
    return;
  }
  try {
    AtomicFile::RemoveLeftovers(_logFile);
    AtomicFile::RemoveLeftovers(_stateFile);
    // The writer must exist before Load, which may hand it a mended state and log. It stays null
    // when an earlier step fails, hence the null checks in Flush and Poll.
    _writer = std::make_unique<EventLogWriter>(_logFile, _stateFile);
    Load();
  } catch (const std::exception& e) {
    Refuse(e.what());
  }
  Flush();  // what the load mended is on disk before the first frame
}

EventQueue::~EventQueue() { Flush(); }

void EventQueue::Flush() {
  if (!_writer) return;
  _writer->Flush();
  Poll();
}

void EventQueue::Poll() {
  if (!_writer) return;
  EventLogWriter::Failures failures = _writer->TakeFailures();
  for (const std::string& error : failures.Errors) Log::Error("[Analytics] " + error);
  if (failures.Refused) Refuse(*failures.Refused);
}

// Only the first reason is logged. Nothing sets `_durable` back to true, so from then on
// AppendLine, WriteState and RewriteLog hand nothing over.
void EventQueue::Refuse(const std::string& why) {
  if (!_durable) return;
  _durable = false;
  Log::Error("[Analytics] events are kept in memory only: " + why);
}

void EventQueue::LoadState() {
  const auto text = AtomicFile::Read(_stateFile);
  if (!text) return;
  nlohmann::json state;
  std::string whyNot;
  if (!JsonText::Parse(*text, state, whyNot) || !state.is_object() ||
      !state.value("Acknowledged", nlohmann::json()).is_number_unsigned() ||
      !state.value("Dropped", nlohmann::json()).is_number_unsigned()) {
    // Everything still in the log is sent again: a receiver drops copies by event id.
    Log::Error("[Analytics] unreadable " + _stateFile.string() + ", uploading the whole queue again");
    return;
  }
  _acknowledged = state["Acknowledged"].get<std::uint64_t>();
  _dropped = state["Dropped"].get<std::uint64_t>();
}

void EventQueue::Load() {
  LoadState();
  // Numbering goes on from the state even when the log is empty; starting again at 1 would make
  // the next load skip new events as uploaded.
  _nextSequence = _acknowledged + 1;
  const auto text = AtomicFile::Read(_logFile);
  if (!text) return;
  std::uint64_t unreadable = 0;
  std::size_t start = 0;
  while (start < text->size()) {
    const std::size_t end = text->find('\n', start);
    if (end == std::string::npos) {  // the tail of a write cut short
      ++unreadable;
      break;
    }
    AnalyticsEvent event;
    const std::string_view line(text->data() + start, end - start);
    start = end + 1;
    if (!ParseLine(line, event)) {
      ++unreadable;
      continue;
    }
    if (event.Sequence < _nextSequence) continue;  // uploaded already
    _nextSequence = event.Sequence + 1;
    // The 1 is the line break that the split left out; Append counts it as well.
    _pendingBytes += line.size() + 1;
    _pending.push_back({std::move(event), std::string(line) + "\n"});
  }
  _logBytes = text->size();
  if (unreadable > 0) {
    Log::Error("[Analytics] " + std::to_string(unreadable) + " unreadable events dropped from " + _logFile.string());
    // Once the log is rewritten without these lines, the next start does not count them a second
    // time.
    _dropped += unreadable;
    WriteState();
    RewriteLog();
  }
  EnforceCaps();
}

bool EventQueue::Append(AnalyticsEvent event) {
  Poll();
  event.Sequence = _nextSequence++;
  std::string line = LineOf(event);
  const bool durable = AppendLine(line);
  _pendingBytes += line.size();
  // The event must be in `_pending` before EnforceCaps runs: a rewrite there is built from
  // `_pending` and replaces lines handed over but not yet written.
  _pending.push_back({std::move(event), std::move(line)});
  EnforceCaps();
  return durable;
}

bool EventQueue::AppendLine(const std::string& line) {
  if (!_durable) return false;
  _writer->Append(line);
  _logBytes += line.size();
  return true;
}

// An event whose line alone is longer than `_maxBytes` empties the queue, itself included.
void EventQueue::EnforceCaps() {
  bool popped = false;
  while (!_pending.empty() && (_pending.size() > _maxEvents || _pendingBytes > _maxBytes)) {
    PopOldest();
    ++_dropped;
    popped = true;
  }
  if (!popped) return;
  WriteState();
  // Dropped lines are dead weight; rewriting now and then keeps the file near the cap.
  if (_logBytes > 2 * _maxBytes) RewriteLog();
}

// Needs a non-empty queue. Dropped events move `_acknowledged` on just as uploaded ones do, so a
// later load skips their lines.
void EventQueue::PopOldest() {
  _acknowledged = _pending.front().event.Sequence;
  _pendingBytes -= _pending.front().line.size();
  _pending.pop_front();
}

std::vector<AnalyticsEvent> EventQueue::Oldest(std::size_t count) const {
  std::vector<AnalyticsEvent> events;
  for (std::size_t i = 0; i < _pending.size() && i < count; ++i) events.push_back(_pending[i].event);
  return events;
}

void EventQueue::Acknowledge(std::uint64_t sequence, std::uint64_t droppedReported, std::uint64_t lost) {
  Poll();
  while (!_pending.empty() && _pending.front().event.Sequence <= sequence) PopOldest();
  // The cap may have dropped events past `sequence` during the upload, and the mark must not go
  // back: acknowledging 10 after a drop up to 12 leaves 12.
  if (sequence > _acknowledged) _acknowledged = sequence;
  // Subtracts at most what is there, since the unsigned count would wrap below 0. With 5 dropped,
  // 3 reported and 2 lost, 4 remain to report.
  _dropped -= droppedReported < _dropped ? droppedReported : _dropped;
  _dropped += lost;
  WriteState();
  // The fixed 64 KiB spares a small queue a rewrite after each upload: with 10 KiB waiting, the
  // log may grow to 84 KiB first.
  if (_pending.empty() || _logBytes > 2 * _pendingBytes + 64 * 1024) RewriteLog();
}

void EventQueue::WriteState() {
  if (!_durable) return;
  _writer->ReplaceState(nlohmann::json{{"Acknowledged", _acknowledged}, {"Dropped", _dropped}}.dump());
}

// The writer replaces the log only after the state handed over before it: a crash in
// between leaves acknowledged lines that the state already skips.
void EventQueue::RewriteLog() {
  if (!_durable) return;
  std::string contents;
  for (const Stored& stored : _pending) contents += stored.line;
  _logBytes = contents.size();
  _writer->ReplaceLog(std::move(contents));
}

}  // namespace Tamber::Engine
