// The consent gate's flow and popups in the real game: what it asks the web for, when it
// closes by itself, what it stores, and how its popups answer taps.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenLoader.h"
#include "game/launch_gate/GateGame.h"
#include "game/launch_gate/LaunchGateService.h"
#include "game/ui/UiSettings.h"

using namespace Tamber;
using Testing::GateGame;
using Testing::GateSettings;

namespace {

// Lists the URLs in the order they were sent, repeats included, so tests can check both order and
// count.
std::vector<std::string> SentUrls(const GateGame& game) {
  std::vector<std::string> urls;
  for (const auto& request : game.web.Sent()) urls.push_back(request.Url);
  return urls;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A launch the gate closes at once: confirmed before, or offline while its texts are on the web.
struct ClosingLaunch {
  const char* Name;
  std::optional<int> Stored;
  bool Reachable;
};

class GateClosesAtOnce : public testing::TestWithParam<ClosingLaunch> {};

// The default settings link both texts on the web, so being offline is enough to close the gate. 0
// and -3 are therefore paired with an unreachable network. The stored value must come out as it
// went in: 7 is not rewritten as 1, and a key never written stays absent.
TEST_P(GateClosesAtOnce, WithoutARequestAndWithoutWriting) {
  GateGame game({.Stored = GetParam().Stored, .Reachable = GetParam().Reachable});
  game.Frames(1);
  EXPECT_FALSE(game.Gate().Owner().ActiveSelf());
  EXPECT_FALSE(game.Ui().IsShown());
  EXPECT_EQ(game.done, 1);
  EXPECT_TRUE(game.web.Sent().empty());
  EXPECT_EQ(game.Stored(), GetParam().Stored);
}

// These names become part of the test names, so they must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Launches, GateClosesAtOnce,
                         testing::Values(ClosingLaunch{"Confirmed", 1, true}, ClosingLaunch{"AnyPositive", 7, false},
                                         ClosingLaunch{"OfflineNeverAsked", std::nullopt, false},
                                         ClosingLaunch{"OfflineZero", 0, false},
                                         ClosingLaunch{"OfflineNegative", -3, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Which documents are part of the gate decides what is fetched; the consent popup follows.
struct Documents {
  const char* Name;
  bool Privacy, Terms;
};

class GateFetchesItsDocuments : public testing::TestWithParam<Documents> {};

// Privacy comes first when both are enabled, and three frames are enough for both answers and the
// popup. A disabled document is not requested and its text stays empty. With neither enabled
// nothing is sent, so the loop over the limits has nothing to check.
TEST_P(GateFetchesItsDocuments, OnlyTheEnabledOnesThenOpensTheConsentPopup) {
  const Documents& d = GetParam();
  GateGame game({.Settings = GateSettings(d.Privacy ? GateGame::PrivacyUrl : "", d.Terms ? GateGame::TermsUrl : "")});
  game.Frames(3);
  std::vector<std::string> expected;
  if (d.Privacy) expected.push_back(GateGame::PrivacyUrl);
  if (d.Terms) expected.push_back(GateGame::TermsUrl);
  EXPECT_EQ(SentUrls(game), expected);
  // The game's own bounds: a slow or hostile server keeps the gate waiting no longer.
  for (const Engine::WebRequest& request : game.web.Sent()) {
    EXPECT_EQ(request.TimeoutSeconds, 15.0);
    EXPECT_EQ(request.ConnectTimeoutSeconds, 5.0);
    EXPECT_EQ(request.LowSpeedBytesPerSecond, 100);
    EXPECT_EQ(request.LowSpeedSeconds, 5);
    EXPECT_EQ(request.MaxResponseBytes, 64u * 1024);
    EXPECT_EQ(request.MaxRedirects, 3);
  }
  EXPECT_TRUE(game.Ui().IsShown());
  EXPECT_EQ(game.Ui().CurrentPopup(), &game.Ui().MainPopup());
  EXPECT_EQ(game.Settings().PrivacyPolicyText, d.Privacy ? "The privacy text." : "");
  EXPECT_EQ(game.Settings().TermsOfServiceText, d.Terms ? "The terms." : "");
  EXPECT_EQ(game.done, 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, GateFetchesItsDocuments,
                         testing::Values(Documents{"Both", true, true}, Documents{"TermsOnly", false, true},
                                         Documents{"PrivacyOnly", true, false}, Documents{"Neither", false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(LaunchGate, WithNeitherDocumentTheConsentPopupOpensInTheFirstFrame) {
  // The parameterized test steps three frames; with nothing to fetch, one has to do.
  GateGame game({.Settings = GateSettings("", "")});
  game.Frames(1);
  EXPECT_EQ(game.Ui().CurrentPopup(), &game.Ui().MainPopup());
}

TEST(LaunchGate, TermsFailingAfterThePrivacyTextCloseItUnconfirmedAndKeepThePrivacyText) {
  // Made before the game, so that it is in place during construction and start as well.
  Engine::LogCapture log;
  GateGame game;
  // Status 0 with an error text is a request that got no answer; the gate logs that text behind
  // its prefix. The privacy answer is left as it was and comes first, so its text is already
  // stored when the terms fail.
  game.answers[GateGame::TermsUrl] = {0, {}, "no connection within 5 s"};
  game.Frames(4);
  EXPECT_FALSE(game.Gate().Owner().ActiveSelf());
  EXPECT_FALSE(game.Ui().IsShown());
  EXPECT_EQ(game.done, 1);
  // Nothing is written, so the next launch with a network asks again.
  EXPECT_EQ(game.Stored(), std::nullopt);
  EXPECT_EQ(game.Settings().PrivacyPolicyText, "The privacy text.");
  EXPECT_TRUE(Contains(log.Errors(), "[LaunchGate] no connection within 5 s"));
}

TEST(LaunchGate, AnErrorPageIsNoDocument) {
  Engine::LogCapture log;
  GateGame game;
  // The page has a body, but the status decides: the body is not kept as the policy text. The
  // failure also ends the sequence, so the terms, whose answer would be fine, are not requested.
  game.answers[GateGame::PrivacyUrl] = {404, "<h1>Not found</h1>", {}};
  game.Frames(3);
  EXPECT_FALSE(game.Ui().IsShown());
  EXPECT_EQ(game.Settings().PrivacyPolicyText, "");
  EXPECT_EQ(SentUrls(game), std::vector<std::string>{GateGame::PrivacyUrl});
  EXPECT_TRUE(Contains(log.Errors(), "[LaunchGate] the server answered HTTP 404"));
}

TEST(LaunchGate, EmptyLinksOfEnabledDocumentsAreReportedAtFirstActivation) {
  Engine::LogCapture log;
  // Written out as JSON because flags and links must disagree here: both documents enabled, both
  // links empty. GateSettings with an empty link gives a disabled document instead.
  GateGame game({.Settings = R"({"ShowManualy": true, "UsePrivacyPolicy": true, "PrivacyPolicyLink": "",
                                 "UseTermsOfService": true, "TermsOfServiceLink": ""})"});
  game.Frames(1);
  EXPECT_TRUE(Contains(log.Errors(), "[LaunchGate] Privacy Policy link is not defined!"));
  EXPECT_TRUE(Contains(log.Errors(), "[LaunchGate] Terms of Service link is not defined!"));
  // Shown by hand only: it waits, untouched by the report.
  EXPECT_TRUE(game.Gate().Owner().ActiveSelf());
  EXPECT_FALSE(game.Ui().IsShown());
  EXPECT_TRUE(game.web.Sent().empty());
}

// `file:` links name texts shipped with the game, and nothing outside them.
struct ShippedLink {
  const char* Name;
  const char* Link;
  bool Shows;
  std::size_t Bytes = 0;  ///< a shipped text of this size at the link (0: the assets as they are)
};

class GateReadsShippedTexts : public testing::TestWithParam<ShippedLink> {};

// Runs offline, where a gate with web links would close at once, so an open popup shows that the
// text came from the assets. A refused link leaves the popup closed and the text empty, with
// exactly one prefixed error whatever the reason.
TEST_P(GateReadsShippedTexts, InsideTheAssetsOnlyAndWithoutTheNetwork) {
  Engine::LogCapture log;
  std::map<std::string, std::string> files;
  if (GetParam().Bytes > 0) {
    std::string text = "privacy policy ";
    // Pads to the exact size: the 15 starting characters stay, and for the longest allowed text
    // 65536 - 15 = 65521 'x' follow.
    text.resize(GetParam().Bytes, 'x');
    // Drops the five characters of `file:`, so file:legal/long.txt is shipped as legal/long.txt.
    files[std::string(GetParam().Link).substr(5)] = text;
  }
  GateGame game({.Settings = GateSettings(GetParam().Link, ""), .Reachable = false, .Files = files});
  game.Frames(2);
  EXPECT_TRUE(game.web.Sent().empty());
  EXPECT_EQ(game.Ui().IsShown(), GetParam().Shows);
  if (GetParam().Shows) {
    EXPECT_NE(game.Settings().PrivacyPolicyText.find("privacy policy"), std::string::npos);
  } else {
    EXPECT_EQ(game.Settings().PrivacyPolicyText, "");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Errors()[0].starts_with("[LaunchGate] ")) << log.Errors()[0];
  }
}

// 65536 bytes pass and 65537 do not, so the limit is inclusive. Both sizes can share one path
// because each case builds its own game.
INSTANTIATE_TEST_SUITE_P(Links, GateReadsShippedTexts,
                         testing::Values(ShippedLink{"Shipped", "file:legal/privacy_policy.txt", true},
                                         ShippedLink{"AsLongAsAllowed", "file:legal/long.txt", true, 64 * 1024},
                                         ShippedLink{"OneByteTooLong", "file:legal/long.txt", false, 64 * 1024 + 1},
                                         ShippedLink{"Absolute", "file:///etc/passwd", false},
                                         ShippedLink{"Host", "file://localhost/etc/passwd", false},
                                         ShippedLink{"LeavingTheAssets", "file:legal/../../../../etc/passwd", false},
                                         ShippedLink{"Missing", "file:legal/none.txt", false},
                                         ShippedLink{"OtherScheme", "ftp://x/y", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(LaunchGatePopups, PlainTextOfTheConsentDoesNothingAndALinkOpensItsText) {
  Engine::LogCapture log;
  GateGame game;
  game.Frames(3);
  const auto& rect = Engine::RectTransform::Of(game.Main().TextButton().Owner()).Screen();
  game.Tap({rect.Min.x + 2.0f, rect.Min.y + 2.0f});  // a corner of the text box, away from its words
  EXPECT_EQ(game.Ui().CurrentPopup(), &game.Ui().MainPopup());
  game.TapLink("terms");
  EXPECT_EQ(game.Ui().CurrentPopup(), &game.Ui().TermsPopup());
  EXPECT_EQ(game.Terms().LongText().Text(), "The terms.");
  // No longer shown as soon as the link is taken, although its fade-out may still be running.
  EXPECT_FALSE(game.Main().IsShown());
  EXPECT_TRUE(log.Errors().empty());
}

TEST(LaunchGatePopups, ClosingALongTextFadesItOutAndTheConsentGrowsBackIn) {
  GateGame game;
  game.Frames(3);
  game.TapLink("privacy");
  ASSERT_EQ(game.Ui().CurrentPopup(), &game.Ui().PrivacyPopup());
  // 40 frames at 1/60 s are about 0.67 s, enough for a popup's animation to finish.
  game.Frames(40);
  game.TapNode(game.Privacy().CloseButton().Owner());
  EXPECT_EQ(game.Ui().CurrentPopup(), &game.Ui().MainPopup());
  auto& mainRect = Engine::RectTransform::Of(game.Main().Owner());
  EXPECT_LT(mainRect.LocalScale().x, 1.0f);  // growing from 0.8
  game.Frames(40);
  // Compared exactly: the animations must land on 1 and 0 themselves, not close to them. The
  // consent is the same object as before, so the reference taken earlier still serves.
  EXPECT_EQ(mainRect.LocalScale(), Engine::Vec2(1.0f));
  EXPECT_EQ(game.Privacy().Owner().GetComponent<Engine::FadeGroup>()->Alpha(), 0.0f);
  EXPECT_FALSE(game.Privacy().IsShown());
}

TEST(LaunchGatePopups, OneShadeLiesUnderThemAsDarkAsTheirOwnWouldBeOneOverTheOther) {
  GateGame game;
  const Engine::Image* shade = game.Ui().Owner().GetComponentInChildren<Engine::Image>(true);
  // The search returns a single image, so the name check makes sure it is the common shade and not
  // a picture inside a popup.
  ASSERT_TRUE(shade && shade->Owner().Name() == "Shade");
  const float one = 0xC8 / 255.0f;  // a popup's shade, fully in (ui/launch_gate.json)
  // What passes several shades is the product of what each lets through. With two popups at alpha
  // 0.5, each shade is 0.784 * 0.5 = 0.392 dark, and together they give 1 - 0.608 * 0.608 = 0.63.
  // A popup at alpha 0 gives a factor of 1 and changes nothing.
  const auto stacked = [&] {
    float through = 1.0f;
    for (LaunchGate::UiPopup* popup : {&game.Ui().MainPopup(), &game.Ui().PrivacyPopup(), &game.Ui().TermsPopup()})
      through *= 1.0f - one * popup->Alpha();
    return 1.0f - through;
  };
  // Three frames in, the consent is open but still fading, which the next two checks confirm
  // before the shade is compared.
  game.Frames(3);
  EXPECT_GT(game.Main().Alpha(), 0.0f);
  EXPECT_LT(game.Main().Alpha(), 1.0f);
  EXPECT_NEAR(shade->GetColor().a, one * game.Main().Alpha(), 1e-5f) << "fading in with the consent";
  game.Frames(40);
  EXPECT_NEAR(shade->GetColor().a, one, 1e-5f);
  game.TapLink("privacy");
  // Both must be partly visible, or the comparison below would not cover two shades at once.
  ASSERT_GT(game.Main().Alpha(), 0.0f);
  ASSERT_GT(game.Privacy().Alpha(), 0.0f);
  EXPECT_NEAR(shade->GetColor().a, stacked(), 1e-5f) << "one fading out, the other in";
  game.Frames(40);
  EXPECT_NEAR(shade->GetColor().a, one, 1e-5f) << "the privacy text alone";
}

TEST(LaunchGatePopups, ADisabledDocumentsLinkIsReportedAndTheConsentStays) {
  Engine::LogCapture log;
  GateGame game({.Settings = GateSettings("", GateGame::TermsUrl)});
  game.Frames(3);
  // The consent text keeps its privacy link even when that document is disabled, so the tap has to
  // be answered.
  game.TapLink("privacy");
  EXPECT_EQ(game.Ui().CurrentPopup(), &game.Ui().MainPopup());
  EXPECT_TRUE(game.Main().IsShown());
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"[LaunchGate] Privacy policy is disabled!"});
}

// Climbs from `at` to the root. A node counts as under itself, and a null start gives false.
bool IsUnder(const Engine::Transform* at, const Engine::Transform& ancestor) {
  for (; at; at = at->Parent())
    if (at == &ancestor) return true;
  return false;
}

TEST(LaunchGatePopups, TheShownConsentKeepsTouchesFromTheGameAndConfirmingStoresItAndCloses) {
  GateGame game;
  game.Frames(3);
  const Engine::Vec2 middle = Zemrold::GameScene::HeadlessScreenSize * 0.5f;
  auto& events = game.game->AppContext().Get<Engine::EventSystem>();
  // The topmost hit area takes the pointer, so one inside the gate means the game below gets no
  // touch there.
  Engine::HitArea* top = events.Topmost(middle);
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(IsUnder(&top->Owner().GetTransform(), game.Gate().GetTransform()));
  game.TapNode(game.Main().ConfirmButton().Owner());
  EXPECT_EQ(game.Stored(), 1);
  EXPECT_FALSE(game.Gate().Owner().ActiveSelf());
  EXPECT_FALSE(game.Ui().IsShown());
  EXPECT_EQ(game.done, 1);
  top = events.Topmost(middle);
  EXPECT_FALSE(top && IsUnder(&top->Owner().GetTransform(), game.Gate().GetTransform()));
}

TEST(LaunchGateOnDemand, OpensADocumentAfterConsentAndItsCloseHidesTheGateAgain) {
  GateGame game({.Stored = 1});
  game.Frames(1);
  ASSERT_FALSE(game.Gate().Owner().ActiveSelf());
  // The gate's object is inactive after the confirmed launch; opening a document wakes it, fetches
  // that one text and goes straight to its popup, without the consent.
  game.Gate().OpenDocument(LaunchGate::LaunchGateDocument::TermsOfService);
  game.Frames(3);
  EXPECT_EQ(SentUrls(game), std::vector<std::string>{GateGame::TermsUrl});
  EXPECT_TRUE(game.Ui().IsShown());
  EXPECT_EQ(game.Ui().CurrentPopup(), &game.Ui().TermsPopup());
  EXPECT_EQ(game.Terms().LongText().Text(), "The terms.");
  game.Frames(40);
  game.TapNode(game.Terms().CloseButton().Owner());
  EXPECT_FALSE(game.Ui().IsShown());
  EXPECT_FALSE(game.Gate().Owner().ActiveSelf());
  EXPECT_EQ(game.done, 1);  // the launch's own closing only
  // Fetched once a run.
  game.Gate().OpenDocument(LaunchGate::LaunchGateDocument::TermsOfService);
  game.Frames(3);
  EXPECT_EQ(game.web.Sent().size(), 1u);
  EXPECT_EQ(game.Ui().CurrentPopup(), &game.Ui().TermsPopup());
}

TEST(LaunchGateOnDemand, TheSettingsPanelOpensEachTextThroughTheGateAfterConsent) {
  GateGame game({.Stored = 1});
  game.Frames(1);
  // Finds a node by its path below UiCanvas. The result is dereferenced at once, so the path must
  // exist in the loaded screens.
  const auto node = [&](const char* path) -> Engine::GameObject& {
    return *Engine::ScreenLoader::Find(*game.game->Scene().Find("UiCanvas"), path);
  };
  game.TapNode(node("MainMenu/SettingsButton"));
  game.Frames(40);
  game.TapNode(node("Settings/Panel/Privacy"));
  game.Frames(3);
  EXPECT_EQ(game.Ui().CurrentPopup(), &game.Ui().PrivacyPopup());
  EXPECT_EQ(game.Privacy().LongText().Text(), "The privacy text.");
  game.Frames(40);
  game.TapNode(game.Privacy().CloseButton().Owner());
  EXPECT_FALSE(game.Ui().IsShown());
  EXPECT_TRUE(game.game->SceneContext().Get<Zemrold::UiSettingsScreen>().IsShown()) << "back on the settings";
  game.TapNode(node("Settings/Panel/Terms"));
  game.Frames(3);
  EXPECT_EQ(game.Ui().CurrentPopup(), &game.Ui().TermsPopup());
  // Each text is fetched when first opened, so the order follows the taps.
  EXPECT_EQ(SentUrls(game), (std::vector<std::string>{GateGame::PrivacyUrl, GateGame::TermsUrl}));
}

TEST(LaunchGateService, FindsTheActiveGateAndSaysSoWhenThereIsNone) {
  Engine::LogCapture log;
  // With manual showing the gate is active but idle: the service can find it, and the consent
  // waits for ShowLaunchGateIfNeeded.
  GateGame game({.Settings = GateSettings(GateGame::PrivacyUrl, GateGame::TermsUrl, /*manual=*/true)});
  auto& service = game.game->SceneContext().Get<LaunchGate::LaunchGateService>();
  game.Frames(1);
  ASSERT_TRUE(service.IsLaunchGateAvailable());
  EXPECT_EQ(service.Controller(), &game.Gate());
  EXPECT_FALSE(game.Ui().IsShown());  // shown by hand only
  int done = 0;
  service.RegisterForLaunchGateDoneEvent([&done] { ++done; });
  service.ShowLaunchGateIfNeeded();
  game.Frames(3);
  EXPECT_EQ(game.Ui().CurrentPopup(), &game.Ui().MainPopup());
  game.TapNode(game.Main().ConfirmButton().Owner());
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(log.Errors().empty());
  // The found gate stays cached until destroyed; one searched for anew after closing finds
  // none, as its object is inactive.
  EXPECT_TRUE(service.IsLaunchGateAvailable());
  LaunchGate::LaunchGateService later(game.game->Scene());
  EXPECT_FALSE(later.IsLaunchGateAvailable());
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(log.Errors()[0].starts_with("[LaunchGate] LaunchGateController was not found"));
}

}  // namespace

namespace {

TEST(LaunchGateOnDemand, WhileTheConsentShowsADocumentOpensWithinTheGateAndLeadsBackToIt) {
  GateGame game;
  // After three frames both texts are fetched, so opening one below sends nothing new and the
  // count ends at 2.
  game.Frames(3);
  game.Gate().OpenDocument(LaunchGate::LaunchGateDocument::PrivacyPolicy);
  game.Frames(40);
  EXPECT_EQ(game.Ui().CurrentPopup(), &game.Ui().PrivacyPopup());
  game.TapNode(game.Privacy().CloseButton().Owner());
  // The consent is still unanswered, so the close leads back to it; after a confirmed launch the
  // same close hides the gate.
  EXPECT_EQ(game.Ui().CurrentPopup(), &game.Ui().MainPopup());
  EXPECT_TRUE(game.Ui().IsShown());
  EXPECT_EQ(game.web.Sent().size(), 2u);
}

TEST(LaunchGateOnDemand, AGateWaitingToBeShownByHandIsStillThereAfterADocument) {
  GateGame game({.Settings = GateSettings(GateGame::PrivacyUrl, GateGame::TermsUrl, /*manual=*/true)});
  game.Frames(1);
  game.Gate().OpenDocument(LaunchGate::LaunchGateDocument::PrivacyPolicy);
  game.Frames(40);
  game.TapNode(game.Privacy().CloseButton().Owner());
  EXPECT_FALSE(game.Ui().IsShown());
  // The gate has to stay active, as the service searches for an active one; with its object
  // inactive the call below would find nothing.
  EXPECT_TRUE(game.Gate().Owner().ActiveSelf());
  game.game->SceneContext().Get<LaunchGate::LaunchGateService>().ShowLaunchGateIfNeeded();
  game.Frames(3);
  EXPECT_EQ(game.Ui().CurrentPopup(), &game.Ui().MainPopup());
  // Neither closing the document nor opening the consent counts as done.
  EXPECT_EQ(game.done, 0);
}

}  // namespace

namespace {

// The claim is read from the event system the whole game shares, so one left behind after
// confirming would keep the arrow keys from play.
TEST(LaunchGatePopups, WhileTheGateShowsTheArrowKeysAreItsAndAfterwardsTheGamesAgain) {
  GateGame game;
  auto& events = game.game->AppContext().Get<Engine::EventSystem>();
  game.Frames(3);
  EXPECT_TRUE(events.KeysClaimed());
  game.TapNode(game.Main().ConfirmButton().Owner());
  game.Frames(2);
  EXPECT_FALSE(events.KeysClaimed());
}

}  // namespace
