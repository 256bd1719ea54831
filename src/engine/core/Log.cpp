/*
 * Sends each log line to one replaceable process-wide sink; a capture installs itself as that sink
 * when built and puts the earlier one back when destroyed, so nested captures must end in reverse
 * order.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace Tamber::Engine {

namespace {
void WriteToStderr(LogLevel level, std::string_view message) {
  std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "ERROR: " : "",
               static_cast<int>(message.size()), message.data());
}

// Built on first use, so logging already works while other files' statics are being initialised.
Log::Sink& CurrentSink() {
  static Log::Sink sink = WriteToStderr;
  return sink;
}
}  // namespace

void Log::Error(std::string_view message) { CurrentSink()(LogLevel::Error, message); }
void Log::Info(std::string_view message) { CurrentSink()(LogLevel::Info, message); }

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  // Calling an empty std::function throws, so the stored sink must hold a target.
  CurrentSink() = sink ? std::move(sink) : Sink(WriteToStderr);
  return previous;
}

LogCapture::LogCapture() {
  _previous = Log::SetSink([this](LogLevel level, std::string_view message) {
    (level == LogLevel::Error ? _errors : _infos).emplace_back(message);
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

void LogCapture::Clear() {
  _errors.clear();
  _infos.clear();
}

}  // namespace Tamber::Engine
