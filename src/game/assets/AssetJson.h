#pragma once
// Reading the game's authored JSON files: every failure is an `AssetError` that names the
// file, the field and what was expected.
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"

namespace Tamber::Zemrold {

class AssetJson {
 public:
  /// Parses the whole file; a missing file or malformed JSON stops here.
  static nlohmann::json Read(const std::filesystem::path& file);

  explicit AssetJson(std::filesystem::path file) : _file(std::move(file)) {}
  [[noreturn]] void Fail(const std::string& field, const std::string& expected) const;
  const nlohmann::json& Member(const nlohmann::json& object, const std::string& field) const;
  float Number(const nlohmann::json& value, const std::string& field) const;
  /// [r, g, b] or [r, g, b, a], each from 0 to 1.
  Engine::Color ColorOf(const nlohmann::json& value, const std::string& field) const;

 private:
  std::filesystem::path _file;
};

}  // namespace Tamber::Zemrold
