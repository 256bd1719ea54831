#pragma once
// What every fuzz target shares: a quiet log, one scratch folder per process emptied before
// each input, and a folder of files read once into memory.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/AssetSource.h"

namespace Tamber::Fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Logs nothing: the targets log an error line for almost every input.
inline void Quiet() {
  Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
}

/// A fresh folder of this process, removed at exit; `Empty` clears it for the next input.
class ScratchDir {
 public:
  ScratchDir() {
    // In memory where the machine has it: the save's every write waits for the disk.
    std::error_code error;
    const bool memory = std::filesystem::is_directory("/dev/shm", error);
    const std::filesystem::path base =
        memory ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string pattern = (base / "zemrold-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    _path = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  const std::filesystem::path& Path() const { return _path; }
  void Empty() const {
    for (const auto& entry : std::filesystem::directory_iterator(_path)) std::filesystem::remove_all(entry.path());
  }
  void Write(const std::string& name, std::string_view bytes) const {
    std::ofstream out(_path / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path _path;
};

/// Every file below `root`, by its path relative to it, held in memory so that each input
/// reads no disk.
inline std::shared_ptr<Engine::MemoryAssetSource> ReadFolder(const std::filesystem::path& root) {
  auto assets = std::make_shared<Engine::MemoryAssetSource>();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    assets->Add(entry.path().lexically_relative(root).generic_string(), text.str());
  }
  return assets;
}

/// A broken promise of the code under test: say which, and stop as a crash does.
[[noreturn]] inline void Finding(const std::string& what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
  std::abort();
}

}  // namespace Tamber::Fuzz
