/*
 * Checks that the event queue carries its events, their numbering and the count of dropped ones
 * from one run to the next, and how it behaves when its folder or log cannot be written. A restart
 * is played by building another EventQueue over the same temporary folder. Writes may land after
 * the call that caused them, so a test flushes the queue or lets it go out of scope before
 * reopening the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/analytics/EventQueue.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

using namespace Tamber;
using Engine::AnalyticsEvent;
using Engine::EventQueue;

namespace {
// The queue replaces the leading 0 with its own sequence number, counting from 1. Indexes of one
// digit keep all lines equally long on disk, which the byte cap test needs.
AnalyticsEvent Event(int index) {
  return {0,
          "id-" + std::to_string(index),
          "level_complete",
          1000 + index,
          {{"level_index", std::int64_t{index}}, {"level_name", std::string("level_done")}, {"ratio", 0.5}}};
}

std::vector<std::string> Ids(const EventQueue& queue) {
  std::vector<std::string> ids;
  for (const auto& e : queue.Oldest(queue.Size())) ids.push_back(e.Id);
  return ids;
}
}  // namespace

TEST(EventQueue, KeepsEventsAcrossRunsUntilAnUploadAcknowledgesThem) {
  Testing::TempDir dir;
  {
    EventQueue queue(dir.Path(), 100, 1 << 20);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(queue.Append(Event(i)));
  }
  EventQueue again(dir.Path(), 100, 1 << 20);
  ASSERT_EQ(Ids(again), (std::vector<std::string>{"id-1", "id-2", "id-3"}));
  const AnalyticsEvent first = again.Oldest(1).front();
  EXPECT_EQ(first.Sequence, 1u);
  EXPECT_EQ(first.Parameters, Event(1).Parameters) << "integers, texts and reals read back as they were";

  // Removes everything up to and including number 2, leaving event 3; the second argument is the
  // dropped count being acknowledged.
  again.Acknowledge(2, 0);
  again.Append(Event(4));
  again.Flush();
  EventQueue third(dir.Path(), 100, 1 << 20);
  EXPECT_EQ(Ids(third), (std::vector<std::string>{"id-3", "id-4"}));
  EXPECT_EQ(third.Oldest(2).back().Sequence, 4u) << "numbers go on after acknowledged ones";
  third.Acknowledge(4, 0);
  third.Flush();
  EXPECT_EQ(dir.Read("analytics/events.jsonl"), "") << "an empty queue leaves an empty log";
  EXPECT_EQ(EventQueue(dir.Path(), 100, 1 << 20).Size(), 0u);
}

TEST(EventQueue, AWriteCutShortIsDroppedAndCountedWhileTheWholeLinesStay) {
  Testing::TempDir dir;
  {
    EventQueue queue(dir.Path(), 100, 1 << 20);
    queue.Append(Event(1));
    queue.Append(Event(2));
  }
  std::string log = *dir.Read("analytics/events.jsonl");
  // 25 bytes of the first line, without its newline, play a write that stopped midway.
  dir.Write("analytics/events.jsonl", log + log.substr(0, 25));  // a torn third line
  // In place before the queue is built, as the torn line is reported during loading.
  Engine::LogCapture capture;
  EventQueue queue(dir.Path(), 100, 1 << 20);
  EXPECT_EQ(Ids(queue), (std::vector<std::string>{"id-1", "id-2"}));
  EXPECT_EQ(queue.Dropped(), 1u);
  EXPECT_EQ(capture.Errors().size(), 1u);
  EXPECT_EQ(dir.Read("analytics/events.jsonl"), log) << "the torn tail is gone before anything is appended";
  queue.Append(Event(3));
  queue.Flush();
  EXPECT_EQ(EventQueue(dir.Path(), 100, 1 << 20).Size(), 3u);
}

TEST(EventQueue, PastEitherCapTheOldestGoAndTheirNumberWaitsToBeReported) {
  struct Case {
    std::size_t maxEvents, maxBytes;
  };
  std::size_t line = 0;  // the bytes one event takes on disk; every test event takes as many
  {
    Testing::TempDir dir;
    EventQueue queue(dir.Path(), 100, 1 << 20);
    queue.Append(Event(1));
    line = queue.Bytes();
  }
  // Either cap holds three of the five events.
  for (const Case c : {Case{3, 1 << 20}, Case{10000, 3 * line + line / 2}}) {
    Testing::TempDir dir;
    {
      // The byte cap is three and a half lines: a fourth event passes it and pushes out the
      // oldest, so 4 and 5 cost events 1 and 2.
      EventQueue queue(dir.Path(), c.maxEvents, c.maxBytes);
      for (int i = 1; i <= 5; ++i) queue.Append(Event(i));
      EXPECT_LE(queue.Bytes(), c.maxBytes);
    }
    EventQueue queue(dir.Path(), c.maxEvents, c.maxBytes);
    EXPECT_EQ(Ids(queue), (std::vector<std::string>{"id-3", "id-4", "id-5"})) << c.maxEvents;
    EXPECT_EQ(queue.Dropped(), 2u) << "the count outlives the run";
    // Numbers start at 1, so 0 removes no event and only the dropped count falls, from 2 to 1.
    queue.Acknowledge(0, 1);  // an upload reported one of them
    EXPECT_EQ(queue.Dropped(), 1u);
  }
}

TEST(EventQueue, AFolderThatCannotBeWrittenKeepsEventsInMemoryAndSaysSoOnce) {
  Testing::TempDir dir;
  dir.Write("analytics", "a file where the folder should be");
  Engine::LogCapture capture;
  EventQueue queue(dir.Path(), 100, 1 << 20);
  EXPECT_FALSE(queue.Append(Event(1)));
  EXPECT_FALSE(queue.Append(Event(2)));
  EXPECT_EQ(queue.Size(), 2u);
  EXPECT_EQ(capture.Errors().size(), 1u);
}

TEST(EventQueue, ALogThatCanNoLongerBeWrittenIsSaidOnceOnTheCallersThreadAndTheEventsStayQueued) {
  Testing::TempDir dir;
  Engine::LogCapture capture;
  EventQueue queue(dir.Path(), 100, 1 << 20);
  // Made after the queue has opened, so the trouble shows up at the first write rather than in the
  // constructor.
  std::filesystem::create_directories(dir.Path() / "analytics/events.jsonl");  // taken by a folder
  EXPECT_TRUE(queue.Append(Event(1))) << "handed over: the failure comes later";
  queue.Flush();
  EXPECT_EQ(capture.Errors().size(), 1u);
  // False because the failure is known by now, yet the event still joins the queue in memory.
  EXPECT_FALSE(queue.Append(Event(2)));
  queue.Flush();
  EXPECT_EQ(queue.Size(), 2u);
  EXPECT_EQ(capture.Errors().size(), 1u);
}
