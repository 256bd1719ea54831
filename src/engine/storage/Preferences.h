#pragma once
// Small integer settings that outlive the session (e.g. "launch_gate_confirmed"), kept in one
// JSON file in the persistent-data directory and rewritten on every change.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/context/Hooks.h"
#include "engine/storage/KeptFile.h"

namespace Tamber::Engine {

class Preferences : public IInitializable {
 public:
  static constexpr std::string_view FileName = "Preferences.json";

  explicit Preferences(std::filesystem::path dataDirectory);

  /// Reads the file. A broken file is set aside with one error line and the store starts
  /// empty; a field that holds no 32-bit integer is logged (file and field) and reads as
  /// absent, while the other fields hold and the field itself is written back as it was.
  /// Must run before anything else.
  void Initialize() override;

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
  bool HasKey(std::string_view key) const;
  /// Both change memory first, then rewrite the file; a write error propagates
  /// (std::system_error, or std::runtime_error while a broken file could not be set aside)
  /// and the change stays in memory for this session.
  void SetInt(std::string_view key, std::int32_t value);
  void DeleteKey(std::string_view key);

  const std::filesystem::path& FilePath() const { return _file.Path(); }

 private:
  void Write() const;

  KeptFile _file;
  std::map<std::string, std::int32_t, std::less<>> _values;
  std::map<std::string, std::string> _unusable;  // key → the value as JSON text
};

}  // namespace Tamber::Engine
