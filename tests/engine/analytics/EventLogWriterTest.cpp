#include <gtest/gtest.h>

#include <string>

#include "engine/analytics/EventLogWriter.h"
#include "support/TempDir.h"

using namespace Tamber;
using Engine::EventLogWriter;

// Whatever the writer's thread takes in at once, the files end as the frame left them: a
// new log holds the lines handed over before it (none is written twice), later lines follow
// it, and the newest state wins.
TEST(EventLogWriter, TheFilesEndAsHandedOverWithNoLineTwiceHoweverTheWritesFall) {
  for (int round = 0; round < 20; ++round) {
    Testing::TempDir dir;
    {
      EventLogWriter writer(dir.Path() / "log", dir.Path() / "state");
      writer.Append("a\n");
      writer.ReplaceState("1");
      if (round % 2) writer.Flush();
      writer.Append("b\n");
      writer.ReplaceLog("b\n");  // "a" was acknowledged
      writer.Append("c\n");
      writer.ReplaceState("2");
      writer.Append("d\n");
    }
    EXPECT_EQ(dir.Read("log"), "b\nc\nd\n") << round;
    EXPECT_EQ(dir.Read("state"), "2") << round;
  }
}

TEST(EventLogWriter, AFileThatCannotBeWrittenIsReportedOnceAndNothingMoreIsWritten) {
  Testing::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "log");  // a folder where the log should be
  EventLogWriter writer(dir.Path() / "log", dir.Path() / "state");
  writer.Append("a\n");
  writer.Flush();
  writer.ReplaceState("1");
  writer.Flush();
  const EventLogWriter::Failures failures = writer.TakeFailures();
  ASSERT_TRUE(failures.Refused);
  EXPECT_NE(failures.Refused->find("log"), std::string::npos) << *failures.Refused;
  EXPECT_FALSE(dir.Read("state")) << "refused: the state is not written either";
  EXPECT_FALSE(writer.TakeFailures().Refused) << "said once";
}

// A report is in the file before anything that counts it as sent (the game's save, written
// by a thread of its own) can land: with nothing waiting, Append writes before it returns.
TEST(EventLogWriter, LinesWithNothingWaitingBeforeThemAreInTheFileWhenAppendReturns) {
  Testing::TempDir dir;
  EventLogWriter writer(dir.Path() / "log", dir.Path() / "state");
  writer.Append("a\n");
  EXPECT_EQ(dir.Read("log"), "a\n");
  writer.Flush();
  writer.Append("b\n");
  EXPECT_EQ(dir.Read("log"), "a\nb\n");
}
