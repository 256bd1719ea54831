/*
 * Checks a store of integer preferences kept as one JSON object in Preferences.json. Initialize
 * loads the file, and later changes are written as they are made, so tests open a second store on
 * the same directory to see what reached the disk. Much of the attention goes to damaged input: a
 * file that cannot be parsed is moved aside, or left untouched if that fails, while a single bad
 * field costs only itself. Log output is captured to check that each such problem is reported
 * once.
 */
#include "engine/storage/Preferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "support/FrozenDirectory.h"
#include "support/TempDir.h"

using namespace Tamber::Engine;
using Tamber::Testing::TempDir;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::SizeIs;

namespace {
// Loads the directory's file as a fresh start would, so calling it again on the same directory
// shows what was saved.
Preferences Started(const TempDir& dir) {
  Preferences preferences(dir.Path());
  preferences.Initialize();
  return preferences;
}
}  // namespace

TEST(Preferences, SetGetHasDelete) {
  TempDir dir;
  Preferences preferences = Started(dir);
  EXPECT_FALSE(preferences.HasKey("launch_gate_confirmed"));
  EXPECT_EQ(preferences.GetInt("launch_gate_confirmed", -1), -1);

  preferences.SetInt("launch_gate_confirmed", 1);
  EXPECT_TRUE(preferences.HasKey("launch_gate_confirmed"));
  EXPECT_EQ(preferences.GetInt("launch_gate_confirmed", -1), 1);
  // Keys are case-sensitive.
  EXPECT_FALSE(preferences.HasKey("Launch_gate_confirmed"));

  preferences.SetInt("launch_gate_confirmed", 0);
  // A stored 0 is a value like any other and does not fall back to the default.
  EXPECT_EQ(preferences.GetInt("launch_gate_confirmed", -1), 0);

  preferences.DeleteKey("launch_gate_confirmed");
  EXPECT_FALSE(preferences.HasKey("launch_gate_confirmed"));
  EXPECT_EQ(preferences.GetInt("launch_gate_confirmed", 5), 5);
  // The first store is still alive here, so the deletion must have reached the file without
  // waiting for its destructor.
  EXPECT_EQ(Started(dir).HasKey("launch_gate_confirmed"), false);
}

TEST(Preferences, NothingIsWrittenUntilSomethingChanges) {
  TempDir dir;
  Preferences preferences = Started(dir);
  // Deleting a key that is not there counts as no change, so it must not create the file.
  preferences.DeleteKey("never_set");
  preferences.GetInt("never_set", 0);
  EXPECT_THAT(dir.Names(), ElementsAre());
}

