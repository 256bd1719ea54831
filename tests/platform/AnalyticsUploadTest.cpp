#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/analytics/AnalyticsService.h"
#include "engine/core/Log.h"
#include "engine/core/SystemClock.h"
#include "engine/net/FixedNetworkStatus.h"
#include "game/analytics/AnalyticsSettingsFile.h"
#include "game/autoplay/Autoplayer.h"
#include "game/composition/GameScene.h"
#include "game/level/LevelController.h"
#include "platform/CurlWebClient.h"
#include "support/DataDir.h"
#include "support/LoopbackReceiver.h"
#include "support/ManualClock.h"
#include "support/TempDir.h"

using namespace Tamber;
using Testing::LoopbackReceiver;

namespace {

struct Record {
  std::string Name, Id;
  std::map<std::string, std::string> Attributes;  // every value as text
};

// Reads the log records of an OTLP/HTTP JSON request, checking the shape a collector expects.
std::vector<Record> RecordsOf(const LoopbackReceiver::Request& request) {
  EXPECT_EQ(request.Method, "POST");
  EXPECT_EQ(request.Path, "/v1/logs");
  EXPECT_EQ(request.ContentType, "application/json");
  const auto body = nlohmann::json::parse(request.Body);
  std::vector<Record> records;
  for (const auto& resourceLogs : body.at("resourceLogs")) {
    std::map<std::string, std::string> resource;
    for (const auto& a : resourceLogs.at("resource").at("attributes"))
      resource[a.at("key")] = a.at("value").at("stringValue");
    EXPECT_EQ(resource["service.name"], "zemrold");
    EXPECT_EQ(resource["app.installation.id"].size(), 36u);
    for (const auto& scopeLogs : resourceLogs.at("scopeLogs")) {
      for (const auto& log : scopeLogs.at("logRecords")) {
        Record record;
        EXPECT_EQ(log.at("severityNumber"), 9);
        EXPECT_GT(std::stoll(log.at("timeUnixNano").get<std::string>()), 1'600'000'000'000'000'000ll);
        for (const auto& a : log.at("attributes")) {
          const auto& value = a.at("value");
          record.Attributes[a.at("key")] = value.contains("intValue") ? value["intValue"].get<std::string>()
                                                                      : value.at("stringValue").get<std::string>();
        }
        record.Name = record.Attributes["event.name"];
        record.Id = record.Attributes["event.id"];
        EXPECT_EQ(log.at("body").at("stringValue"), record.Name);
        records.push_back(record);
      }
    }
  }
  return records;
}

std::vector<Record> AllRecords(const LoopbackReceiver& receiver) {
  std::vector<Record> all;
  for (const auto& request : receiver.Received())
    for (Record& record : RecordsOf(request)) all.push_back(std::move(record));
  return all;
}

// One run of the real game, uploading through libcurl to the receiver.
class GameRun {
 public:
  GameRun(const std::filesystem::path& dir, const std::string& endpoint)
      : game({dir, false, Testing::Assets(), {&web, &network, nullptr, nullptr}, endpoint}) {
    game.Start();
    player.emplace(Zemrold::Autoplayer::Of(game));  // the frame loop's input source from here on
  }
  void Play(int levels) {
    for (int i = 0; i < levels; ++i) {
      ASSERT_TRUE(player->PlayLevel(1.0f / 60.0f, 60 * 120).Won);
      player->NextLevel();
    }
  }
  Platform::CurlWebClient web;
  Engine::FixedNetworkStatus network{true};
  Zemrold::GameScene game;
  std::optional<Zemrold::Autoplayer> player;
};

}  // namespace

