#pragma once
// A fresh, empty directory for one test, removed with everything in it when the test ends.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace Tamber::Testing {

class TempDir {
 public:
  TempDir() {
    std::random_device entropy;
    do {
      _path = Base() / ("zemrold-test-" + std::to_string(::getpid()) + "-" + std::to_string(entropy()));
    } while (!std::filesystem::create_directory(_path));
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path operator/(const std::string& name) const { return _path / name; }

  /// The file's bytes, or nothing when it is missing; read independently of the code under test.
  std::optional<std::string> Read(const std::string& name) const {
    std::ifstream in(_path / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  void Write(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories((_path / name).parent_path());
    std::ofstream(_path / name, std::ios::binary | std::ios::trunc) << bytes;
  }

  /// Every entry's name, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(_path)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  /// TMPDIR when it is set, else the machine's memory-backed folder where it has one with
  /// room to spare (a container's may be small): the game still syncs every file it keeps,
  /// the syncs only wait for no disk.
  static std::filesystem::path Base() {
#ifndef __EMSCRIPTEN__
    constexpr std::uintmax_t Room = 256u << 20;
    std::error_code error;
    if (!std::getenv("TMPDIR") && ::access("/dev/shm", W_OK | X_OK) == 0 &&
        std::filesystem::space("/dev/shm", error).available >= Room && !error)
      return "/dev/shm";
#endif
    return std::filesystem::temp_directory_path();
  }

  std::filesystem::path _path;
};

}  // namespace Tamber::Testing
