// Every screen at every shape of window, from a small phone to a wide desktop, some with a
// notch and a home bar: the board lies whole inside the safe area, no two visible texts
// overlap (unless one holds the other), every control of the screen on top lies inside the
// safe area and catches a finger over at least 44 points, and no visible text is smaller
// than 12 pixels. The interface is laid out with the real font, as a window shows it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/net/FixedNetworkStatus.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/storage/AssetSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Canvases.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDump.h"
#include "engine/ui/text/UiFont.h"
#include "game/composition/GameScene.h"
#include "game/launch_gate/UiLaunchGateController.h"
#include "game/launch_gate/UiMainPopup.h"
#include "game/level/BoardFraming.h"
#include "game/level/LevelController.h"
#include "game/progression/DiamondsService.h"
#include "game/progression/KeysService.h"
#include "game/ui/ScreenStack.h"
#include "game/ui/UiChestRoom.h"
#include "game/ui/UiResult.h"
#include "game/ui/UiScreens.h"
#include "game/ui/UiSettings.h"
#include "game/ui/UiSkipLevelButton.h"
#include "platform/FontBaker.h"
#include "support/DataDir.h"
#include "support/TempDir.h"

using namespace Tamber;
using namespace Tamber::Zemrold;

namespace {

// Insets default to none, so the entries below that give only two numbers are plain windows whose
// whole surface may be used.
struct Shape {
  int width, height;
  Engine::SafeInsets insets{};
};

// Tall, square and wide windows, with width over height running from 0.45 (360 by 800) to about
// 2.37 (2560 by 1080).
const Shape Shapes[] = {
    {320, 568},
    {360, 800, {0, 32, 0, 24}},
    {390, 844, {0, 47, 0, 34}},
    {768, 1024},
    {1024, 768},
    {1280, 720},
    {1920, 1080},
    {700, 700},
    {2560, 1080, {0, 0, 0, 20}},
};

// The font is baked on the first call and shared by every game after that, so going through the
// shapes does not bake it again each time.
std::shared_ptr<const Engine::UiFont> Font() {
  static const auto font = Engine::UiFont::From(Platform::FontBaker::Bake(
      Engine::FolderAssetSource(ZEMROLD_BUILD_ASSETS_DIR), Platform::FontBaker::DefaultFontPath));
  return font;
}

// The desktop game, laid out for a window of one shape.
class ShapedGame : Engine::IInputSource {
 public:
  // The window's size reaches the game by two ways that must agree: the camera's aspect set here,
  // and the screen size that Poll() reports.
  explicit ShapedGame(const Shape& shape) : _shape(shape) {
    GameScene::Options options{dir.Path(), true, Tamber::Testing::Assets()};
    options.LaunchGate = true;
    options.Platform.Network = &network;
    // No delay, no chance of an empty answer and a fixed seed, so that the video near the end of
    // the test does not depend on luck.
    options.Ads = {.FillDelay = 0.0f, .NoFillChance = 0.0f, .SkipWait = 1.0f, .Seed = 1};
    options.Font = Font();
    options.Insets = shape.insets;
    game = std::make_unique<GameScene>(options);
    // Set before Start() and before the first step, so that the frames run below already find this
    // window's size through Poll().
    game->Loop().SetInputSource(this);
    game->Start();
    // Both sides are made floats first, because 320 / 568 in whole numbers would be 0.
    game->Camera().SetAspect(static_cast<float>(shape.width) / static_cast<float>(shape.height));
    Seconds(1.0f);
  }
  template <class T>
  T& Get() {
    return game->SceneContext().Get<T>();
  }
  void Seconds(float seconds) {
    // Simulated time, not waiting: 1.5 seconds are 90 steps of a sixtieth. The product is cut to a
    // whole number, so anything shorter than one step runs none.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) game->Step(1.0f / 60.0f);
  }
  // Finishes the level without playing it. The wait afterwards gives the result screen time to
  // come up and fade in, since half-transparent texts would not be counted.
  void Win() {
    Get<LevelController>().StartLevel();
    Get<LevelController>().FinishLevel();
    Seconds(1.5f);
  }

  // Expects the result screen to be up. The click handler is called directly, so no pointer has to
  // hit the button.
  void Next() {
    Get<UiResultScreen>().Buttons().NextButton.OnClick().Invoke();
    Seconds(1.0f);
  }

  // The order of these members matters: the game is given the folder and a pointer to the network,
  // so it is declared after them and destroyed before them.
  Tamber::Testing::TempDir dir;
  Engine::FixedNetworkStatus network{true};
  std::unique_ptr<GameScene> game;

