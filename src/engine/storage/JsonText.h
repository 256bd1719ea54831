#pragma once
// Parsing JSON that comes from a file a player (or anyone) may have edited: nesting deeper
// than the game ever writes, and numbers no double can hold, are refused with a reason
// instead of overflowing the stack or throwing out of the reader.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Tamber::Engine {

struct JsonText {
  /// Deeper than any file the game writes or ships, far shallower than the stack allows.
  static constexpr int MaxDepth = 64;

  /// Parses `text` into `out`; false with `whyNot` set when it is not JSON, nests deeper
  /// than MaxDepth, or holds a number out of range.
  static bool Parse(std::string_view text, nlohmann::json& out, std::string& whyNot);
  static bool Parse(std::string_view text, nlohmann::ordered_json& out, std::string& whyNot);

  /// The first place where `text` nests deeper than `maxDepth` arrays and objects, or an
  /// empty string. Works on any text, JSON or not, without recursion.
  static std::string NestingProblem(std::string_view text, int maxDepth = MaxDepth);
};

}  // namespace Tamber::Engine
