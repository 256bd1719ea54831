// Escape (a phone's back) and Enter act on the top screen only, through the real key and
// pointer chain of a desktop game with its consent gate: a table of what is on top, the key
// pressed, and what a player then sees.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ads/SandboxAdNetwork.h"
#include "engine/input/Input.h"
#include "engine/net/FixedNetworkStatus.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/composition/GameScene.h"
#include "game/launch_gate/LaunchGateController.h"
#include "game/launch_gate/UiLaunchGateController.h"
#include "game/launch_gate/UiLongTextPopup.h"
#include "game/level/LevelController.h"
#include "game/progression/DiamondsService.h"
#include "game/progression/KeysService.h"
#include "game/ui/ScreenStack.h"
#include "game/ui/UiChestRoom.h"
#include "game/ui/UiQuit.h"
#include "game/ui/UiResult.h"
#include "game/ui/UiScreens.h"
#include "game/ui/UiSettings.h"
#include "game/ui/UiShop.h"
#include "game/ui/UiSkipLevelButton.h"
#include "support/DataDir.h"
#include "support/TempDir.h"

using namespace Tamber;
using namespace Tamber::Zemrold;

namespace {

// The desktop game: keys and a finger the test presses, the gate on, an ad always filled.
class KeyedGame : Engine::IInputSource {
 public:
  // Consent has to be stored before the game is built on the same directory, and the inner block
  // ends the Preferences object first. With consented false nothing is stored, and the game comes
  // up with the consent on top.
  explicit KeyedGame(bool consented) {
    if (consented) {
      Engine::Preferences preferences(dir.Path());
      preferences.Initialize();
      preferences.SetInt(LaunchGate::LaunchGateController::LAUNCH_GATE_CONFIRMED_KEY, 1);
    }
    GameScene::Options options{dir.Path(), true, Testing::Assets()};
    options.LaunchGate = true;
    options.Platform.Network = &network;
    options.Ads = {.NoFillChance = 0.0f, .SkipWait = 1.0f, .Seed = 1};
    game = std::make_unique<GameScene>(options);
    game->Loop().SetInputSource(this);
    game->Start();
    // Sixty frames, so that whatever fades in at the start is settled before a test looks at the
    // top screen.
    Seconds(1.0f);
  }

  template <class T>
  T& Get() {
    return game->SceneContext().Get<T>();
  }
  std::string Top() {
    const ScreenStack::Screen* top = Get<ScreenStack>().Top();
    return top ? top->Name : "nothing";
  }
  // Runs whole frames only, and a fraction is cut off: 1.5 s is 90 steps.
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) game->Step(1.0f / 60.0f);
  }
  // The key is down for exactly one frame. Poll reports it as up again in the first frame of the
  // wait, so each call makes one press and one release.
  void Press(Engine::Key key) {
    _key = key;
    _pressed = true;
    game->Step(1.0f / 60.0f);
    _pressed = false;
    Seconds(0.7f);  // the screens' fades are done
  }
  // The node's place is read at the moment of the tap, so it must already be laid out where the
  // finger should land. The finger is down for one frame and lifts during the wait.
  void Tap(const Engine::GameObject& node) {
    _at = Engine::RectTransform::Of(const_cast<Engine::GameObject&>(node)).Screen().Center();
    _down = true;
    game->Step(1.0f / 60.0f);
    _down = false;
    Seconds(0.7f);
  }
  // Finishes the level directly, without playing it, then waits 90 frames for the result screen to
  // come in.
  void Win() {
    Get<LevelController>().StartLevel();
    Get<LevelController>().FinishLevel();
    Seconds(1.5f);
  }

  // Members are destroyed in reverse order, so the game goes before the network status it points
  // to and before the directory it keeps its data in. Keep game declared after both.
  Testing::TempDir dir;
  Engine::FixedNetworkStatus network{true};
  std::unique_ptr<GameScene> game;

 private:
  // Reports every key on every frame, since a key left out would not be seen as released. Only the
  // key of the current Press is down, and only while _pressed holds.
  void Poll(Engine::Input& input) override {
    input.SetScreenSize(GameScene::HeadlessScreenSize);
    input.SetPointer(_down, _at);
    for (int key = 0; key < static_cast<int>(Engine::Key::Count); ++key)
      input.SetKey(static_cast<Engine::Key>(key), _pressed && static_cast<Engine::Key>(key) == _key);
  }
  Engine::Key _key = Engine::Key::Escape;
  bool _pressed = false;
  bool _down = false;
  Engine::Vec2 _at{270.0f, 480.0f};
};

