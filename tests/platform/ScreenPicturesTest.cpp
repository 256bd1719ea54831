#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "DrawnGame.h"
#include "engine/ads/SandboxAdNetwork.h"
#include "engine/net/FixedNetworkStatus.h"
#include "engine/storage/AssetSource.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvases.h"
#include "engine/ui/GroupPicture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/UiFont.h"
#include "game/composition/GameScene.h"
#include "game/launch_gate/LaunchGateController.h"
#include "game/launch_gate/UiLaunchGateController.h"
#include "game/launch_gate/UiPopup.h"
#include "game/level/LevelController.h"
#include "game/progression/DiamondsService.h"
#include "game/progression/KeysService.h"
#include "game/ui/UiChestRoom.h"
#include "game/ui/UiScreens.h"
#include "game/ui/UiSettings.h"
#include "game/ui/UiShop.h"
#include "game/ui/UiSkipLevelButton.h"
#include "platform/FontBaker.h"
#include "support/DataDir.h"
#include "support/TempDir.h"

using namespace Tamber;
using namespace Tamber::Platform;
using namespace Tamber::Platform::Testing;

namespace {
// The screens of the loop as a player sees them. With ZEMROLD_DOCS_DIR set, the pictures
// are written there (the README's shots: ZEMROLD_DOCS_DIR=docs build/platform_tests
// --gtest_filter='ScreenPictures.*').
class ScreenPictures : public DrawnGame {
 protected:
  void SetUp() override {
    // The consent gate as after a first launch: confirmed, so it shows nothing, and the
    // settings offer its texts.
    Engine::Preferences preferences(dir.Path());
    preferences.Initialize();
    preferences.SetInt(LaunchGate::LaunchGateController::LAUNCH_GATE_CONFIRMED_KEY, 1);
    options.LaunchGate = true;
    DrawnGame::SetUp();
    Frames(2);
  }

  // How many pixels differ from the plain board: the screen covers a good part of the window.
  void Keep(const PixelBuffer& pixels, const char* name) {
    int changed = 0;
    for (int y = 0; y < Height; y += 4)
      for (int x = 0; x < Width; x += 4) {
        const Rgba8 a = pixels.At(x, y), b = board.At(x, y);
        changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30 ? 1 : 0;
      }
    EXPECT_GT(changed, (Width / 4) * (Height / 4) / 4) << name << " shows over the board";
    if (const char* docs = std::getenv("ZEMROLD_DOCS_DIR")) {
      EXPECT_TRUE(pixels.WritePng(std::filesystem::path(docs) / (std::string(name) + ".png")));
    }
  }

  PixelBuffer board;
};
}  // namespace

TEST_F(ScreenPictures, TheResultTheShopAndTheChestRoom) {
  board = Frames(1);
  Get<Zemrold::DiamondsService>().SetAmount(260);
  Get<Zemrold::LevelController>().StartLevel();
  Get<Zemrold::LevelController>().FinishLevel();
  Keep(Frames(50), "result-screen");

  Get<Zemrold::LevelController>().CreateLevel();
  Frames(40);
  board = Frames(1);
  auto& shop = Get<Zemrold::UiShopScreen>();
  shop.Show(false);
  Keep(Frames(40), "shop");
  EXPECT_EQ(renderer->SurfaceDrawCalls(), 0) << "the shop's opaque backdrop hides the board, which is not drawn";
  shop.Hide(true);

  Get<Zemrold::KeysService>().SetAmount(3);
  auto& room = Get<Zemrold::UiChestRoomScreen>();
  room.Show(false);
  Frames(30);
  for (Zemrold::UiChestView* chest : {room.Chests()[0], room.Chests()[4], room.Chests()[8]}) {
    room.ChestClicked(*chest);
    Frames(8);
  }
  Keep(Frames(60), "chest-room");
  room.Hide(true);
  Frames(2);
  board = Frames(1);
  auto& settings = Get<Zemrold::UiSettingsScreen>();
  settings.Show(false);
  Keep(Frames(40), "settings");
}

