#pragma once
// Reading the game's authored JSON files: every failure is an `AssetError` that names the
// file, the field and what was expected.
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "engine/storage/AssetSource.h"

namespace Tamber::Zemrold {

class AssetJson {
 public:
  /// Parses the whole asset; a missing file or malformed JSON stops here. `expected` says
  /// what the file should hold ("a Tiled JSON map").
  static nlohmann::json Read(const Engine::AssetSource& assets, const std::string& path,
                             const std::string& expected = "a JSON document");

  /// Reads fields of the file named `file` in messages.
  explicit AssetJson(std::string file) : _file(std::move(file)) {}
  [[noreturn]] void Fail(const std::string& field, const std::string& expected) const;
  const nlohmann::json& Member(const nlohmann::json& object, const std::string& field) const;
  float Number(const nlohmann::json& value, const std::string& field) const;
  /// [r, g, b] or [r, g, b, a], each from 0 to 1.
  Engine::Color ColorOf(const nlohmann::json& value, const std::string& field) const;

 private:
  std::string _file;
};

}  // namespace Tamber::Zemrold
