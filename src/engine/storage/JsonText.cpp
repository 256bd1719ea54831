/*
 * Parses JSON in two passes: a flat scan first bounds the nesting, then the library parses the
 * text. Both Parse overloads share one template, so they differ only in whether objects keep their
 * key order.
 */
#include "engine/storage/JsonText.h"

#include <nlohmann/json.hpp>

namespace Tamber::Engine {

namespace {
template <class Json>
bool ParseAny(std::string_view text, Json& out, std::string& whyNot) {
  // Must come before the parse: the depth limit is there to keep deep nesting away from the parser
  // and from the value it builds.
  whyNot = JsonText::NestingProblem(text);
  if (!whyNot.empty()) return false;
  try {
    out = Json::parse(text);
    return true;
  } catch (const nlohmann::json::exception& error) {  // malformed, or a number out of range
    whyNot = error.what();
    return false;
  }
}
}  // namespace

bool JsonText::Parse(std::string_view text, nlohmann::json& out, std::string& whyNot) {
  return ParseAny(text, out, whyNot);
}

bool JsonText::Parse(std::string_view text, nlohmann::ordered_json& out, std::string& whyNot) {
  return ParseAny(text, out, whyNot);
}

std::string JsonText::NestingProblem(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skipping it keeps an escaped quote from ending the string, so brackets after it still
        // count as text.
        ++i;  // the escaped character, whatever it is
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With maxDepth 2, "[[[" fails at byte 2, the third bracket.
      if (++depth > maxDepth)
        return "nested deeper than " + std::to_string(maxDepth) + " levels at byte " + std::to_string(i);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return {};
}

}  // namespace Tamber::Engine