namespace {
// The consent gate over the first level, as a fresh data folder shows it: the consent
// popup, then the privacy policy.
class GatePictures : public DrawnGame {
 protected:
  void SetUp() override {
    options.LaunchGate = true;
    DrawnGame::SetUp();
  }
  void Keep(const PixelBuffer& pixels, const char* name) {
    if (const char* docs = std::getenv("ZEMROLD_DOCS_DIR")) {
      EXPECT_TRUE(pixels.WritePng(std::filesystem::path(docs) / (std::string(name) + ".png")));
    }
  }
  static bool Light(const Rgba8& c) { return c.r > 230 && c.g > 230 && c.b > 230; }
  // Share of the sampled pixels in a band of rows that are dark: lines of text.
  static double InkIn(const PixelBuffer& pixels, int fromY, int toY) {
    int ink = 0, all = 0;
    for (int y = fromY; y < toY; y += 2)
      for (int x = 60; x < Width - 60; x += 2, ++all) ink += pixels.At(x, y).r < 120 ? 1 : 0;
    return static_cast<double>(ink) / all;
  }
};
}  // namespace

TEST_F(GatePictures, TheConsentPopupAndThePrivacyTextShowOverTheFirstLevel) {
  const PixelBuffer consent = Frames(40);
  EXPECT_TRUE(Light(consent.At(Width / 2, Height / 2 + 200))) << "the consent panel is white";
  EXPECT_FALSE(Light(consent.At(10, 10))) << "the shade lies around it";
  Keep(consent, "launch-gate");

  // The shipped popups draw quad by quad; a screen file may still show one from a picture of
  // its own.
  auto& ui = Get<LaunchGate::UiLaunchGateController>();
  ui.PrivacyPopup().Owner().AddComponent<Engine::GroupPicture>();
  Engine::Canvases::Of(game->Scene()).MarkChanged();
  ui.OpenPrivacyPolicy();
  const PixelBuffer privacy = Frames(40);
  EXPECT_GT(InkIn(privacy, Height / 2, Height - 150), 0.02) << "lines of the policy show";
  // Nothing of the scrolled text spills below its window, over the panel's bottom edge.
  EXPECT_EQ(InkIn(privacy, 52, 74), 0.0);
  Keep(privacy, "launch-gate-privacy");

  // Standing still, the long text shows from a picture of its own, and looks as it does drawn
  // quad by quad: the software renderer may leave out the faint rim of one edge (a pixel a
  // fraction covered) in a picture, nothing more.
  auto* picture = ui.PrivacyPopup().Owner().GetComponent<Engine::GroupPicture>();
  ASSERT_NE(picture, nullptr);
  const PixelBuffer pictured = Frames(1);
  EXPECT_TRUE(picture->ShowedPicture());
  picture->SetEnabled(false);
  const PixelBuffer quads = Frames(1);
  EXPECT_FALSE(picture->ShowedPicture());
  EXPECT_LE(PixelsApart(pictured, quads), Height);
}

namespace {
// On a device with a network, its ad delivered at once and the skip offered half a second
// into play.
class SkipPictures : public ScreenPictures {
 protected:
  void SetUp() override {
    options.Platform.Network = &online;
    options.Ads = {.FillDelay = 0.0f, .SkipWait = 0.5f, .Seed = 1};
    ScreenPictures::SetUp();
  }
  Engine::FixedNetworkStatus online{true};
};
}  // namespace

TEST_F(SkipPictures, TheSkipButtonPopsInOnTheBarAndItsVideoCoversEverything) {
  auto& level = Get<Zemrold::LevelController>();
  level.SetLevelNumber(3);
  level.CreateLevel();
  Get<Zemrold::UiIngameScreen>().SetLevelNumber();
  Frames(40);
  level.StartLevel();
  board = Frames(2);
  const PixelBuffer offered = Frames(70);
  auto& button = Get<Zemrold::UiSkipLevelButton>();
  ASSERT_TRUE(button.IsShown());
  // The button's own pixels (the canvas counts up from the bottom, as the pixels do).
  const auto& rect = Engine::RectTransform::Of(button.Button().Owner()).Screen();
  int changed = 0, all = 0;
  for (int y = static_cast<int>(rect.Min.y) + 2; y < static_cast<int>(rect.Max.y) - 2; y += 2)
    for (int x = static_cast<int>(rect.Min.x) + 2; x < static_cast<int>(rect.Max.x) - 2; x += 2, ++all) {
      const Rgba8 a = offered.At(x, y), b = board.At(x, y);
      changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30 ? 1 : 0;
    }
  EXPECT_GT(changed, all / 2) << "the button shows where it lies";
  if (const char* docs = std::getenv("ZEMROLD_DOCS_DIR")) {
    EXPECT_TRUE(offered.WritePng(std::filesystem::path(docs) / "skip-offer.png"));
  }

  button.Button().OnClick().Invoke();
  ASSERT_TRUE(game->AppContext().Get<Ads::SandboxAdNetwork>().IsShowing());
  Keep(Frames(30), "rewarded-video");
}