// One row of the table: open leads to the screen called top, then key is pressed and topAfter must
// be on top. An empty open means that the game's state after its start is already the wanted one,
// and an empty check means that the name on top says enough.
struct Case {
  const char* name;
  bool consented;
  std::function<void(KeyedGame&)> open;  ///< brings the screen on top
  const char* top;
  Engine::Key key;
  const char* topAfter;
  std::function<void(KeyedGame&)> check = {};
};

// Returns in the middle of a purchase: the last Tap waits 0.7 s, and the tiles bounce for about
// 1.2 s before the skin is bought.
void OpenShopWithAPurchasePlaying(KeyedGame& g) {
  g.Get<DiamondsService>().SetAmount(1000);
  g.Win();
  g.Tap(g.Get<UiResultScreen>().Buttons().UnlockSkinButton.Owner());
  g.Tap(g.Get<UiShopScreen>().BottomPart()->UnlockButton().Owner());
}

const Case Cases[] = {
    {"nothing open: Escape asks to quit",
     true,
     {},
     "nothing",
     Engine::Key::Escape,
     "quit",
     [](KeyedGame& g) { EXPECT_FALSE(g.game->Input().QuitRequested()); }},
    {"the Quit? panel: Escape again is No", true, [](KeyedGame& g) { g.Press(Engine::Key::Escape); }, "quit",
     Engine::Key::Escape, "nothing", [](KeyedGame& g) { EXPECT_FALSE(g.game->Input().QuitRequested()); }},
    {"the Quit? panel: Enter is Yes", true, [](KeyedGame& g) { g.Press(Engine::Key::Escape); }, "quit",
     Engine::Key::Enter, "quit", [](KeyedGame& g) { EXPECT_TRUE(g.game->Input().QuitRequested()); }},
    {"the consent cannot be closed: Escape asks to quit", false, {}, "consent", Engine::Key::Escape, "quit"},
    {"the consent: Enter confirms",
     false,
     {},
     "consent",
     Engine::Key::Enter,
     "nothing",
     [](KeyedGame& g) { EXPECT_FALSE(g.Get<LaunchGate::UiLaunchGateController>().IsShown()); }},
    {"a long text closes back to the consent, never the game", false,
     [](KeyedGame& g) { g.Get<LaunchGate::UiLaunchGateController>().OpenPrivacyPolicy(); }, "privacy policy",
     Engine::Key::Escape, "consent", [](KeyedGame& g) { EXPECT_FALSE(g.game->Input().QuitRequested()); }},
    {"the result: Escape asks to quit", true, [](KeyedGame& g) { g.Win(); }, "result", Engine::Key::Escape, "quit",
     [](KeyedGame& g) { EXPECT_EQ(g.Get<LevelController>().LevelState(), LevelState::Completed); }},
    {"the result: Enter takes its way on", true, [](KeyedGame& g) { g.Win(); }, "result", Engine::Key::Enter, "nothing",
     [](KeyedGame& g) { EXPECT_EQ(g.Get<LevelController>().LevelState(), LevelState::Created); }},
    {"the chest room over the result: Enter is not the result's next", true,
     [](KeyedGame& g) {
       // Three keys before the win, so that the result comes up offering the chest room, whose
       // button is tapped next.
       g.Get<KeysService>().SetAmount(3);
       g.Win();
       g.Tap(g.Get<UiResultScreen>().Buttons().ChestRoomButton.Owner());
     },
     "chest room", Engine::Key::Enter, "chest room",
     [](KeyedGame& g) { EXPECT_EQ(g.Get<LevelController>().LevelState(), LevelState::Completed); }},
    {"the chest room keeps its prizes from Escape", true,
     [](KeyedGame& g) {
       g.Get<KeysService>().SetAmount(3);
       g.Win();
       g.Tap(g.Get<UiResultScreen>().Buttons().ChestRoomButton.Owner());
     },
     "chest room", Engine::Key::Escape, "chest room"},
    {"the shop mid-purchase: Enter neither buys again nor goes on", true, OpenShopWithAPurchasePlaying, "shop",
     Engine::Key::Enter, "shop",
     [](KeyedGame& g) { EXPECT_EQ(g.Get<LevelController>().LevelState(), LevelState::Completed); }},
    {"the shop: Escape closes it back to the result", true,
     [](KeyedGame& g) {
       OpenShopWithAPurchasePlaying(g);
       // Lets the purchase run to its end. While it runs the shop is not clickable, and this row
       // is about closing the shop when it is idle.
       g.Seconds(4.0f);
     },
     "shop", Engine::Key::Escape, "result"},
    {"the settings: Escape closes them", true, [](KeyedGame& g) { g.Get<UiSettingsScreen>().Show(false); }, "settings",
     Engine::Key::Escape, "nothing"},
    {"the settings: Enter is their close", true, [](KeyedGame& g) { g.Get<UiSettingsScreen>().Show(false); },
     "settings", Engine::Key::Enter, "nothing"},
    {"the modes: Escape closes them", true, [](KeyedGame& g) { g.Get<UiModeSelectionScreen>().Show(false); }, "modes",
     Engine::Key::Escape, "nothing"},
    {"the video: Escape closes it, earning nothing", true,
     [](KeyedGame& g) {
       g.Get<LevelController>().SetLevelNumber(3);
       g.Get<LevelController>().CreateLevel();
       // The skip button belongs to a level in play, so play is started by a tap first. After
       // Escape the state must still be Playing: the video closed and the level was not skipped.
       g.Tap(g.Get<UiIngameScreen>().Owner());  // play starts
       g.Seconds(1.5f);
       g.Tap(g.Get<UiSkipLevelButton>().Button().Owner());
     },
     "video", Engine::Key::Escape, "nothing",
     [](KeyedGame& g) {
       EXPECT_FALSE(g.game->AppContext().Get<Ads::SandboxAdNetwork>().IsShowing());
       EXPECT_EQ(g.Get<LevelController>().LevelState(), LevelState::Playing) << "no reward";
       EXPECT_FALSE(g.game->Input().QuitRequested());
     }},
};

}  // namespace

