/*
 * Pins how JsonStorage turns records into the one file GameSave.save and back, mostly by comparing
 * exact file text. Tests work in a temporary directory, start a storage on it through one helper,
 * then save, load and read the raw file; starting another storage on the same directory stands for
 * the next run of the game. The file is an object with two parallel arrays: Values[i] is the JSON
 * text of the record whose id is Keys[i]. Where error lines matter, a LogCapture is set up before
 * the step whose errors are counted.
 */
#include "game/storage/JsonStorage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <system_error>

#include "SaveRecords.h"
#include "engine/core/Log.h"
#include "support/FrozenDirectory.h"
#include "support/TempDir.h"

using namespace Tamber::Zemrold;
using namespace Tamber::Testing;
using Tamber::Engine::LogCapture;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::SizeIs;

namespace {

// Anything a test wants found at start has to be in the directory before this call, because an
// existing save is read, and set aside if unreadable, during it. Returning the local by value
// needs JsonStorage to be movable or copyable.
JsonStorage Started(const TempDir& dir) {
  JsonStorage storage(dir.Path());
  storage.Initialize();
  return storage;
}

// A save file as the game writes it, with three records out of alphabetical order.
const std::string HandWritten =
    R"({"Keys":["diamonds","level","skins"],"Values":["{\"Diamonds\":12}","{\"LevelNumber\":8,\"Session\":4}",)"
    R"("{\"SelectedId\":\"gold\",\"UnlockedIds\":[\"basic\",\"gold\"]}"]})";

}  // namespace

TEST(JsonStorage, WritesTheSaveFileByteForByte) {
  TempDir dir;
  JsonStorage storage = Started(dir);
  // Saved as level, then diamonds: the expected Keys follow the order of saving, where a sorted
  // container would have put diamonds first. Each value is JSON held inside a JSON string, hence
  // the escaped quotes.
  LevelRecord level{3, 2};
  DiamondsRecord diamonds{5};
  storage.Save("level", level);
  storage.Save("diamonds", diamonds);
  EXPECT_EQ(dir.Read("GameSave.save"),
            R"({"Keys":["level","diamonds"],"Values":["{\"LevelNumber\":3,\"Session\":2}","{\"Diamonds\":5}"]})");
  // Nothing else may stay behind in the directory, such as a temporary file from the write.
  EXPECT_THAT(dir.Names(), ElementsAre("GameSave.save"));
}

TEST(JsonStorage, LoadsAHandWrittenFileAndKeepsItsOrderForLaterSaves) {
  TempDir dir;
  dir.Write("GameSave.save", HandWritten);
  // Created before the start, so that an error raised while reading the file would be caught too.
  LogCapture capture;
  JsonStorage storage = Started(dir);
  // The fallback holds 0 and the file 12, so a load that quietly fell back would fail here. The
  // next two loads work the same way.
  EXPECT_EQ(storage.Load("diamonds", DiamondsRecord{}), DiamondsRecord{12});
  EXPECT_EQ(storage.Load("level", LevelRecord{}), (LevelRecord{8, 4}));
  EXPECT_EQ(storage.Load("skins", SkinsRecord{}), (SkinsRecord{"gold", {"basic", "gold"}}));
  EXPECT_THAT(capture.Errors(), IsEmpty());

  // One new id and one known id: "keys" goes to the end, while "level" stays second with its new
  // numbers. The untouched diamonds and skins come out with the text they had.
  KeysRecord keys{1};
  LevelRecord level{9, 5};
  storage.Save("keys", keys);
  storage.Save("level", level);
  EXPECT_EQ(dir.Read("GameSave.save"),
            R"({"Keys":["diamonds","level","skins","keys"],"Values":["{\"Diamonds\":12}",)"
            R"("{\"LevelNumber\":9,\"Session\":5}","{\"SelectedId\":\"gold\",\"UnlockedIds\":[\"basic\",\"gold\"]}",)"
            R"("{\"Keys\":1}"]})");
}