TEST(AnalyticsUpload, EachCompletedLevelArrivesWithItsIndexAndSessionAndABonusLevelRepeatsTheIndexBeforeIt) {
  LoopbackReceiver receiver;
  ASSERT_TRUE(receiver.Listening());
  Testing::TempDir dir;
  {
    GameRun first(dir.Path(), receiver.Url());
    first.Play(7);  // six regular levels, then the first bonus level
    first.game.Shutdown();
  }
  {
    GameRun second(dir.Path(), receiver.Url());
    second.Play(1);
    second.game.Shutdown();
  }
  const std::vector<Record> records = AllRecords(receiver);
  std::vector<std::pair<std::string, std::string>> indexAndSession;
  std::set<std::string> ids;
  for (const Record& r : records) {
    EXPECT_EQ(r.Name, "level_complete");
    EXPECT_EQ(r.Attributes.at("level_name"), "level_done");
    indexAndSession.emplace_back(r.Attributes.at("level_index"), r.Attributes.at("session_number"));
    ids.insert(r.Id);
  }
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(indexAndSession,
            (Pairs{{"1", "1"}, {"2", "1"}, {"3", "1"}, {"4", "1"}, {"5", "1"}, {"6", "1"}, {"6", "1"}, {"7", "2"}}));
  EXPECT_EQ(ids.size(), records.size()) << "every event has an id of its own";
}

TEST(AnalyticsUpload, ARestartReportsNothing) {
  LoopbackReceiver receiver;
  Testing::TempDir dir;
  GameRun run(dir.Path(), receiver.Url());
  run.Play(1);
  auto& level = run.game.SceneContext().Get<Zemrold::LevelController>();
  level.StartLevel();
  level.RestartLevel();
  for (int i = 0; i < 30; ++i) run.game.Step(1.0f / 60.0f);
  run.game.Shutdown();
  EXPECT_EQ(AllRecords(receiver).size(), 1u);
}

namespace {
// The engine's service alone, with short delays so that retries come quickly.
struct Uploading {
  explicit Uploading(const std::string& url, double timeout = 0.3, double quitUpload = 2.0)
      : service(dir.Path(), Settings(url, timeout, quitUpload), web, network, clock, "test") {}
  static Engine::AnalyticsSettings Settings(const std::string& url, double timeout, double quitUpload) {
    Engine::AnalyticsSettings s;
    s.Endpoint = url;
    s.RequestTimeoutSeconds = timeout;
    s.QuitUploadSeconds = quitUpload;
    s.FirstRetrySeconds = 0.05;
    s.LongestRetrySeconds = 0.2;
    s.BatchEvents = 2;  // several batches for a handful of events
    return s;
  }
  std::vector<std::string> Report(int count) {
    for (int i = 0; i < count; ++i) service.LevelComplete("level_done", i + 1);
    std::vector<std::string> ids;
    for (const auto& event : service.Queue().Oldest(count)) ids.push_back(event.Id);
    return ids;
  }
  /// Frames of about 5 ms until the condition holds or the time is up.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      web.Poll();
      service.Tick();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  Testing::TempDir dir;
  Platform::CurlWebClient web;
  Engine::FixedNetworkStatus network{true};
  Engine::SystemClock clock;
  Engine::AnalyticsService service;
};

std::vector<std::string> IdsOf(const std::vector<Record>& records) {
  std::vector<std::string> ids;
  for (const Record& r : records) ids.push_back(r.Id);
  return ids;
}
}  // namespace

TEST(AnalyticsUpload, EventsQueuedWhileTheReceiverWasDownArriveOnceInOrderWhenItComesBack) {
  int port;
  {
    LoopbackReceiver probe;  // a port that nobody listens on once the probe is gone
    port = probe.Port();
  }
  Uploading uploading("http://127.0.0.1:" + std::to_string(port));
  const std::vector<std::string> ids = uploading.Report(5);
  uploading.RunUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(uploading.service.Queue().Size(), 5u);
  EXPECT_GT(uploading.service.Uploader().RetryDelay().count(), 0.0);

  LoopbackReceiver receiver(port);
  ASSERT_TRUE(receiver.Listening());
  ASSERT_TRUE(uploading.RunUntil([&] { return uploading.service.Queue().Size() == 0; }));
  EXPECT_EQ(IdsOf(AllRecords(receiver)), ids);
}