TEST(ScreenStack, EscapeAndEnterActOnTheTopScreenOnly) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own game and directory, so amounts, consent and open screens do not carry
    // over to the next.
    KeyedGame game(c.consented);
    if (c.open) c.open(game);
    // Stops the test when open did not reach the right screen, since the key press would then
    // prove nothing.
    ASSERT_EQ(game.Top(), c.top);
    game.Press(c.key);
    EXPECT_EQ(game.Top(), c.topAfter);
    // Calling an empty std::function throws, hence the test here and the one for open above.
    if (c.check) c.check(game);
  }
}

// Arrow keys play as swipes do, and the first one starts play as a first touch does: the
// menu goes, the restart button comes.
TEST(KeyboardPlay, TheFirstArrowKeyStartsPlay) {
  KeyedGame game(true);
  ASSERT_TRUE(game.Get<UiMainMenuScreen>().IsShown());
  // Press also waits 0.7 s, so the menu has had time to fade before it is checked.
  game.Press(Engine::Key::Right);
  EXPECT_EQ(game.Get<LevelController>().LevelState(), LevelState::Playing);
  EXPECT_FALSE(game.Get<UiMainMenuScreen>().IsShown());
  EXPECT_TRUE(game.Get<UiIngameScreen>().RestartButton().Owner().ActiveSelf());
}