TEST(JsonStorage, FirstStartGivesDefaultsAndWritesNothingUntilTheFirstSave) {
  TempDir dir;
  LogCapture capture;
  JsonStorage storage = Started(dir);
  // The fallbacks in this test differ from the types' own zero or empty defaults, so the results
  // must be the caller's fallbacks. LevelRecord{1, 1}, for instance, is not the {0, 0} of a
  // default record.
  EXPECT_EQ(storage.Load("level", LevelRecord{1, 1}), (LevelRecord{1, 1}));
  EXPECT_EQ(storage.Load("bonus_level", BonusLevelRecord{2}), BonusLevelRecord{2});
  EXPECT_EQ(storage.Load("diamonds", DiamondsRecord{3}), DiamondsRecord{3});
  EXPECT_EQ(storage.Load("keys", KeysRecord{4}), KeysRecord{4});
  EXPECT_EQ(storage.Load("skins", SkinsRecord{"basic", {"basic"}}), (SkinsRecord{"basic", {"basic"}}));
  EXPECT_THAT(dir.Names(), IsEmpty());

  KeysRecord keys{6};
  storage.Save("keys", keys);
  // Only the saved id is written: handing out a fallback for the five ids above did not store it.
  EXPECT_EQ(dir.Read("GameSave.save"), R"({"Keys":["keys"],"Values":["{\"Keys\":6}"]})");
  EXPECT_THAT(capture.Errors(), IsEmpty());
}

TEST(JsonStorage, SavingAnIdAgainReplacesItInPlace) {
  TempDir dir;
  JsonStorage storage = Started(dir);
  LevelRecord level{1, 1};
  DiamondsRecord diamonds{5};
  KeysRecord keys{2};
  storage.Save("level", level);
  storage.Save("diamonds", diamonds);
  storage.Save("keys", keys);
  // Changes the middle one of three ids. Had the storage removed and appended it, Keys would read
  // level, keys, diamonds.
  diamonds.Diamonds = 9;
  storage.Save("diamonds", diamonds);
  EXPECT_EQ(dir.Read("GameSave.save"),
            R"({"Keys":["level","diamonds","keys"],"Values":["{\"LevelNumber\":1,\"Session\":1}",)"
            R"("{\"Diamonds\":9}","{\"Keys\":2}"]})");
  // Asks the storage that did the save, then a new one that can know the 9 only from the file.
  EXPECT_EQ(storage.Load("diamonds", DiamondsRecord{}), DiamondsRecord{9});
  EXPECT_EQ(Started(dir).Load("diamonds", DiamondsRecord{}), DiamondsRecord{9});
}

TEST(JsonStorage, EveryLoadIsAFreshObject) {
  TempDir dir;
  JsonStorage storage = Started(dir);
  SkinsRecord skins{"gold", {"basic", "gold"}};
  storage.Save("skins", skins);
  SkinsRecord first = storage.Load("skins", SkinsRecord{});
  const SkinsRecord second = storage.Load("skins", SkinsRecord{});
  EXPECT_EQ(first, second);
  // Alters the caller's own list. If loads shared one object, the next load would return the added
  // id as well.
  first.UnlockedIds.push_back("changed after loading");
  EXPECT_EQ(storage.Load("skins", SkinsRecord{}), skins);

  const SkinsRecord fallback{"basic", {"basic"}};
  EXPECT_EQ(storage.Load("never_saved", fallback), fallback);
}

TEST(JsonStorage, IdsCompareWithCase) {
  TempDir dir;
  JsonStorage storage = Started(dir);
  KeysRecord lower{3}, upper{8};
  storage.Save("keys", lower);
  storage.Save("Keys", upper);
  // A const storage is enough for loading, and being newly started it has only the file to go by,
  // so both spellings must have been written as separate ids.
  const JsonStorage reloaded = Started(dir);
  EXPECT_EQ(reloaded.Load("keys", KeysRecord{}), KeysRecord{3});
  EXPECT_EQ(reloaded.Load("Keys", KeysRecord{}), KeysRecord{8});
  // The fallback of -1 is neither 3, 8 nor the default 0, so a match with either stored spelling
  // would show.
  EXPECT_EQ(reloaded.Load("KEYS", KeysRecord{-1}), KeysRecord{-1});
}

