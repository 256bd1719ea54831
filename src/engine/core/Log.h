#pragma once
// The engine's log: one process-wide sink. The program routes it to SDL_Log; tests capture
// it with `LogCapture` to assert exact lines.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamber::Engine {

enum class LogLevel { Info, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Error(std::string_view message);
  static void Info(std::string_view message);
  /// Replaces the sink; an empty sink restores the default (stderr). Returns the old one.
  static Sink SetSink(Sink sink);
};

/// While alive, collects every log line instead of printing it.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Errors() const { return _errors; }
  const std::vector<std::string>& Infos() const { return _infos; }
  void Clear();

 private:
  std::vector<std::string> _errors;
  std::vector<std::string> _infos;
  Log::Sink _previous;
};

}  // namespace Tamber::Engine
