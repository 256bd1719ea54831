/*
 * Feeds small texts to the asset JSON reader and checks what it refuses, how it names the place,
 * and that it otherwise agrees with the nlohmann library. Parsing and the whole-number check are
 * tested apart: the first reports through an exception, the second through an empty optional.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/assets/AssetError.h"
#include "game/assets/AssetJson.h"

using namespace Tamber::Zemrold;

namespace {

// A depth of 3 gives [[[]]].
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Returns the message of the refusal, or an empty string when the text was read.
std::string ParseError(const std::string& text) {
  try {
    AssetJson::Parse(text, "a.json", "a test file");
  } catch (const AssetError& e) {
    EXPECT_EQ(e.File(), "a.json");
    return e.what();
  }
  return "";
}

// The limit itself, 64 levels, still reads and 65 does not. Numbers too large for a double are
// refused, 310 digits being past its maximum of about 1.8e308, while -1e-400, too small to hold,
// is accepted.
TEST(AssetJson, RefusesWhatNoReaderShouldWalkNamingTheField) {
  const struct {
    std::string Text;
    const char* Expected;  ///< part of the message; empty when the text reads
  } cases[] = {
      {Nested(AssetJson::MaxDepth), ""},
      {Nested(AssetJson::MaxDepth + 1), "nested deeper than 64 levels; expected a test file"},
      {Nested(70000), "nested deeper than 64 levels"},
      {R"({"a": {"b": [1, 2, 1e400]}})", "a.json: field \"a.b[2]\": the number 1e400 is too large to read"},
      {R"({"price": 5e642})", "field \"price\": the number 5e642 is too large to read"},
      {R"({"n": )" + std::string(310, '7') + "}", "field \"n\": the number 777777777777777777777777... is too large"},
      {R"({"n": -)" + std::string(310, '7') + "}", "field \"n\": the number -77777777777777777777777... is too large"},
      {R"({"n": 1e308, "m": -1e-400})", ""},
      {R"({"tiles": [{"id": 1}, {"id": ]})", "field \"tiles[1].id\": malformed JSON at byte"},
      {R"({"a": 1} {"b": 2})", "malformed JSON"},
      {"", "malformed JSON"},
  };
  for (const auto& c : cases) {
    const std::string error = ParseError(c.Text);
    // Needs a branch of its own, since searching for an empty string succeeds in any message.
    if (std::string(c.Expected).empty())
      EXPECT_EQ(error, "") << c.Text.substr(0, 80);
    else
      EXPECT_NE(error.find(c.Expected), std::string::npos) << c.Text.substr(0, 80) << "\n" << error;
  }
}

TEST(AssetJson, ReadsTheSameDocumentAsTheLibrary) {
  // Covers a repeated key and the largest unsigned 64-bit number, both of which must come out as
  // the library has them.
  const std::string text =
      R"({"b": [1, -2, 3.5, "x", null, true, {"c": []}], "a": {}, "a": {"d": 18446744073709551615}})";
  EXPECT_EQ(AssetJson::Parse(text, "a.json"), nlohmann::json::parse(text));
}

// Both limits are inclusive: 2147483647 passes as the maximum and 2147483648 is refused. The JSON
// type counts too, so 7.0, a quoted 7 and true are refused rather than converted.
TEST(AssetJson, WholeNumbersAreExactAndInRange) {
  const struct {
    const char* Text;
    std::int64_t Min, Max;
    std::optional<std::int64_t> Expected;
  } cases[] = {
      {"7", 1, 256, 7},
      {"4294967303", 1, 256, std::nullopt},  // 7 when cut to 32 bits
      {"2147483647", INT32_MIN, INT32_MAX, INT32_MAX},
      {"2147483648", INT32_MIN, INT32_MAX, std::nullopt},
      {"-2147483648", INT32_MIN, INT32_MAX, INT32_MIN},
      {"-1", 0, 10, std::nullopt},
      {"18446744073709551615", 0, INT64_MAX, std::nullopt},
      {"7.0", 1, 256, std::nullopt},
      {"\"7\"", 1, 256, std::nullopt},
      {"true", 0, 1, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AssetJson::WholeNumber(nlohmann::json::parse(c.Text), c.Min, c.Max), c.Expected) << c.Text;
}

}  // namespace
