#include <gtest/gtest.h>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/Preferences.h"
#include "game/autoplay/Autoplayer.h"
#include "game/composition/GameScene.h"
#include "game/composition/SavedProgress.h"
#include "game/storage/JsonStorage.h"
#include "support/DataDir.h"
#include "support/TempDir.h"

using namespace Tamber;
using namespace Tamber::Zemrold;

namespace {

// A save file as the game writes it: each record's JSON text under its id.
std::string SaveFile(const std::vector<std::pair<std::string, std::string>>& records) {
  nlohmann::json keys = nlohmann::json::array(), values = nlohmann::json::array();
  for (const auto& [key, value] : records) {
    keys.push_back(key);
    values.push_back(value);
  }
  return nlohmann::json{{"Keys", keys}, {"Values", values}}.dump();
}

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

nlohmann::json Progress(const Testing::TempDir& dir) {
  JsonStorage storage(dir.Path(), Engine::FileAccess::ReadOnly);
  storage.Initialize();
  return nlohmann::json::parse(SavedProgressJson(storage));
}

bool HasAside(const Testing::TempDir& dir) {
  for (const std::string& name : dir.Names())
    if (name.starts_with("GameSave.save.unreadable-")) return true;
  return false;
}

// Starts the game on the folder as it is and plays the first level it offers.
void PlayOneLevel(const Testing::TempDir& dir) {
  GameScene game({dir.Path(), false, Testing::Assets()});
  game.Start();
  Autoplayer player(Autoplayer::Of(game));
  ASSERT_TRUE(player.PlayLevel(1.0f / 60.0f, 60 * 120).Won);
  game.Shutdown();
}

}  // namespace