 private:
  // Reports only the size and never a touch, so whatever is pressed in this test is pressed by
  // calling a handler.
  void Poll(Engine::Input& input) override {
    input.SetScreenSize({static_cast<float>(_shape.width), static_cast<float>(_shape.height)});
  }
  Shape _shape;
};

// The comparisons are strict, so rectangles that merely touch do not overlap: with one ending at x
// = 10 and the next starting there, 10 < 10 is false.
bool Overlap(const Engine::ScreenRect& a, const Engine::ScreenRect& b) {
  return a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
}
// The slack forgives rounding on each side. With an outer edge at 0, an inner edge at -0.4 still
// counts as held (0 <= 0.1), and one at -0.6 does not.
bool Holds(const Engine::ScreenRect& outer, const Engine::ScreenRect& inner, float slack = 0.5f) {
  return outer.Min.x <= inner.Min.x + slack && outer.Min.y <= inner.Min.y + slack &&
         outer.Max.x + slack >= inner.Max.x && outer.Max.y + slack >= inner.Max.y;
}

struct Seen {
  std::string path, text;
  Engine::ScreenRect rect;
  float pixels = 0.0f;  ///< the text's em size on the screen
};

// The labels a player sees: shown, mostly opaque, with text, on the top screen when that
// screen hides what lies under it.
std::vector<Seen> VisibleTexts(ShapedGame& g, const std::string& within) {
  // The rectangle of each entry is the extent of the text, not the label's own box, so a roomy box
  // around a short text causes no false overlap.
  std::vector<Seen> seen;
  for (const Engine::Canvas* canvas : Engine::Canvases::Of(g.game->Scene()).InOrder())
    for (const Engine::CanvasNode& node : canvas->Tree().Nodes()) {
      const auto* label = node.Rect->Owner().GetComponent<Engine::Label>();
      // The limit of one half leaves out texts that are still fading in or nearly gone.
      if (!label || !node.Shown || node.Alpha < 0.5f || label->PlainText().empty()) continue;
      const auto extent = label->TextExtent();
      if (!extent) continue;
      std::string path = node.Rect->Owner().Name();
      // Walks up to the root and puts each parent's name in front, giving paths such as
      // "UiCanvas/Overlay/DiamondsText".
      for (const auto* p = node.Rect->Owner().GetTransform().Parent(); p; p = p->Parent())
        path = p->Owner().Name() + "/" + path;
      // An empty filter keeps all labels. Otherwise the word may stand anywhere in the path, so
      // "Shop" also keeps labels deep below an object of that name.
      if (!within.empty() && path.find(within) == std::string::npos) continue;
      // The canvas scale turns the font size into screen pixels: size 24 at a scale of 0.5 is 12
      // pixels, just enough to pass.
      seen.push_back({path, label->PlainText(), *extent, label->Style().FontSize * canvas->ScaleFactor()});
    }
  return seen;
}

// Give `covering` when the screen hides what lies beneath it; otherwise the hidden texts would be
// reported as overlapping the visible ones. It narrows only the text checks, not those of the
// board or the button.
void CheckScreen(ShapedGame& g, const Shape& shape, const std::string& name, const std::string& covering) {
  SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + " " + name);
  const auto& framing = g.game->Camera().Owner().GetComponent<BoardFraming>();
  // A failed ASSERT in this helper leaves only the helper, so the test goes on to the next screen.
  ASSERT_NE(framing, nullptr);
  EXPECT_TRUE(Holds(framing->Safe(), framing->Board())) << "the board lies inside the safe area";
  const std::vector<Seen> texts = VisibleTexts(g, covering);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_GE(texts[i].pixels, 12.0f) << texts[i].path << " \"" << texts[i].text << "\"";
    // Starting at i + 1 compares each pair once and no text with itself.
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const Seen &a = texts[i], &b = texts[j];
      // One text wholly inside another is allowed, whichever of the two is the outer one; only a
      // partial overlap fails.
      if (Overlap(a.rect, b.rect) && !Holds(a.rect, b.rect) && !Holds(b.rect, a.rect))
        ADD_FAILURE() << "\"" << a.text << "\" (" << a.path << ") overlaps \"" << b.text << "\" (" << b.path << ")";
    }
  }
  const ScreenStack::Screen* top = g.Get<ScreenStack>().Top();
  // With no screen on the stack, or one that names no default button, there is nothing to measure
  // for a finger.
  if (!top || !top->Default) return;
  if (const Engine::Button* button = top->Default(); Pressable(button)) {
    // The drawn rectangle must lie inside the safe area, while the size for a finger is taken from
    // the hit area, which may be larger than the picture.
    const Engine::ScreenRect drawn = Engine::RectTransform::Of(button->Owner()).Screen();
    EXPECT_TRUE(Holds(framing->Safe(), drawn)) << button->Owner().Name() << " inside the safe area";
    const auto* area = button->Owner().GetComponent<Engine::HitArea>();
    ASSERT_NE(area, nullptr);
    EXPECT_GE(area->Rect().Size().x, 44.0f - 0.5f) << button->Owner().Name();
    EXPECT_GE(area->Rect().Size().y, 44.0f - 0.5f) << button->Owner().Name();
  }
}

}  // namespace