TEST(JsonStorage, TextsAndListsRoundTrip) {
  // The second member is the entry as it stands in the file, outer quotes included. Text is
  // escaped twice: a quote in SelectedId becomes \" in the record's JSON and \\\" once that JSON
  // is put in a string; a line break becomes \n and then \\n. Letters such as ü stay as they are.
  const std::pair<SkinsRecord, std::string> cases[] = {
      {{}, R"("{\"SelectedId\":\"\",\"UnlockedIds\":[]}")"},
      {{"", {"a", "b"}}, R"("{\"SelectedId\":\"\",\"UnlockedIds\":[\"a\",\"b\"]}")"},
      {{"quote\" back\\slash", {"ünï", "line\nbreak", ""}},
       R"("{\"SelectedId\":\"quote\\\" back\\\\slash\",\"UnlockedIds\":[\"ünï\",\"line\\nbreak\",\"\"]}")"},
  };
  // Copies each pair, since the array is const and a record's Fields is a non-const method.
  for (auto [skins, storedText] : cases) {
    TempDir dir;
    JsonStorage storage = Started(dir);
    storage.Save("skins", skins);
    EXPECT_EQ(dir.Read("GameSave.save"), R"({"Keys":["skins"],"Values":[)" + storedText + "]}");
    // The fallback {"x", {"y"}} equals none of the cases, so even the empty record in the first
    // one must have come from the file.
    EXPECT_EQ(Started(dir).Load("skins", SkinsRecord{"x", {"y"}}), skins) << storedText;
  }
}

TEST(JsonStorage, UnreadableFileIsSetAsideAndPlayStartsFromDefaults) {
  // Each row pairs a file's contents with words the error must hold. They go from text that is no
  // JSON, through a wrong outer shape, to arrays that do not pair up: ["level","keys"] against
  // ["{}"] is two ids for one text.
  const std::pair<std::string, std::string> cases[] = {
      {"garbage", "parse error"},
      {"", "parse error"},
      {R"({"Keys":["level"],"Values":["{\"Level)", "parse error"},
      {R"(["level"])", "not a JSON object"},
      {R"({"Keys":["level"]})", "\"Values\" is missing"},
      {R"({"Values":[]})", "\"Keys\" is missing"},
      {R"({"Keys":["level","keys"],"Values":["{}"]})", "differ in length"},
      {R"({"Keys":["level"],"Values":[{"LevelNumber":3}]})", "\"Values\" is not an array of strings"},
      {R"({"Keys":"level","Values":"{}"})", "\"Keys\" is not an array of strings"},
  };
  for (const auto& [contents, reason] : cases) {
    TempDir dir;
    dir.Write("GameSave.save", contents);
    LogCapture capture;
    JsonStorage storage = Started(dir);

    // ASSERT rather than EXPECT, because the lines below index Errors()[0] and Names()[0], which
    // need an element there.
    ASSERT_THAT(capture.Errors(), SizeIs(1)) << contents;
    // A single entry with the new name also proves that the old name is free, which is what lets
    // the save further down write normally.
    ASSERT_THAT(dir.Names(), ElementsAre(MatchesRegex(R"(GameSave\.save\.unreadable-[0-9]{8}T[0-9]{6}Z)")));
    const std::string aside = dir.Names()[0];
    EXPECT_THAT(capture.Errors()[0], HasSubstr((dir / aside).string())) << contents;
    EXPECT_THAT(capture.Errors()[0], HasSubstr(reason)) << contents;
    // The file is moved with its bytes unchanged, and it is compared again after the next save has
    // written a new file beside it.
    EXPECT_EQ(dir.Read(aside), contents);
    EXPECT_EQ(storage.Load("level", LevelRecord{1, 1}), (LevelRecord{1, 1}));

    DiamondsRecord diamonds{7};
    storage.Save("diamonds", diamonds);
    EXPECT_EQ(dir.Read("GameSave.save"), R"({"Keys":["diamonds"],"Values":["{\"Diamonds\":7}"]})");
    EXPECT_EQ(dir.Read(aside), contents);
    // Still the one line from the start: falling back to a default and saving afresh add no errors
    // of their own.
    EXPECT_THAT(capture.Errors(), SizeIs(1));
  }
}

// Something that is there but cannot be read at all is kept aside just the same.
TEST(JsonStorage, SaveFileThatCannotBeReadIsSetAside) {
  TempDir dir;
  // A directory under the save file's name exists but cannot be read as a file. Setting it aside
  // by a rename carries its contents along, which the file inside proves.
  std::filesystem::create_directory(dir / "GameSave.save");
  dir.Write("GameSave.save/inside", "kept");
  LogCapture capture;
  JsonStorage storage = Started(dir);
  ASSERT_THAT(capture.Errors(), SizeIs(1));
  ASSERT_THAT(dir.Names(), ElementsAre(MatchesRegex(R"(GameSave\.save\.unreadable-[0-9]{8}T[0-9]{6}Z)")));
  EXPECT_THAT(capture.Errors()[0], HasSubstr((dir / dir.Names()[0]).string()));
  EXPECT_EQ(dir.Read(dir.Names()[0] + "/inside"), "kept");

  KeysRecord keys{1};
  storage.Save("keys", keys);
  EXPECT_EQ(dir.Read("GameSave.save"), R"({"Keys":["keys"],"Values":["{\"Keys\":1}"]})");
}

// If the unreadable file cannot be moved aside at start, it may still be the player's only
// copy: later saves must refuse to replace it, even once the directory accepts writes again.
TEST(JsonStorage, UnreadableFileThatCannotBeSetAsideIsNeverOverwritten) {
  TempDir dir;
  dir.Write("GameSave.save", "garbage");
  // Frozen before the start, so the file is found unreadable but cannot be renamed.
  FrozenDirectory frozen(dir.Path());
  if (!frozen.Frozen()) GTEST_SKIP() << "cannot make the directory refuse renames here";
  LogCapture capture;
  JsonStorage storage = Started(dir);
  // Thawed before any save: from here on the directory would accept a write, so the refusal below
  // must come from what the storage remembers of its start.
  frozen.Thaw();

  ASSERT_THAT(capture.Errors(), SizeIs(1));
  EXPECT_THAT(capture.Errors()[0], HasSubstr((dir / "GameSave.save").string()));
  EXPECT_THAT(capture.Errors()[0], HasSubstr("parse error"));
  EXPECT_EQ(storage.Load("diamonds", DiamondsRecord{3}), DiamondsRecord{3});
  DiamondsRecord diamonds{7};
  storage.Save("diamonds", diamonds);  // refused, said once, kept in memory: play goes on
  EXPECT_TRUE(storage.Unsaved());
  ASSERT_THAT(capture.Errors(), SizeIs(2));
  EXPECT_THAT(capture.Errors()[1], HasSubstr("not overwriting it"));
  // The fallback would be 0, so the 7 comes from memory, while the file on disk still holds its
  // old contents.
  EXPECT_EQ(storage.Load("diamonds", DiamondsRecord{}), DiamondsRecord{7});
  EXPECT_EQ(dir.Read("GameSave.save"), "garbage");
  EXPECT_THAT(dir.Names(), ElementsAre("GameSave.save"));
}

// A record that does not read as its type gives its default; since the default would
// overwrite it at the next save, the file as it was read is kept aside once, first.
TEST(JsonStorage, StoredTextOfTheWrongShapeGivesTheDefaultAndTheFileIsKeptAsideOnce) {
  TempDir dir;
  // Three records fail in different ways: a string where a number belongs, text that is no JSON,
  // and a number where a string belongs. The fourth is good, and the outer object is sound, so the
  // start itself has nothing to set aside.
  const std::string file =
      R"({"Keys":["diamonds","level","skins","keys"],"Values":["{\"Diamonds\":\"five\"}","not json",)"
      R"("{\"SelectedId\":3}","{\"Keys\":2}"]})";
  dir.Write("GameSave.save", file);
  JsonStorage storage = Started(dir);

  // The loads use different record types, so each is wrapped in a function without arguments and
  // one loop can run them all.
  struct Case {
    std::string Id;
    std::function<void()> LoadAndCheck;
  };
  const Case cases[] = {
      {"diamonds", [&] { EXPECT_EQ(storage.Load("diamonds", DiamondsRecord{4}), DiamondsRecord{4}); }},
      {"level",
       [&] {
         EXPECT_EQ(storage.Load("level", LevelRecord{1, 2}), (LevelRecord{1, 2}));
       }},
      {"skins",
       [&] {
         EXPECT_EQ(storage.Load("skins", SkinsRecord{"basic", {}}), (SkinsRecord{"basic", {}}));
       }},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so that one error line is counted per bad id and not over the
    // whole loop.
    LogCapture capture;
    c.LoadAndCheck();
    ASSERT_THAT(capture.Errors(), SizeIs(1)) << c.Id;
    EXPECT_THAT(capture.Errors()[0], HasSubstr("\"" + c.Id + "\""));
  }
  // A good record still loads after its neighbours have failed.
  EXPECT_EQ(storage.Load("keys", KeysRecord{}), KeysRecord{2});
  // Loading a default does not rewrite the save; the file keeps its bytes until something is
  // saved.
  EXPECT_EQ(dir.Read("GameSave.save"), file);
  const auto names = dir.Names();
  // Two names after three failed loads: the save and one copy, not a copy per failure. The checks
  // below rely on the plain name being listed first.
  ASSERT_THAT(names, SizeIs(2));
  EXPECT_THAT(names[1], HasSubstr("GameSave.save.unreadable-"));
  EXPECT_EQ(dir.Read(names[1]), file);
}

