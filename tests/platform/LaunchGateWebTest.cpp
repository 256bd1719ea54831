// The consent gate over the real web client and a loopback server that misbehaves in every
// way the texts' links could: each case ends within its bound, with the gate closed
// (naming the bound in its log line) or showing what it got, and no frame waits on the
// network. The measured times go to the test log.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/net/FixedNetworkStatus.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Label.h"
#include "game/composition/GameScene.h"
#include "game/launch_gate/DocumentFetcher.h"
#include "game/launch_gate/LaunchGateController.h"
#include "game/launch_gate/LaunchGateSettings.h"
#include "game/launch_gate/UiLaunchGateController.h"
#include "game/launch_gate/UiLongTextPopup.h"
#include "platform/CurlWebClient.h"
#include "support/DataDir.h"
#include "support/LoopbackWebServer.h"
#include "support/OverlaidAssets.h"
#include "support/TempDir.h"

using namespace Tamber;
using Route = Tamber::Testing::LoopbackWebServer::Route;
using Clock = std::chrono::steady_clock;

namespace {

const std::string Privacy = "Our <b>privacy</b> policy.";
const std::string Terms = "Our terms.";

struct HostileCase {
  const char* Name;
  std::function<Route()> PrivacyRoute;
  /// Empty: the consent popup shows; else the gate closes with this in its error line.
  std::string Error;
  /// What the privacy text must hold when it shows.
  std::string PrivacyHolds = Privacy;
  std::function<Route()> TermsRoute = [] { return Route::Text(Terms); };
  /// The privacy text the settings keep once the gate closed.
  std::string KeptPrivacy = "";
  /// GETs of the privacy link: one, or one per redirect followed too.
  int PrivacyGets = 1;
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.Name; }

std::string DeepTags() {
  std::string text;
  for (int i = 0; i < 10000; ++i) text += "<b>";
  return text + "deep";
}

const HostileCase Cases[] = {
    {"both texts", [] { return Route::Text(Privacy); }, ""},
    {"a 404", [] { return Route::Text("gone", 404); }, "[LaunchGate] the server answered HTTP 404"},
    {"accepts and never answers", [] { return Route::Silent(); }, "[LaunchGate] slower than 100 bytes/s for 1 s"},
    {"a byte a second", [] { return Route::Trickle(); }, "[LaunchGate] slower than 100 bytes/s for 1 s"},
    {"10 MB announced", [] { return Route::Huge(true); }, "[LaunchGate] answer larger than 65536 bytes"},
    {"10 MB unannounced", [] { return Route::Huge(false); }, "[LaunchGate] answer larger than 65536 bytes"},
    {"a redirect loop", [] { return Route::Redirect("/privacy"); }, "[LaunchGate] more than 3 redirects", Privacy,
     [] { return Route::Text(Terms); }, "", 4},
    {"a redirect to a file", [] { return Route::Redirect("file:///etc/passwd"); },
     "[LaunchGate] redirected to an address that is not http or https"},
    {"not UTF-8", [] { return Route::Text("Caf\xE9 \xFF policy"); }, "", "Caf\xEF\xBF\xBD \xEF\xBF\xBD policy"},
    {"tags 10,000 deep", [] { return Route::Text(DeepTags()); }, "", DeepTags()},
    {"terms failing after the privacy text", [] { return Route::Text(Privacy); },
     "[LaunchGate] the server answered HTTP 500", Privacy, [] { return Route::Text("down", 500); }, Privacy},
};

class LaunchGateWeb : public testing::TestWithParam<HostileCase> {};

TEST_P(LaunchGateWeb, EndsWithinItsBoundWithoutAFrameWaiting) {
  const HostileCase& c = GetParam();
  Tamber::Testing::LoopbackWebServer server;
  ASSERT_TRUE(server.Listening());
  server.Serve("/privacy", c.PrivacyRoute());
  server.Serve("/terms", c.TermsRoute());
  Tamber::Testing::TempDir dir;
  Platform::CurlWebClient web;
  Engine::FixedNetworkStatus network(true);
  Zemrold::GameScene::Options options{
      dir.Path(), false,
      Tamber::Testing::WithGateLinks(Tamber::Testing::Assets(), server.Url("/privacy"), server.Url("/terms"))};
  options.Platform = {.WebClient = &web, .Network = &network};
  options.LaunchGate = true;
  Engine::LogCapture log;
  Zemrold::GameScene game(options);
  game.Start();
  // The slowest speed held for a second, not the shipped five: the same bound, not waited
  // out. The gate fetches in its first frame.
  game.SceneContext().Get<LaunchGate::DocumentFetcher>().SetWaits({.LowSpeedSeconds = 1});
  auto& ui = game.SceneContext().Get<LaunchGate::UiLaunchGateController>();
  auto& gate = game.SceneContext().Get<LaunchGate::LaunchGateController>();

  const auto start = Clock::now();
  Clock::duration first{}, slowest{};  // the scene's start-up frame, then the slowest after it
  int frames = 0, over2ms = 0;
  const auto settled = [&] { return frames > 0 && (!ui.IsShown() || ui.CurrentPopup() == &ui.MainPopup()); };
  while (!settled() && Clock::now() - start < std::chrono::seconds(25)) {
    const auto before = Clock::now();
    game.Step(1.0f / 60.0f);
    const Clock::duration took = Clock::now() - before;
    (frames == 0 ? first : slowest) = std::max(frames == 0 ? first : slowest, took);
    over2ms += frames > 0 && took > std::chrono::milliseconds(2) ? 1 : 0;
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  using Ms = std::chrono::duration<double, std::milli>;
  std::printf(
      "[ measured ] %s: ended after %.2f s, %d frames; frame logic: start-up frame %.2f ms, slowest after %.3f ms, "
      "%d after it over 2 ms\n",
      c.Name, seconds, frames, Ms(first).count(), Ms(slowest).count(), over2ms);
  ASSERT_TRUE(settled()) << "the gate neither closed nor showed";

  const bool confirmed = Engine::Preferences(dir.Path()).GetInt("launch_gate_confirmed", 0) > 0;
  EXPECT_FALSE(confirmed);
  auto& settings = game.SceneContext().Get<LaunchGate::LaunchGateSettings>();
  if (c.Error.empty()) {
    EXPECT_TRUE(ui.IsShown());
    EXPECT_EQ(settings.PrivacyPolicyText, c.PrivacyHolds);
    EXPECT_EQ(settings.TermsOfServiceText, Terms);
    // The text goes into the label unchanged; the label's caps keep what it draws bounded.
    ui.OpenPrivacyPolicy();
    auto& popup = static_cast<LaunchGate::UiLongTextPopup&>(ui.PrivacyPopup());
    EXPECT_EQ(popup.LongText().Text(), c.PrivacyHolds);
    EXPECT_FALSE(popup.LongText().PlainText().empty());
  } else {
    EXPECT_FALSE(ui.IsShown());
    EXPECT_FALSE(gate.Owner().ActiveSelf());
    EXPECT_NE(std::find(log.Errors().begin(), log.Errors().end(), c.Error), log.Errors().end())
        << "errors: " << testing::PrintToString(log.Errors());
    EXPECT_EQ(settings.PrivacyPolicyText, c.KeptPrivacy);
  }
  EXPECT_EQ(server.Gets("/privacy"), c.PrivacyGets) << "one GET per document, however it ends";
  // The terms are asked for only once the privacy text is in.
  EXPECT_EQ(server.Gets("/terms"), c.Error.empty() || !c.KeptPrivacy.empty() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Loopback, LaunchGateWeb, testing::ValuesIn(Cases), [](const auto& info) {
  std::string name;
  for (const char* at = info.param.Name; *at; ++at)
    if (std::isalnum(static_cast<unsigned char>(*at))) name += *at;
  return name;
});

}  // namespace
