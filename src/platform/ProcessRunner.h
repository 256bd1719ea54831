#pragma once
// Runs an outside program from an argument list, never through a shell, and waits for it a
// bounded time. The program is looked up in PATH here, before the fork; the child gets no
// input, its output goes nowhere and it inherits no open files beyond those three.
#include <chrono>
#include <string>
#include <vector>

namespace Tamber::Platform {

class ProcessRunner {
 public:
  static constexpr int NotStarted = -1;  ///< no such program, or it could not start
  static constexpr int Killed = -2;      ///< ran past the time limit, or died of a signal

  /// The program's exit status, or one of the values above.
  static int Run(const std::vector<std::string>& arguments,
                 std::chrono::milliseconds timeLimit = std::chrono::milliseconds(5000));
  /// The program's full path: `name` itself when it holds a slash, else the first match in
  /// PATH; empty when there is none.
  static std::string Find(const std::string& name);
};

}  // namespace Tamber::Platform