// A stored text may predate a field: the missing field takes the record type's own default,
// not the caller's fallback, because the rest of the record did load.
TEST(JsonStorage, FieldsMissingFromStoredTextTakeTheTypesDefaults) {
  TempDir dir;
  dir.Write("GameSave.save", R"({"Keys":["level"],"Values":["{\"LevelNumber\":6}"]})");
  // LevelNumber 6 comes from the text. Session is absent and becomes the type's 0, not the
  // fallback's 9.
  EXPECT_EQ(Started(dir).Load("level", LevelRecord{1, 9}), (LevelRecord{6, 0}));
}

TEST(JsonStorage, RepeatedIdKeepsItsFirstRecord) {
  TempDir dir;
  // "diamonds" stands at both ends with 1 and 3. This is accepted without an error, and the
  // earlier entry wins.
  dir.Write("GameSave.save", R"({"Keys":["diamonds","level","diamonds"],"Values":["{\"Diamonds\":1}",)"
                             R"("{\"LevelNumber\":2,\"Session\":1}","{\"Diamonds\":3}"]})");
  LogCapture capture;
  JsonStorage storage = Started(dir);
  EXPECT_THAT(capture.Errors(), IsEmpty());
  EXPECT_EQ(storage.Load("diamonds", DiamondsRecord{}), DiamondsRecord{1});

  KeysRecord keys{4};
  storage.Save("keys", keys);
  // The second "diamonds" is gone after the next save, so the four entries one might expect are
  // three, still in their first order.
  EXPECT_EQ(dir.Read("GameSave.save"), R"({"Keys":["diamonds","level","keys"],"Values":["{\"Diamonds\":1}",)"
                                       R"("{\"LevelNumber\":2,\"Session\":1}","{\"Keys\":4}"]})");
}