// Each save a hostile tester tried: the game starts, plays a level and saves a sane record,
// and whatever it could not use is kept aside, never silently lost.
TEST(HostileSaves, EveryOneStartsPlaysAndKeepsWhatItCouldNotUse) {
  const struct {
    const char* name;
    std::string save;
    int levelAfterOneWin;
    bool keptAside;         ///< the file as read stays on disk beside the new one
    bool complains = true;  ///< an error line says what was wrong
  } cases[] = {
      {"lowest level number", SaveFile({{"level", R"({"LevelNumber":-2147483648,"Session":1})"}}), 1, false},
      {"level number -1", SaveFile({{"level", R"({"LevelNumber":-1,"Session":1})"}}), 1, false},
      {"bonus level number -3",
       SaveFile({{"level", R"({"LevelNumber":6,"Session":1})"}, {"bonus_level", R"({"BonusLevelNumber":-3})"}}), 7,
       false},
      {"highest level number", SaveFile({{"level", R"({"LevelNumber":2147483647,"Session":1})"}}), 2147483647, false,
       false},
      {"highest session", SaveFile({{"level", R"({"LevelNumber":0,"Session":2147483647})"}}), 1, false, false},
      {"richest wallet", SaveFile({{"diamonds", R"({"Diamonds":2147483647})"}}), 1, false, false},
      {"nested 70,000 deep", Nested(70000), 1, true},
      {"5e642 in the file", R"({"Keys":[],"Values":[],"x":5e642})", 1, true},
      {"1e400 in a record", SaveFile({{"level", R"({"LevelNumber":1e400})"}}), 1, true},
      {"a 310-digit number", SaveFile({{"level", "{\"LevelNumber\":" + std::string(310, '9') + "}"}}), 1, true},
      {"a level number as text", SaveFile({{"level", R"({"LevelNumber":"5","Session":1})"}}), 1, true},
      {"a level number of 1e30", SaveFile({{"level", R"({"LevelNumber":1e30,"Session":1})"}}), 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::TempDir dir;
    dir.Write("GameSave.save", c.save);
    Engine::LogCapture log;
    PlayOneLevel(dir);
    const nlohmann::json progress = Progress(dir);
    EXPECT_EQ(progress["LevelNumber"], c.levelAfterOneWin);
    for (const char* field : {"LevelNumber", "Session", "BonusLevelNumber", "Diamonds", "Keys"})
      EXPECT_GE(progress[field].get<long long>(), 0) << field;
    EXPECT_EQ(HasAside(dir), c.keptAside);
    if (c.keptAside) {
      bool kept = false;
      for (const std::string& name : dir.Names())
        if (name.starts_with("GameSave.save.unreadable-")) kept = dir.Read(name) == c.save;
      EXPECT_TRUE(kept) << "the file as it was read";
    }
    EXPECT_EQ(!log.Errors().empty(), c.complains);
  }
}

TEST(HostileSaves, TheLargestCountersStayLargestAfterPlay) {
  Testing::TempDir dir;
  dir.Write("GameSave.save", SaveFile({{"level", R"({"LevelNumber":0,"Session":2147483647})"},
                                       {"diamonds", R"({"Diamonds":2147483647})"}}));
  PlayOneLevel(dir);
  const nlohmann::json progress = Progress(dir);
  EXPECT_EQ(progress["Session"], 2147483647);
  EXPECT_EQ(progress["Diamonds"], 2147483647);
}

TEST(HostileSaves, NumbersNoDoubleHoldsAndDeepNestingAreRefusedWithAReason) {
  for (const std::string& text : {std::string("5e642"), std::string("[1e400]"), std::string(310, '7'), Nested(65),
                                  "{\"a\":" + Nested(64) + "}"}) {
    nlohmann::json parsed;
    std::string whyNot;
    EXPECT_FALSE(Engine::JsonText::Parse(text, parsed, whyNot)) << text.substr(0, 20);
    EXPECT_FALSE(whyNot.empty());
  }
  // Exactly as deep as allowed; brackets inside strings never count, whatever the escapes.
  const std::pair<std::string, bool> depths[] = {
      {Nested(64), true},
      {"{\"a\":\"[[[[\",\"b\":" + Nested(63) + "}", true},
      {"{\"text\":\"\\\" " + std::string(70, '[') + "\"}", true},  // an escaped quote keeps the string open
      {"{\"a\":\"\\\\\",\"b\":" + Nested(64) + "}", false},        // an escaped backslash does not
  };
  for (const auto& [text, accepted] : depths) {
    nlohmann::json parsed;
    std::string whyNot;
    EXPECT_EQ(Engine::JsonText::Parse(text, parsed, whyNot), accepted) << text.substr(0, 30) << ": " << whyNot;
  }
}

TEST(HostileSaves, APreferenceNoDoubleHoldsSetsTheFileAsideAndOneNoIntegerHoldsFallsBackAlone) {
  // A number past a double's range is no JSON the game reads: the whole file goes aside. One
  // that is only no 32-bit integer is that field's problem.
  const std::pair<const char*, bool> cases[] = {
      {"{\"a\":5e642}", true}, {"{\"a\":1e400}", true}, {"{\"a\":1e30}", false}};
  for (const auto& [text, setAside] : cases) {
    Testing::TempDir dir;
    dir.Write("Preferences.json", text);
    Engine::LogCapture log;
    Engine::Preferences preferences(dir.Path());
    preferences.Initialize();
    EXPECT_FALSE(preferences.HasKey("a")) << text;
    EXPECT_EQ(!dir.Read("Preferences.json"), setAside) << text;
    EXPECT_EQ(log.Errors().size(), 1u) << text;
  }
}

TEST(HostileSaves, AFifoWhereTheSaveShouldBeIsSetAsideWithoutWaiting) {
  Testing::TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "GameSave.save").c_str(), 0644), 0);
  {
    JsonStorage reader(dir.Path(), Engine::FileAccess::ReadOnly);  // --state: reads, never moves
    reader.Initialize();
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"GameSave.save"});
  }
  PlayOneLevel(dir);
  EXPECT_TRUE(HasAside(dir));
  EXPECT_EQ(Progress(dir)["LevelNumber"], 1);
}

TEST(HostileSaves, OneGamePerDataFolderAndReadersNeverTouchTheGamesFiles) {
  Testing::TempDir dir;
  GameScene game({dir.Path(), false, Testing::Assets()});
  game.Start();
  GameScene second({dir.Path(), false, Testing::Assets()});
  EXPECT_THROW(second.Start(), Engine::DataFolderBusy);
  // A write of the running game, caught half-way: --state must leave it alone.
  dir.Write("GameSave.save.tmp-1-0", "{");
  JsonStorage reader(dir.Path(), Engine::FileAccess::ReadOnly);
  reader.Initialize();
  EXPECT_TRUE(dir.Read("GameSave.save.tmp-1-0"));
  game.Shutdown();
}

TEST(HostileSaves, ReadingAnUnreadableSaveForStateSaysSoAndMovesNothing) {
  Testing::TempDir dir;
  dir.Write("GameSave.save", "not a save");
  JsonStorage reader(dir.Path(), Engine::FileAccess::ReadOnly);
  reader.Initialize();
  EXPECT_TRUE(reader.WasUnreadable()) << "--state exits 1 on it";
  EXPECT_EQ(dir.Read("GameSave.save"), "not a save");
}
