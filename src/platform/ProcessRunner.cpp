/*
 * Forks a child, then polls it from the calling thread until it ends or the deadline passes, so
 * Run blocks its caller. Find gives Run a path that execv can take as it is, since execv does no
 * PATH search of its own. Exit statuses come back unchanged except 127, which the child uses to
 * report a failed exec.
 */
#include "platform/ProcessRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace Tamber::Platform {

std::string ProcessRunner::Find(const std::string& name) {
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
  const char* path = std::getenv("PATH");
  std::string directories = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  // With PATH "/a:/b" (5 characters) the last entry leaves start at 6, which ends the loop.
  while (start <= directories.size()) {
    std::size_t end = directories.find(':', start);
    if (end == std::string::npos) end = directories.size();
    const std::string directory = directories.substr(start, end - start);
    start = end + 1;
    if (directory.empty()) continue;  // never the working directory
    const std::string candidate = directory + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

int ProcessRunner::Run(const std::vector<std::string>& arguments, std::chrono::milliseconds timeLimit) {
  if (arguments.empty()) return NotStarted;
  const std::string program = Find(arguments.front());
  if (program.empty()) return NotStarted;
  // Built before the fork, since push_back may allocate, which the child of a threaded program
  // must not do.
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  if (child < 0) return NotStarted;
  if (child == 0) {
    // Only async-signal-safe calls from here to exec.
    const int nothing = ::open("/dev/null", O_RDWR);
    if (nothing >= 0) {
      ::dup2(nothing, 0);
      ::dup2(nothing, 1);
      ::dup2(nothing, 2);
    }
    ::close_range(3, ~0u, 0);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }

  const auto deadline = std::chrono::steady_clock::now() + timeLimit;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (done < 0 && errno != EINTR) return NotStarted;
    // Checked after waitpid, so a child that has already ended keeps its own status even when the
    // limit is past.
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return Killed;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status) == 127 ? NotStarted : WEXITSTATUS(status);
  return Killed;
}

}  // namespace Tamber::Platform