// A folder that cannot be written (here: gone) never ends play: one error line, the
// progress stays in memory, and the next save or the quit writes it when it can.
TEST(JsonStorage, AFailedWriteIsSaidOnceKeptInMemoryAndTriedAgainAtTheNextSaveAndAtQuit) {
  TempDir dir;
  JsonStorage storage = Started(dir);
  // This plain remove works only on an empty directory, so it also relies on the start having
  // written nothing.
  std::filesystem::remove(dir.Path());
  LogCapture capture;
  DiamondsRecord diamonds{5};
  storage.Save("diamonds", diamonds);
  diamonds.Diamonds = 6;
  storage.Save("diamonds", diamonds);
  // Two saves failed but one line was logged: a repeat of the failure stays silent while Unsaved
  // keeps reporting it.
  ASSERT_THAT(capture.Errors(), SizeIs(1));
  EXPECT_THAT(capture.Errors()[0], HasSubstr((dir / "GameSave.save").string()));
  EXPECT_TRUE(storage.Unsaved());
  EXPECT_EQ(storage.Load("diamonds", DiamondsRecord{}), DiamondsRecord{6});

  std::filesystem::create_directories(dir.Path());
  diamonds.Diamonds = 7;
  storage.Save("diamonds", diamonds);
  EXPECT_FALSE(storage.Unsaved());
  EXPECT_EQ(Started(dir).Load("diamonds", DiamondsRecord{}), DiamondsRecord{7});

  // By now the directory holds a save file, so it takes remove_all to clear it.
  std::filesystem::remove_all(dir.Path());
  diamonds.Diamonds = 8;
  storage.Save("diamonds", diamonds);
  // The directory is back, but no further save follows, so only Dispose is left to write the
  // pending 8.
  std::filesystem::create_directories(dir.Path());
  storage.Dispose();
  EXPECT_EQ(Started(dir).Load("diamonds", DiamondsRecord{}), DiamondsRecord{8});
}

TEST(JsonStorage, LeftoversOfAnInterruptedWriteAreIgnoredAndCleared) {
  TempDir dir;
  dir.Write("GameSave.save", HandWritten);
  // A half-written file whose name starts with the save's own name. Its text breaks off, so
  // reading it in place of the real save would fail.
  dir.Write("GameSave.save.tmp-4242-0", R"({"Keys":["diamonds"],"Val)");
  LogCapture capture;
  JsonStorage storage = Started(dir);
  EXPECT_THAT(capture.Errors(), IsEmpty());
  EXPECT_EQ(storage.Load("diamonds", DiamondsRecord{}), DiamondsRecord{12});
  // No save took place in this test, so the leftover was cleared without one.
  EXPECT_THAT(dir.Names(), ElementsAre("GameSave.save"));
}