// Each shape gets a new game with its own data folder, so no progress carries over. Within a shape
// the steps form one long session, and each relies on the state the one before left behind.
TEST(ScreenShapes, EveryScreenFitsEveryShape) {
  for (const Shape& shape : Shapes) {
    ShapedGame g(shape);
    auto& gate = g.Get<LaunchGate::UiLaunchGateController>();
    CheckScreen(g, shape, "consent", "");
    gate.OpenPrivacyPolicy();
    g.Seconds(1.0f);
    CheckScreen(g, shape, "privacy policy", "Privacy");
    gate.CloseLongText();
    g.Seconds(1.0f);
    // Confirming closes the gate; the level checked next is reachable only after this.
    static_cast<LaunchGate::UiMainPopup&>(gate.MainPopup()).ConfirmButton().OnClick().Invoke();
    g.Seconds(1.0f);
    CheckScreen(g, shape, "a level", "");
    // The casts give both screens one pointer type, which the braced list needs.
    for (Ui::UiPanel* panel : {static_cast<Ui::UiPanel*>(&g.Get<UiSettingsScreen>()),
                               static_cast<Ui::UiPanel*>(&g.Get<UiModeSelectionScreen>())}) {
      panel->Show(false);
      g.Seconds(1.0f);
      CheckScreen(g, shape, panel->Owner().Name(), "");
      panel->Hide(true);
    }
    // With no panel open, Escape brings up the question about quitting. The second Escape takes it
    // away again before the level is won.
    g.Get<ScreenStack>().Escape();
    g.Seconds(1.0f);
    CheckScreen(g, shape, "quit?", "");
    g.Get<ScreenStack>().Escape();
    // Three keys make the result screen offer the chest room, whose button is pressed below.
    g.Get<KeysService>().SetAmount(3);
    g.Win();
    CheckScreen(g, shape, "result with the chest room", "");
    g.Get<UiResultScreen>().Buttons().ChestRoomButton.OnClick().Invoke();
    g.Seconds(1.0f);
    CheckScreen(g, shape, "chest room", "ChestRoom");
    auto& room = g.Get<UiChestRoomScreen>();
    for (UiChestView* chest : room.Chests()) room.ChestClicked(*chest);
    g.Seconds(1.5f);
    CheckScreen(g, shape, "chest room collected", "ChestRoom");
    room.ConfirmButton().OnClick().Invoke();
    g.Get<UiResultScreen>().Buttons().NextButton.OnClick().Invoke();
    g.Seconds(1.0f);
    // Enough diamonds for the result screen to offer a skin, whose button then leads to the shop.
    g.Get<DiamondsService>().SetAmount(1000);
    g.Win();
    CheckScreen(g, shape, "result with a skin", "");
    g.Get<UiResultScreen>().Buttons().UnlockSkinButton.OnClick().Invoke();
    g.Seconds(1.0f);
    CheckScreen(g, shape, "shop", "Shop");
    g.Get<ScreenStack>().Escape();
    g.Next();
    // Without keys or diamonds neither offer appears, which leaves the plain result with the next
    // level.
    g.Get<KeysService>().SetAmount(0);
    g.Get<DiamondsService>().SetAmount(0);
    g.Win();
    CheckScreen(g, shape, "result with the next level", "");
    g.Next();
    // A level that offers a skip, played until the offer comes, and its video.
    g.Get<LevelController>().SetLevelNumber(3);
    g.Get<LevelController>().CreateLevel();
    g.Get<LevelController>().StartLevel();
    g.Seconds(1.5f);
    // Pressing a button that is not shown would prove nothing, so the test stops here, for the
    // remaining shapes too.
    ASSERT_TRUE(g.Get<UiSkipLevelButton>().IsShown());
    g.Get<UiSkipLevelButton>().Button().OnClick().Invoke();
    g.Seconds(1.0f);
    CheckScreen(g, shape, "video", "AdVideo");
    g.Get<ScreenStack>().Escape();
    // Bonus levels come round regularly among the others, so a few wins are enough to end this
    // loop.
    while (!g.Get<LevelController>().IsBonusLevel()) {
      g.Win();
      g.Next();
    }
    CheckScreen(g, shape, "a bonus level", "");
  }
}
