#pragma once
// Reading the game's authored JSON files: every failure is an `AssetError` that names the
// file, the field and what was expected.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "engine/storage/AssetSource.h"

namespace Tamber::Zemrold {

class AssetJson {
 public:
  /// How deep objects and arrays may nest in an asset; deeper files are refused while they
  /// are read, before anything walks them.
  static constexpr std::size_t MaxDepth = 64;
  /// The largest magnitude `Number` accepts: far beyond any authored value, and small
  /// enough that a caller may turn it into a 32-bit integer without overflow.
  static constexpr double MaxMagnitude = 1e9;

  /// Parses the whole asset; a missing file, malformed JSON, nesting deeper than `MaxDepth`
  /// or a number no double can hold (1e400) stops here, naming the field. `expected` says
  /// what the file should hold ("a Tiled JSON map").
  static nlohmann::json Read(const Engine::AssetSource& assets, const std::string& path,
                             const std::string& expected = "a JSON document");
  /// The same for text already in hand; `file` names it in messages.
  static nlohmann::json Parse(const std::string& text, const std::string& file,
                              const std::string& expected = "a JSON document");

  /// `value` as a whole number from `min` to `max`; none for anything else (a fraction, a
  /// string, 4294967303 where 32 bits are meant).
  static std::optional<std::int64_t> WholeNumber(const nlohmann::json& value, std::int64_t min, std::int64_t max);

  /// Reads fields of the file named `file` in messages.
  explicit AssetJson(std::string file) : _file(std::move(file)) {}
  [[noreturn]] void Fail(const std::string& field, const std::string& expected) const;
  const nlohmann::json& Member(const nlohmann::json& object, const std::string& field) const;
  /// A number from -MaxMagnitude to MaxMagnitude.
  float Number(const nlohmann::json& value, const std::string& field) const;
  /// [r, g, b] or [r, g, b, a], each from 0 to 1.
  Engine::Color ColorOf(const nlohmann::json& value, const std::string& field) const;

 private:
  std::string _file;
};

}  // namespace Tamber::Zemrold
