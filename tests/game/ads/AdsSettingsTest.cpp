/*
 * Loads the ads and skip-level settings through one call and checks the shipped files, the
 * overrides for a single run, and a table of broken files. Each broken case puts two files in
 * memory under the names the loader reads, with the fault in one of them. The load must then throw
 * an asset error whose text names the faulty field.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/AssetSource.h"
#include "game/ads/AdsSettings.h"
#include "game/assets/AssetError.h"
#include "game/composition/AdsInstaller.h"
#include "game/level/SkipLevelSettings.h"
#include "support/DataDir.h"

using namespace Tamber;

TEST(AdsSettings, TheShippedOnesHaveTheIdentifiersForms) {
  const Zemrold::AdsSetup setup = Zemrold::AdsSetup::Load(*Testing::Assets());
  // Checks length alone: 21 is three letters and 18 more characters, as in the test id
  // app0123456789abcdef01, and a zone id has two letters and 18, making 20.
  EXPECT_EQ(setup.Ads.APP_ID.size(), 21u);
  ASSERT_EQ(setup.Ads.ZONE_IDS.size(), 1u);
  EXPECT_EQ(setup.Ads.ZONE_IDS[0].size(), 20u);
  EXPECT_EQ(setup.SkipLevel.AmountOfIgnoredLevels, 2);
  EXPECT_GT(setup.Ads.Sandbox.VideoLength, 0.0f);
  // Overrides reach both halves of the setup, and fields left out, such as VideoLength, keep their
  // loaded value.
  const Zemrold::AdsSetup run = setup.With({.FillDelay = 0.5f, .NoFillChance = 1.0f, .SkipWait = 3.0f});
  EXPECT_EQ(run.Ads.Sandbox.FillDelay, 0.5f);
  EXPECT_EQ(run.Ads.Sandbox.NoFillChance, 1.0f);
  EXPECT_EQ(run.SkipLevel.WaitTime, 3.0f);
  EXPECT_EQ(run.Ads.Sandbox.VideoLength, setup.Ads.Sandbox.VideoLength);
}

TEST(AdsSettings, ABrokenFileNamesTheFieldAndWhatWasExpected) {
  // Left without its outer braces so that a case can append a Sandbox object before closing it.
  const std::string good = R"("APP_ID": "app0123456789abcdef01", "ZONE_IDS": ["vz0123456789abcdef01"],
                              "IronSourceAppKey": "0123abcd")";
  struct Case {
    const char* what;
    std::string ads;
    std::string skip;
    // A fragment to be found in the error text, not the whole message.
    std::string message;
  };
  const std::string skipGood = R"({"AmountOfIgnoredLevels": 2, "WaitTime": 30})";
  const Case cases[] = {
      {"an application id of the wrong form",
       R"({"APP_ID": "APP0123456789ABCDEF01", "ZONE_IDS": [], "IronSourceAppKey": ""})", skipGood, "APP_ID"},
      {"two zones",
       R"({"APP_ID": "app0123456789abcdef01", "ZONE_IDS": ["vz0123456789abcdef01", "vz0123456789abcdef02"]})", skipGood,
       "ZONE_IDS"},
      {"a zone too short", R"({"APP_ID": "app0123456789abcdef01", "ZONE_IDS": ["vz01"]})", skipGood, "ZONE_IDS[0]"},
      {"no key", R"({"APP_ID": "app0123456789abcdef01", "ZONE_IDS": ["vz0123456789abcdef01"]})", skipGood,
       "IronSourceAppKey"},
      {"a chance above one", "{" + good + R"(, "Sandbox": {"NoFillChance": 1.5}})", skipGood, "Sandbox.NoFillChance"},
      {"a negative video", "{" + good + R"(, "Sandbox": {"VideoLength": -1}})", skipGood, "Sandbox.VideoLength"},
      {"a fraction of a level", "{" + good + "}", R"({"AmountOfIgnoredLevels": 2.5, "WaitTime": 30})",
       "AmountOfIgnoredLevels"},
      {"a negative wait", "{" + good + "}", R"({"AmountOfIgnoredLevels": 2, "WaitTime": -1})", "WaitTime"},
      {"no wait", "{" + good + "}", R"({"AmountOfIgnoredLevels": 2})", "WaitTime"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::MemoryAssetSource assets;
    assets.Add(Zemrold::AdsSetup::AdsFile, c.ads);
    assets.Add(Zemrold::AdsSetup::SkipLevelFile, c.skip);
    try {
      Zemrold::AdsSetup::Load(assets);
      // Reached when the load accepts the broken file; an exception of another type is not caught
      // here and fails the test as well.
      ADD_FAILURE() << "loaded";
    } catch (const Zemrold::AssetError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}
