/*
 * Runs the analytics service against an in-memory web client and a clock moved by hand, to check
 * when queued events are uploaded, retried or kept. A test queues events with LevelComplete and
 * then calls Frame, which moves the clock, lets the client deliver its answers and ticks the
 * service so that it can send. Services built in one test share its temporary folder, so events
 * left by one are found by the next unless the folder is cleared.
 */
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/analytics/AnalyticsService.h"
#include "engine/core/Log.h"
#include "engine/net/FixedNetworkStatus.h"
#include "engine/net/MemoryWebClient.h"
#include "support/ManualClock.h"
#include "support/TempDir.h"

using namespace Tamber;
using namespace std::chrono_literals;
using Engine::WebRequest;
using Engine::WebResponse;

struct Uploads : testing::Test {
  Engine::AnalyticsSettings Settings(std::string endpoint = "http://collector.test:4318") {
    Engine::AnalyticsSettings s;
    s.Endpoint = std::move(endpoint);
    // Two to a batch, so five events need three requests of 2, 2 and 1.
    s.BatchEvents = 2;
    return s;
  }
  Engine::AnalyticsService& Service(Engine::AnalyticsSettings settings) {
    // Destroys the service of an earlier call first, so references to it end here; the new one
    // reads the queue left in the same folder.
    service.emplace(dir.Path(), settings, web, network, clock, "1.2.3");
    return *service;
  }
  /// One frame: the web client's poll, then the service's tick.
  void Frame(std::chrono::milliseconds step = 16ms) {
    clock.Advance(step);
    // Polled before the tick, so the service sees an answer in the frame it arrives in.
    web.Poll();
    service->Tick();
  }
  /// The event ids of a request body.
  static std::vector<std::string> Ids(const WebRequest& request) {
    std::vector<std::string> ids;
    const auto body = nlohmann::json::parse(request.Body);
    // Looks only in the first resource and scope, and finds the id by its key rather than its
    // place among the attributes.
    for (const auto& record : body["resourceLogs"][0]["scopeLogs"][0]["logRecords"])
      for (const auto& a : record["attributes"])
        if (a["key"] == "event.id") ids.push_back(a["value"]["stringValue"]);
    return ids;
  }

  Testing::TempDir dir;
  Engine::MemoryWebClient web;
  Engine::FixedNetworkStatus network{true};
  Testing::ManualClock clock;
  // Last, so that it is destroyed first, while the folder, client, network and clock it was given
  // still exist.
  std::optional<Engine::AnalyticsService> service;
};

TEST_F(Uploads, ACollectorOnThisMachineIsReachedWithOnlyLoopbackUp) {
  network.SetReachable(false);
  web.SetHandler([](const WebRequest&) { return WebResponse{200, "{}"}; });
  // The fourth only begins like a loopback address; its host is an ordinary domain name, so with
  // the network down its event must stay queued.
  const std::pair<const char*, bool> endpoints[] = {{"http://localhost:4318", true},
                                                    {"http://127.0.0.1:4318/v1/logs", true},
                                                    {"http://[::1]:4318", true},
                                                    {"http://127.0.0.1.example.com", false},
                                                    {"https://collector.test", false}};
  for (const auto& [endpoint, local] : endpoints) {
    auto& analytics = Service(Settings(endpoint));
    analytics.LevelComplete("level_done", 1);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(analytics.Queue().Size(), local ? 0u : 1u) << endpoint;
    analytics.Dispose();
    service.reset();
    // An event kept for a remote endpoint would otherwise be read by the next service and spoil
    // its count.
    std::filesystem::remove_all(dir / "analytics");
  }
}

TEST_F(Uploads, NoEndpointOrNoNetworkSendsNothingAndKeepsTheQueue) {
  for (const bool reachable : {true, false}) {
    network.SetReachable(reachable);
    auto& analytics = Service(Settings(reachable ? "" : "http://collector.test:4318"));
    analytics.LevelComplete("level_done", 1);
    for (int i = 0; i < 10; ++i) Frame(1s);
    analytics.Dispose();
    EXPECT_TRUE(web.Sent().empty());
    // The first pass leaves one event on disk; the second service reads it and adds its own, which
    // makes two.
    EXPECT_EQ(analytics.Queue().Size(), reachable ? 1u : 2u) << "kept for a later run";
  }
}

