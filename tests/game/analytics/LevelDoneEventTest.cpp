#include <gtest/gtest.h>

#include "engine/analytics/AnalyticsService.h"
#include "game/analytics/LevelDoneEvent.h"
#include "game/autoplay/Autoplayer.h"
#include "game/composition/GameScene.h"
#include "game/storage/IStorage.h"
#include "support/DataDir.h"
#include "support/TempDir.h"

using namespace Tamber;
using namespace Tamber::Zemrold;

namespace {
std::vector<Engine::AnalyticsEvent> Queued(GameScene& game) {
  const auto& queue = game.SceneContext().Get<Engine::AnalyticsService>().Queue();
  return queue.Oldest(queue.Size());
}

std::string Param(const Engine::AnalyticsEvent& e, const char* name) {
  for (const auto& [key, value] : e.Parameters)
    if (key == name) return std::to_string(std::get<std::int64_t>(value));
  return "";
}
}  // namespace

// A run stopped after it saved a completion but before it reported it: the next start
// reports it, under its own session and with the id the lost report would have had.
TEST(LevelDoneEvent, ACompletionSavedButNotReportedIsReportedAtTheNextStartUnderItsOwnId) {
  Testing::TempDir dir;
  std::string firstId;
  {
    GameScene game({dir.Path(), false, Testing::Assets()});
    game.Start();
    Autoplayer player(Autoplayer::Of(game));
    ASSERT_TRUE(player.PlayLevel(1.0f / 60.0f, 60 * 120).Won);
    ASSERT_EQ(Queued(game).size(), 1u);
    firstId = Queued(game)[0].Id;
    // As if the run had stopped just before the report: its record still says "nothing yet".
    LevelDoneEvent::Save nothingYet{0, 0};
    game.SceneContext().Get<IStorage>().Save(LevelDoneEvent::SaveKey, nothingYet);
    game.Shutdown();
  }
  for (int start = 0; start < 2; ++start) {
    GameScene game({dir.Path(), false, Testing::Assets()});
    game.Start();
    const auto events = Queued(game);
    ASSERT_EQ(events.size(), 2u) << "start " << start << ": one report of the lost completion, once";
    EXPECT_EQ(events[1].Id, firstId);
    EXPECT_EQ(Param(events[1], "level_index"), "1");
    EXPECT_EQ(Param(events[1], "session_number"), "1");
    game.Shutdown();
  }
}
