#pragma once
// One run of the real program for tests that need more than std::system: it is started
// without a shell, its output goes to files, it can be sent a signal and waited for with a
// time limit, and (when the test runs as root) it can run as the unprivileged "nobody", for
// whom root's files are as closed as another user's are to a player.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace Tamber::Testing {

class RunningProgram {
 public:
  static constexpr uid_t Nobody = 65534;

  struct Options {
    std::vector<std::string> Arguments;    ///< after the program's name
    std::vector<std::string> Environment;  ///< "NAME=value" set on top of the test's own
    std::filesystem::path OutputFolder;    ///< stdout.txt and stderr.txt go here
    bool AsNobody = false;                 ///< only honoured when the test runs as root
  };

  explicit RunningProgram(Options options) : _options(std::move(options)) {
    _pid = ::fork();
    if (_pid != 0) return;
    // The child: only async-signal-safe steps would be strictly right here; the test's
    // threads hold no locks these calls need.
    RedirectTo(1, _options.OutputFolder / "stdout.txt");
    RedirectTo(2, _options.OutputFolder / "stderr.txt");
    for (const std::string& variable : _options.Environment) ::putenv(const_cast<char*>(variable.c_str()));
    if (_options.AsNobody && ::geteuid() == 0 && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)) ::_exit(126);
    std::vector<std::string> arguments{ZEMROLD_BINARY};
    arguments.insert(arguments.end(), _options.Arguments.begin(), _options.Arguments.end());
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(ZEMROLD_BINARY, argv.data());
    ::_exit(127);
  }
  ~RunningProgram() {
    if (_pid > 0 && !_status) {
      ::kill(_pid, SIGKILL);
      ::waitpid(_pid, nullptr, 0);
    }
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool Started() const { return _pid > 0; }
  void Signal(int signal) const { ::kill(_pid, signal); }

  /// The wait status once the program has ended, or nothing if it is still running after `limit`.
  std::optional<int> WaitFor(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!_status) {
      int status = 0;
      if (::waitpid(_pid, &status, WNOHANG) == _pid) {
        _status = status;
        break;
      }
      if (std::chrono::steady_clock::now() >= end) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return _status;
  }

  std::string Output(const char* name = "stdout.txt") const {
    std::ifstream file(_options.OutputFolder / name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  std::string Errors() const { return Output("stderr.txt"); }

 private:
  static void RedirectTo(int stream, const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return;
    ::dup2(fd, stream);
    ::close(fd);
  }

  Options _options;
  pid_t _pid = -1;
  std::optional<int> _status;
};

}  // namespace Tamber::Testing
