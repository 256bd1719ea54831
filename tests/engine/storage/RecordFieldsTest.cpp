/*
 * Checks the conversion of a record to JSON text and back, using a small struct whose Fields
 * method hands its member names and members to a RecordFields visitor. The text from RecordToJson
 * is compared with exact strings and then read back by RecordFromJson, which fills an existing
 * record and returns whether it succeeded. The refusal tests also pass a string that receives the
 * reason, and check that the record kept its old values.
 */
#include "engine/storage/RecordFields.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

using namespace Tamber::Engine;
using testing::HasSubstr;

namespace {

// Declared out of alphabetical order on purpose: the text must follow the declaration.
struct Sample {
  std::int32_t Zeta = 7;
  std::string Alpha;
  std::vector<std::string> Mid;
  bool Flag = false;
  float Ratio = 0.5f;

  // Each call returns something that can be called again, so the chain runs left to right and sets
  // the member order in the text.
  void Fields(RecordFields& f) { f("Zeta", Zeta)("Alpha", Alpha)("Mid", Mid)("Flag", Flag)("Ratio", Ratio); }
  bool operator==(const Sample&) const = default;
};

}  // namespace

TEST(RecordFields, WritesOneMemberPerFieldInDeclarationOrder) {
  Sample sample;
  EXPECT_EQ(RecordToJson(sample), R"({"Zeta":7,"Alpha":"","Mid":[],"Flag":false,"Ratio":0.5})");
  // The quotes in Alpha must come out escaped, and the whole number 2.0f must keep its decimal
  // point.
  sample = {-3, "say \"hi\"", {"a", "b"}, true, 2.0f};
  EXPECT_EQ(RecordToJson(sample), R"({"Zeta":-3,"Alpha":"say \"hi\"","Mid":["a","b"],"Flag":true,"Ratio":2.0})");
}

TEST(RecordFields, EveryTypeRoundTrips) {
  const Sample cases[] = {
      {},
      {std::numeric_limits<std::int32_t>::min(), "back\\slash\nnew line", {"", "ünï", "tab\t"}, true, 0.1f},
      {std::numeric_limits<std::int32_t>::max(), "", {}, false, -1e30f},
  };
  for (Sample original : cases) {
    // These values differ from those of the cases, except Flag in the second one, so a member that
    // reading skipped would fail the comparison.
    Sample read{1, "x", {"y"}, true, 9.0f};
    ASSERT_TRUE(RecordFromJson(RecordToJson(original), read)) << RecordToJson(original);
    // The comparison is exact, so 0.1f and -1e30f must survive the trip through decimal text
    // without losing a bit.
    EXPECT_EQ(read, original) << RecordToJson(original);
  }
}

TEST(RecordFields, MissingMembersKeepTheRecordsValuesUnlessRefused) {
  Sample read{42, "kept", {"kept"}, true, 3.0f};
  ASSERT_TRUE(RecordFromJson(R"({"Alpha":"new","Unknown":[1,2]})", read));
  EXPECT_EQ(read, (Sample{42, "new", {"kept"}, true, 3.0f}));

  std::string whyNot;
  // Alpha is present and valid here, but Zeta, the first declared member, is absent. The whole
  // read is refused, so Alpha stays "new".
  EXPECT_FALSE(RecordFromJson(R"({"Alpha":"newer"})", read, &whyNot, MissingMembers::Refuse));
  EXPECT_THAT(whyNot, HasSubstr("\"Zeta\" is missing"));
  EXPECT_EQ(read.Alpha, "new");
}

// Each bad text is refused with a reason, and the record stays exactly as it was, even when
// members before the bad one were fine.
TEST(RecordFields, RefusesWrongTypesAndNonObjectsLeavingTheRecordUntouched) {
  // The integers lie one step outside the 32-bit range, and 1e40 is beyond the largest float,
  // about 3.4e38. The second string is only a fragment that the reason must contain.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"Zeta":"1"})", "\"Zeta\" is not a 32-bit integer"},
      {R"({"Zeta":1.5})", "\"Zeta\" is not a 32-bit integer"},
      {R"({"Zeta":2147483648})", "\"Zeta\" is not a 32-bit integer"},
      {R"({"Zeta":-2147483649})", "\"Zeta\" is not a 32-bit integer"},
      {R"({"Zeta":5,"Alpha":null})", "\"Alpha\" is not a string"},
      {R"({"Alpha":"ok","Mid":"a"})", "\"Mid\" is not an array of strings"},
      {R"({"Alpha":"ok","Mid":["a",1]})", "\"Mid\" is not an array of strings"},
      {R"({"Flag":1})", "\"Flag\" is not a boolean"},
      {R"({"Ratio":"0.5"})", "\"Ratio\" is not a number"},
      {R"({"Ratio":1e40})", "\"Ratio\" is not a number"},
      {"[]", "not a JSON object"},
      {"3", "not a JSON object"},
      {"", "parse error"},
      {"garbage", "parse error"},
      {R"({"Zeta":1} trailing)", "parse error"},
      {R"({"Zeta":1)", "parse error"},
  };
  for (auto [text, reason] : cases) {
    const Sample before{11, "before", {"b"}, true, 4.0f};
    Sample read = before;
    std::string whyNot;
    EXPECT_FALSE(RecordFromJson(text, read, &whyNot)) << text;
    EXPECT_THAT(whyNot, HasSubstr(reason)) << text;
    EXPECT_EQ(read, before) << text;
  }
}