// How the collector answers the first upload of a batch of three, and what must follow.
struct Answered {
  const char* Name;
  LoopbackReceiver::Reply Reply;
  bool Kept;              // the batch stays queued for another attempt
  double Wait;            // the wait before it (0: a growing delay with jitter)
  std::uint64_t Dropped;  // events counted as dropped, reported by a later upload
};

// The wall clock of the uploads below (Sun, 15 Jun 2025 15:06:40 GMT): whole seconds, so
// that an HTTP date is exact.
static const auto TestNow = std::chrono::system_clock::time_point(std::chrono::seconds(1'750'000'000));

static LoopbackReceiver::Reply Answer(int status, std::string headers = {}, std::string body = "{}") {
  LoopbackReceiver::Reply reply;
  reply.Status = status;
  reply.Headers = std::move(headers);
  reply.Body = std::move(body);
  return reply;
}
static LoopbackReceiver::Reply Silence(bool cut) {
  LoopbackReceiver::Reply reply;
  (cut ? reply.Cut : reply.Hang) = true;
  return reply;
}

static const Answered AnswerTable[] = {
    {"Accepted", Answer(200), false, 0, 0},
    {"BadRequest", Answer(400, {}, R"({"message":"bad"})"), false, 0, 3},
    {"TooManyInSeconds", Answer(429, "Retry-After: 120\r\n"), true, 120, 0},
    {"TooManyUntilADate", Answer(429, "Retry-After: Sun, 15 Jun 2025 15:08:10 GMT\r\n"), true, 90, 0},
    {"ServerError", Answer(500), false, 0, 3},
    {"Unavailable", Answer(503), true, 0, 0},
    {"UnavailableInSeconds", Answer(503, "Retry-After: 7\r\n"), true, 7, 0},
    {"UnavailableWithAGarbledWait", Answer(503, "Retry-After: soon\r\n"), true, 0, 0},
    {"BadGatewayWhoseWaitIsNotOurs", Answer(502, "Retry-After: 120\r\n"), true, 0, 0},
    {"GatewayTimeout", Answer(504), true, 0, 0},
    {"PartialSuccess", Answer(200, {}, R"({"partialSuccess":{"rejectedLogRecords":"2","errorMessage":"too old"}})"),
     false, 0, 2},
    {"CutConnection", Silence(/*cut=*/true), true, 0, 0},
    {"Hanging", Silence(/*cut=*/false), true, 0, 0},
};

class CollectorAnswers : public testing::TestWithParam<Answered> {
 protected:
  CollectorAnswers() : service(dir.Path(), Settings(), web, network, clock, "test") { clock.SetNow(TestNow); }
  Engine::AnalyticsSettings Settings() const {
    Engine::AnalyticsSettings s;
    s.Endpoint = receiver.Url();
    s.RequestTimeoutSeconds = 0.3;
    s.BatchEvents = 3;
    return s;
  }
  bool RunUntil(const std::function<bool()>& done) {
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(std::chrono::milliseconds(5))) {
      web.Poll();
      if (done()) return true;
      service.Tick();
    }
    return false;
  }
  LoopbackReceiver receiver;
  Testing::TempDir dir;
  Platform::CurlWebClient web;
  Engine::FixedNetworkStatus network{true};
  Testing::ManualClock clock;
  Engine::AnalyticsService service;
};

TEST_P(CollectorAnswers, RetryOnlyWhatOtlpCallsRetryableAndCountWhatIsRefused) {
  const Answered& row = GetParam();
  ASSERT_TRUE(receiver.Listening());
  receiver.SetReply(row.Reply);
  for (int i = 1; i <= 3; ++i) service.LevelComplete("level_done", i);
  std::vector<std::string> ids;
  for (const auto& event : service.Queue().Oldest(3)) ids.push_back(event.Id);
  Engine::LogCapture log;
  ASSERT_TRUE(RunUntil([&] { return receiver.Arrived() == 1 && !service.Uploader().InFlight(); }));

  EXPECT_EQ(service.Queue().Size(), row.Kept ? 3u : 0u);
  EXPECT_EQ(service.Queue().Dropped(), row.Dropped);
  const double wait = service.Uploader().RetryDelay().count();
  if (!row.Kept) {
    EXPECT_EQ(wait, 0.0);
  } else if (row.Wait > 0) {
    EXPECT_EQ(wait, row.Wait) << "the server's Retry-After";
  } else {
    EXPECT_TRUE(wait >= 0.5 && wait <= 1.0) << "the first delay with jitter: " << wait;
  }
  EXPECT_EQ(log.Errors().size(), row.Name == std::string("Accepted") ? 0u : 1u);
  if (row.Kept) {
    // Nothing goes before the wait is over, not even the last attempt at quit.
    service.Dispose();
    EXPECT_EQ(receiver.Arrived(), 1);
  }

  receiver.SetAnswer(LoopbackReceiver::Answer::Ok);
  clock.Advance(std::chrono::seconds(121));
  ASSERT_TRUE(RunUntil(
      [&] { return service.Queue().Size() == 0 && service.Queue().Dropped() == 0 && !service.Uploader().InFlight(); }));
  std::vector<std::string> arrived;
  std::string droppedCount = "0";
  for (const Record& r : AllRecords(receiver)) {
    if (r.Name == Engine::OtlpLogsEncoder::DroppedEventName)
      droppedCount = r.Attributes.at("dropped_count");
    else
      arrived.push_back(r.Id);
  }
  const bool refused = !row.Kept && row.Reply.Status / 100 != 2;
  EXPECT_EQ(arrived, refused ? std::vector<std::string>{} : ids) << "each accepted event once, none lost";
  EXPECT_EQ(droppedCount, std::to_string(row.Dropped));
  for (const auto& request : receiver.Received()) EXPECT_EQ(request.UserAgent, "Zemrold/test");
}

INSTANTIATE_TEST_SUITE_P(AnalyticsUpload, CollectorAnswers, testing::ValuesIn(AnswerTable),
                         [](const testing::TestParamInfo<Answered>& info) { return std::string(info.param.Name); });

TEST(AnalyticsUpload, TheLastAttemptAtQuitGivesUpOnAHangingReceiverAtItsBoundAndKeepsTheQueue) {
  // The game gives the last attempt two seconds; this test half a second, not to wait them out.
  EXPECT_EQ(Zemrold::AnalyticsSettingsFile::Load(*Testing::Assets(), "settings/analytics.json").QuitUploadSeconds, 2.0);
  LoopbackReceiver receiver;
  receiver.SetAnswer(LoopbackReceiver::Answer::Hang);
  std::filesystem::path dir;
  {
    Uploading uploading(receiver.Url(), /*timeout=*/30, /*quitUpload=*/0.5);
    dir = uploading.dir.Path();
    uploading.Report(3);
    const auto start = std::chrono::steady_clock::now();
    uploading.service.Dispose();
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(waited, 0.45);
    EXPECT_LT(waited, 1.5);
    EXPECT_FALSE(uploading.service.Uploader().InFlight());
    Engine::EventQueue again(dir, 10000, 1 << 20);
    EXPECT_EQ(again.Size(), 3u) << "kept for the next run";
  }
}

namespace {
// The real program, autoplaying headless with its uploads pointed at `endpoint`.
pid_t StartProgram(const std::filesystem::path& dir, const std::string& endpoint, int levels) {
  std::vector<std::string> args{ZEMROLD_BINARY,         "--headless", "--autoplay", "--levels",
                                std::to_string(levels), "--data-dir", dir.string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment{"ZEMROLD_ANALYTICS_ENDPOINT=" + endpoint};
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("ZEMROLD_ANALYTICS_ENDPOINT=", 0) != 0) environment.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  EXPECT_EQ(posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&quiet);
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}
}  // namespace

TEST(AnalyticsUpload, TheProgramReportsEveryLevelItCompletedAlsoAfterAKillMidRun) {
  LoopbackReceiver receiver;
  ASSERT_TRUE(receiver.Listening());
  Testing::TempDir plain, killed;
  // Ten levels, in one run: six regular ones, the first bonus level, three more.
  const int status = Wait(StartProgram(plain.Path(), receiver.Url(), 10));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::vector<std::string> indexes;
  for (const Record& r : AllRecords(receiver)) {
    EXPECT_EQ(r.Attributes.at("session_number"), "1");
    indexes.push_back(r.Attributes.at("level_index"));
  }
  EXPECT_EQ(indexes, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "6", "7", "8", "9"}));

  // A receiver that never answers keeps every event queued; the run is killed while an
  // upload is in flight, then the next start (with the receiver well) sends the queue.
  LoopbackReceiver later;
  later.SetAnswer(LoopbackReceiver::Answer::Hang);
  // More levels than any machine plays before the kill: a quick one must not finish first.
  const pid_t run = StartProgram(killed.Path(), later.Url(), 1000000);
  // Killed once an upload is in flight, a few levels are queued and the save holds this
  // run's session (a kill may lose the last 100 ms of saving), however busy the machine.
  const auto queued = [&] {
    const auto log = killed.Read("analytics/events.jsonl");
    return log ? std::count(log->begin(), log->end(), '\n') : 0;
  };
  const auto sessionSaved = [&] {
    const auto save = killed.Read("GameSave.save");
    return save && save->find(R"(\"Session\":1)") != std::string::npos;
  };
  for (int i = 0; i < 2000 && (later.Arrived() == 0 || queued() < 4 || !sessionSaved()); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ::kill(run, SIGKILL);
  ASSERT_TRUE(WIFSIGNALED(Wait(run))) << "the run ended before the kill";
  later.SetAnswer(LoopbackReceiver::Answer::Ok);
  ASSERT_TRUE(WIFEXITED(Wait(StartProgram(killed.Path(), later.Url(), 1))));

  // A copy of an event (sent again after the kill) carries the id of the first report and
  // the same level.
  std::map<std::string, std::string> indexById;
  std::vector<int> firstSession;
  std::string lastSession, lastIndex;
  for (const Record& r : AllRecords(later)) {
    const std::string& index = r.Attributes.at("level_index");
    const auto [at, fresh] = indexById.emplace(r.Id, index);
    EXPECT_EQ(at->second, index) << "a copy of event " << r.Id;
    if (fresh && r.Attributes.at("session_number") == "1") firstSession.push_back(std::stoi(index));
    lastSession = r.Attributes.at("session_number");
    lastIndex = index;
  }
  ASSERT_GE(firstSession.size(), 2u);
  // Regular levels count up by one with none missing; only a bonus level (after every
  // sixth) repeats the index before it.
  for (std::size_t i = 0; i < firstSession.size(); ++i) {
    const int before = i == 0 ? 0 : firstSession[i - 1];
    if (firstSession[i] == before)
      EXPECT_EQ(before % 6, 0) << "event " << i << " repeats an index that no bonus level follows";
    else
      EXPECT_EQ(firstSession[i], before + 1) << "event " << i << " of the killed run";
  }
  // The second start played the level after the last one the killed run saved; saves trail
  // the frame by a write at most, so every level before it was reported.
  EXPECT_EQ(lastSession, "2");
  EXPECT_GE(std::stoi(lastIndex), 1);
  EXPECT_LE(std::stoi(lastIndex), firstSession.back() + 1) << "levels before it went unreported";
}
