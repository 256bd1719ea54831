/*
 * Checks that a file is moved aside under its own name plus a marker and a time stamp. Each test
 * works in its own temporary directory and passes the moment in, so the expected names can be
 * written out in full.
 */
#include "engine/storage/UnreadableFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <system_error>

#include "support/TempDir.h"

using namespace Tamber::Engine;
using namespace std::chrono;
using Tamber::Testing::TempDir;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {
// The stamp holds whole seconds, so the 250 ms leave no trace: 04:15:07.250 becomes 041507.
const system_clock::time_point Moment = sys_days{2026y / 12 / 23} + 4h + 15min + 7s + 250ms;
}

TEST(UnreadableFile, MovesTheFileToAUtcStampedNameKeepingItsBytes) {
  TempDir dir;
  dir.Write("GameSave.save", "garbage");
  const auto aside = UnreadableFile::SetAside(dir / "GameSave.save", Moment);
  EXPECT_EQ(aside, dir / "GameSave.save.unreadable-20261223T041507Z");
  EXPECT_THAT(dir.Names(), ElementsAre("GameSave.save.unreadable-20261223T041507Z"));
  EXPECT_EQ(dir.Read(aside.filename()), "garbage");
}

TEST(UnreadableFile, NeverReplacesAnEarlierSetAsideFile) {
  TempDir dir;
  const std::string contents[] = {"first", "second", "third"};
  for (const std::string& text : contents) {
    dir.Write("GameSave.save", text);
    // The moment is the same in all three rounds, so the names would collide; the second and third
    // get -2 and -3.
    UnreadableFile::SetAside(dir / "GameSave.save", Moment);
  }
  EXPECT_EQ(dir.Read("GameSave.save.unreadable-20261223T041507Z"), "first");
  EXPECT_EQ(dir.Read("GameSave.save.unreadable-20261223T041507Z-2"), "second");
  EXPECT_EQ(dir.Read("GameSave.save.unreadable-20261223T041507Z-3"), "third");
  EXPECT_EQ(dir.Names().size(), 3u);
}

TEST(UnreadableFile, ThrowsNamingTheFileWhenItCannotBeMoved) {
  TempDir dir;
  // Caught by hand because the message must also contain the full path.
  try {
    UnreadableFile::SetAside(dir / "Missing.save", Moment);
    FAIL() << "expected a system_error";
  } catch (const std::system_error& error) {
    EXPECT_THAT(error.what(), HasSubstr((dir / "Missing.save").string()));
  }
}