TEST_F(Uploads, BatchesGoOneAtATimeOldestFirstToTheLogsPathAndLeaveTheQueueWhenAccepted) {
  web.SetHandler([](const WebRequest&) { return WebResponse{200, "{}", ""}; });
  auto& analytics = Service(Settings());
  for (int i = 1; i <= 5; ++i) analytics.LevelComplete("level_done", i);
  std::vector<std::string> expected;
  // Noted before any upload, since accepted events leave the queue.
  for (const auto& e : analytics.Queue().Oldest(5)) expected.push_back(e.Id);
  Frame();
  EXPECT_EQ(web.Pending(), 1u) << "one request at a time";
  for (int i = 0; i < 6; ++i) Frame();
  ASSERT_EQ(web.Sent().size(), 3u);
  std::vector<std::string> sent;
  for (const WebRequest& request : web.Sent()) {
    EXPECT_EQ(request.Url, "http://collector.test:4318/v1/logs");
    EXPECT_EQ(request.Method, Engine::WebMethod::Post);
    for (const auto& id : Ids(request)) sent.push_back(id);
  }
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(analytics.Queue().Size(), 0u);
}

TEST_F(Uploads, FailuresAreRetriedAfterADelayThatDoublesUpToTheLongest) {
  web.SetHandler([](const WebRequest&) { return WebResponse{503, "", ""}; });
  auto settings = Settings();
  settings.FirstRetrySeconds = 1;
  settings.LongestRetrySeconds = 5;
  auto& analytics = Service(settings);
  Engine::LogCapture log;
  analytics.LevelComplete("level_done", 1);
  std::vector<double> delays;
  std::size_t attempts = 0;
  // The first six attempts need at most 0 + 1 + 2 + 4 + 5 + 5 = 17 s of waiting, which fits well
  // within the loop.
  for (int frame = 0; frame < 60 * 40; ++frame) {  // 40 s at 60 frames a second
    Frame();
    if (web.Sent().size() == attempts) continue;
    attempts = web.Sent().size();
    delays.push_back(analytics.Uploader().RetryDelay().count());
  }
  // The delay shown at each attempt is the one before it: none before the first. Each lies
  // between half its step and the whole of it (jitter), the steps doubling up to the longest.
  ASSERT_GE(delays.size(), 6u);
  // The step after 4 would be 8 but is cut to 5; attempt 3, for example, may follow a delay of 2
  // to 4 s.
  const double steps[] = {0, 1, 2, 4, 5, 5};
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_TRUE(delays[i] >= steps[i] / 2 && delays[i] <= steps[i]) << "attempt " << i << ": " << delays[i];
  EXPECT_EQ(analytics.Queue().Size(), 1u);
  EXPECT_EQ(log.Errors().size(), 1u) << "one line for a run of failures";
}

TEST_F(Uploads, TheLastAttemptAtQuitSendsWhatIsLeftAndStopsAtItsTimeLimit) {
  web.SetHandler([](const WebRequest&) { return WebResponse{200, "{}", ""}; });
  // No frames run during Dispose, so its waits must move the clock themselves; otherwise the time
  // limit below would not be reached.
  web.OnWait = [this](std::chrono::milliseconds wait) { clock.Advance(wait); };
  auto& analytics = Service(Settings());
  for (int i = 1; i <= 5; ++i) analytics.LevelComplete("level_done", i);
  analytics.Dispose();
  EXPECT_EQ(analytics.Queue().Size(), 0u) << "every batch, ignoring the frame pace";

  web.Hold(true);  // a collector that never answers
  analytics.LevelComplete("level_done", 6);
  const auto start = clock.SteadyNow();
  analytics.Dispose();
  EXPECT_EQ(clock.SteadyNow() - start, 2s);
  EXPECT_EQ(web.Pending(), 0u) << "the request is dropped, not left to call back";
  EXPECT_EQ(analytics.Queue().Size(), 1u);
}

TEST_F(Uploads, AQueueHoldingOnlyADroppedCountReportsItOnceAndThenRests) {
  // Not valid JSON, and written before the service is built because the queue reads its log then.
  dir.Write("analytics/events.jsonl", "a line cut short by a power loss\n");
  web.SetHandler([](const WebRequest&) { return WebResponse{200, "{}"}; });
  auto& analytics = Service(Settings());
  ASSERT_EQ(analytics.Queue().Size(), 0u);
  ASSERT_EQ(analytics.Queue().Dropped(), 1u);
  for (int i = 0; i < 10; ++i) Frame();
  ASSERT_EQ(web.Sent().size(), 1u);
  const auto records = nlohmann::json::parse(web.Sent()[0].Body)["resourceLogs"][0]["scopeLogs"][0]["logRecords"];
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["body"]["stringValue"], Engine::OtlpLogsEncoder::DroppedEventName);
  // OTLP's JSON form writes 64-bit integers as strings, hence the quotes.
  EXPECT_EQ(records[0]["attributes"][1]["value"]["intValue"], "1");
  EXPECT_EQ(analytics.Queue().Dropped(), 0u);
}