TEST(Preferences, SurvivesAReload) {
  TempDir dir;
  {
    Preferences preferences = Started(dir);
    preferences.SetInt("low", std::numeric_limits<std::int32_t>::min());
    preferences.SetInt("high", std::numeric_limits<std::int32_t>::max());
    preferences.SetInt("gone", 3);
    preferences.SetInt("zero", 0);
    preferences.DeleteKey("gone");
  }
  const Preferences reloaded = Started(dir);
  EXPECT_EQ(reloaded.GetInt("low", 0), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(reloaded.GetInt("high", 0), std::numeric_limits<std::int32_t>::max());
  // The default of 9 tells a stored zero from a lost one.
  EXPECT_EQ(reloaded.GetInt("zero", 9), 0);
  EXPECT_FALSE(reloaded.HasKey("gone"));
  EXPECT_THAT(dir.Names(), ElementsAre("Preferences.json"));
}

TEST(Preferences, BrokenFileIsSetAsideWithOneErrorAndTheStoreStartsEmpty) {
  // An empty file counts as broken too, and "[1]" is valid JSON of the wrong kind, which gives a
  // reason of its own.
  const std::pair<const char*, const char*> cases[] = {
      {"garbage", "parse error"},
      {"", "parse error"},
      {"[1]", "not a JSON object"},
  };
  for (auto [contents, reason] : cases) {
    TempDir dir;
    dir.Write("Preferences.json", contents);
    LogCapture capture;
    Preferences preferences = Started(dir);

    ASSERT_THAT(capture.Errors(), SizeIs(1)) << contents;
    // The name ends in a time stamp the test cannot know, so its form is matched and the real name
    // is taken from the listing.
    ASSERT_THAT(dir.Names(), ElementsAre(MatchesRegex(R"(Preferences\.json\.unreadable-[0-9]{8}T[0-9]{6}Z)")));
    const std::string aside = dir.Names()[0];
    EXPECT_THAT(capture.Errors()[0], HasSubstr((dir / aside).string())) << contents;
    EXPECT_THAT(capture.Errors()[0], HasSubstr(reason)) << contents;
    EXPECT_EQ(dir.Read(aside), contents);
    EXPECT_FALSE(preferences.HasKey("a"));

    preferences.SetInt("b", 2);
    // With the broken file out of the way the store may write again, and the new file holds only
    // the new key.
    EXPECT_EQ(dir.Read("Preferences.json"), R"({"b":2})");
    EXPECT_EQ(dir.Read(aside), contents);
  }
}

TEST(Preferences, BrokenFileThatCannotBeSetAsideIsNeverOverwritten) {
  TempDir dir;
  dir.Write("Preferences.json", "garbage");
  Tamber::Testing::FrozenDirectory frozen(dir.Path());
  if (!frozen.Frozen()) GTEST_SKIP() << "cannot make the directory refuse renames here";
  LogCapture capture;
  Preferences preferences = Started(dir);
  // The directory is writable again before SetInt, so the exception below comes from the store's
  // own refusal and not from the file system.
  frozen.Thaw();

  ASSERT_THAT(capture.Errors(), SizeIs(1));
  EXPECT_THAT(capture.Errors()[0], HasSubstr((dir / "Preferences.json").string()));
  EXPECT_THROW(preferences.SetInt("a", 1), std::runtime_error);
  // The value is kept in memory although saving it threw.
  EXPECT_EQ(preferences.GetInt("a", 0), 1);
  EXPECT_EQ(dir.Read("Preferences.json"), "garbage");
  EXPECT_THAT(dir.Names(), ElementsAre("Preferences.json"));
}

TEST(Preferences, AWronglyTypedFieldFallsBackAloneAndIsWrittenBackAsItWas) {
  // Numbers in quotes, fractions and other JSON types are refused, as are integers outside 32
  // bits: 4294967296 is 2^32, which would become 0 if cut to 32 bits, and -2147483649 is one below
  // the lowest value.
  const char* wrong[] = {R"("NaN")", R"("1")", "1.5", "4294967296", "-2147483649", "null", "true", R"({"deep":[1]})"};
  for (const char* value : wrong) {
    TempDir dir;
    dir.Write("Preferences.json", std::string(R"({"launch_gate_confirmed":1,"sound_volume":)") + value + "}");
    LogCapture capture;
    Preferences preferences = Started(dir);

    EXPECT_EQ(preferences.GetInt("launch_gate_confirmed", 0), 1) << "the consent holds beside " << value;
    // A refused field counts as absent, so callers get their own default.
    EXPECT_FALSE(preferences.HasKey("sound_volume")) << value;
    EXPECT_EQ(preferences.GetInt("sound_volume", 80), 80) << value;
    ASSERT_THAT(capture.Errors(), SizeIs(1)) << value;
    EXPECT_THAT(capture.Errors()[0], HasSubstr((dir / "Preferences.json").string()));
    EXPECT_THAT(capture.Errors()[0], HasSubstr("\"sound_volume\""));
    EXPECT_THAT(dir.Names(), ElementsAre("Preferences.json")) << "nothing set aside";

    // Saving another key rewrites the file, so the store has to carry the refused value along or
    // it would be lost here.
    preferences.SetInt("show_fps", 1);
    const Preferences again = Started(dir);
    EXPECT_EQ(again.GetInt("show_fps", 0), 1);
    EXPECT_EQ(again.GetInt("launch_gate_confirmed", 0), 1);
    EXPECT_THAT(*dir.Read("Preferences.json"), HasSubstr(std::string(R"("sound_volume":)") + value))
        << "kept as it was";
  }
}
