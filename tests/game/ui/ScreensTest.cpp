/*
 * Runs the whole game frame by frame with a pointer the test moves, and checks what the screens
 * show and what the services hold afterwards. A driver owns the game, steps it by 1/60 s, taps at
 * the centre of nodes found by their path under UiCanvas, and hands out services from the scene's
 * context so that a test can set amounts directly. Waits are counted in frames, so a longer fade
 * or bounce in the game needs longer waits here. A few tests at the bottom level build a single
 * panel, button or text line without a game.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/signals/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/PagedView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenLoader.h"
#include "game/audio/AudioService.h"
#include "game/autoplay/Autoplayer.h"
#include "game/composition/GameScene.h"
#include "game/level/LevelController.h"
#include "game/level/LevelSignals.h"
#include "game/progression/ChestRewards.h"
#include "game/progression/DiamondsService.h"
#include "game/progression/KeysService.h"
#include "game/progression/SkinData.h"
#include "game/progression/SkinsCatalog.h"
#include "game/progression/SkinsService.h"
#include "game/ui/FpsDisplay.h"
#include "game/ui/UiChestRoom.h"
#include "game/ui/UiExtensions.h"
#include "game/ui/UiResult.h"
#include "game/ui/UiScreens.h"
#include "game/ui/UiSettings.h"
#include "game/ui/UiShop.h"
#include "support/DataDir.h"
#include "support/TempDir.h"

using namespace Tamber;
using namespace Tamber::Zemrold;

namespace {

// A finger the test moves, read by the game's frame loop as the window's pointer.
struct Finger : Engine::IInputSource {
  void Poll(Engine::Input& input) override { input.SetPointer(Down, At); }
  Engine::Vec2 At{270, 480};
  bool Down = false;
};

// A game on a data folder with a finger, started and one frame in.
struct PlayedScreensDriver {
  explicit PlayedScreensDriver(const std::filesystem::path& data) : game({data, false, Testing::Assets()}) {
    // Set before Start, so that the first frame already reads this finger.
    game.Loop().SetInputSource(&finger);
    game.Start();
    Frame();
  }
  void Frame() { game.Step(1.0f / 60.0f); }
  // Press and release take a frame each, because the pointer is read once per frame; both within
  // one frame would go unseen.
  void Tap(Engine::Vec2 at) {
    finger.At = at, finger.Down = true;
    Frame();
    finger.Down = false;
    Frame();
  }
  template <class T>
  T& Get() {
    return game.SceneContext().Get<T>();
  }
  // The path must name an existing node, since the result of Find is dereferenced at once.
  Engine::GameObject& Node(const char* path) {
    return *Engine::ScreenLoader::Find(*game.Scene().Find("UiCanvas"), path);
  }
  // The middle of the node's present screen rectangle: corners (100, 200) and (300, 260) give
  // (200, 230). A node that is still moving has another centre a frame later.
  Engine::Vec2 Centre(const char* path) {
    const auto& rect = Engine::RectTransform::Of(Node(path)).Screen();
    return (rect.Min + rect.Max) * 0.5f;
  }
  // Declared before game, so it is built earlier and destroyed later than the game that holds a
  // pointer to it.
  Finger finger;
  GameScene game;
};

// A base class just for the directory. Bases are built in the order they are listed, so dir exists
// when the driver's constructor needs its path, and it outlives the game. As an ordinary member of
// the fixture it would be built too late.
struct WithDataDir {
  Testing::TempDir dir;
};

class PlayedScreens : public ::testing::Test, protected WithDataDir, public PlayedScreensDriver {
 protected:
  PlayedScreens() : PlayedScreensDriver(dir.Path()) {}
  std::string Caption() { return Node("Ingame/LevelText").GetComponent<Engine::Label>()->Text(); }
};

}  // namespace

TEST_F(PlayedScreens, RestartComesWithTheFirstTouchAndAPressOnItRestartsTheLevel) {
  Engine::GameObject& restart = Node("Ingame/Restart");
  EXPECT_EQ(Caption(), "LEVEL 1");
  EXPECT_FALSE(restart.ActiveSelf()) << "hidden until the first touch";
  Tap({270, 300});  // on the board
  ASSERT_EQ(Get<LevelController>().LevelState(), LevelState::Playing);
  ASSERT_TRUE(restart.ActiveSelf());

  std::vector<LevelState> states;
  // Subscribed only now, so the change to Playing caused by the first touch is not recorded. The
  // handle is kept in seen while the tap runs.
  const auto seen = Get<Engine::SignalBus>().Subscribe<LevelStateChangedSignal>(
      [&](const LevelStateChangedSignal& s) { states.push_back(s.CurrentState()); });
  Tap(Centre("Ingame/Restart"));
  // One press passes through two states: Restarted is announced first, then Created for the
  // rebuilt level.
  EXPECT_EQ(states, (std::vector<LevelState>{LevelState::Restarted, LevelState::Created}));
  EXPECT_FALSE(restart.ActiveSelf()) << "hidden again until the next touch";
  EXPECT_EQ(Caption(), "LEVEL 1");
}

TEST_F(PlayedScreens, ABonusLevelIsADiamondRushWithoutRestartAndTheNextLevelGoesOnCounting) {
  // Plays in place of the finger. Each PlayLevel below is given 60 * 120 = 7200 frames of 1/60 s,
  // which is two minutes of play.
  Autoplayer player(Autoplayer::Of(game));
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(player.PlayLevel(1.0f / 60.0f, 60 * 120).Won);
    player.NextLevel();
  }
  // Six numbered levels are behind, and the one built now is the bonus level.
  Frame();
  ASSERT_TRUE(Get<LevelController>().IsBonusLevel());
  EXPECT_EQ(Caption(), "DIAMOND\nRUSH!");
  const auto hint = [&] { return Node("MainMenu/Hint").GetComponent<Engine::Label>()->Text(); };
  EXPECT_EQ(hint(), "Collect every diamond") << "each kind of level its own hint";
  // Play has started, which would bring up the restart button on a numbered level; here it must
  // stay hidden.
  Get<LevelController>().StartLevel();
  Frame();
  EXPECT_FALSE(Node("Ingame/Restart").ActiveSelf());
  ASSERT_TRUE(player.PlayLevel(1.0f / 60.0f, 60 * 120).Won);
  Frame();
  EXPECT_EQ(Node("Result/CompleteText").GetComponent<Engine::Label>()->Text(), "<b>LEVEL COMPLETED!</b>")
      << "a bonus level's result has no number";
  player.NextLevel();
  Frame();
  // The bonus level took no number: levels 1 to 6, the bonus, then 7.
  EXPECT_EQ(Caption(), "LEVEL 7");
  EXPECT_EQ(hint(), "Swipe to roll the donut onto the finish");
}

// The result's caption names the level just won for as long as the panel shows, also while
// it fades out after NEXT; its confetti falls while it shows and is gone once it goes. The
// menu fades in when a level is built and out when play starts.
TEST_F(PlayedScreens, TheResultKeepsItsCaptionThroughItsFadeAndItsConfettiEndsWithIt) {
  auto& levels = Get<LevelController>();
  const auto text = [&] { return Node("Result/CompleteText").GetComponent<Engine::Label>()->Text(); };
  // Counts the confetti pieces that are active at this moment. The pieces are children of one node
  // and are switched on and off.
  const auto falling = [&] {
    int active = 0;
    for (const Engine::Transform* piece : Node("Result/Confetti").GetTransform().Children())
      active += piece->Owner().ActiveSelf() ? 1 : 0;
    return active;
  };
  const auto menuAlpha = [&] { return Node("MainMenu").GetComponent<Engine::FadeGroup>()->Alpha(); };
  // Forty frames are about 0.67 s, long enough for a fade to finish, so the alpha can be compared
  // exactly.
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(menuAlpha(), 1.0f);
  levels.StartLevel();
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(menuAlpha(), 0.0f) << "play started";
  levels.FinishLevel();
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(text(), "<b>LEVEL 1\nCOMPLETED!</b>");
  EXPECT_GT(falling(), 20) << "a celebration, not a few specks";
  // Building the next level is what sends the result panel away, so the level number has already
  // moved on while the panel is still visible.
  levels.CreateLevel();
  for (int i = 0; i < 15; ++i) Frame();  // a quarter of a second into the fade
  EXPECT_GT(Node("Result").GetComponent<Engine::FadeGroup>()->Alpha(), 0.0f);
  EXPECT_EQ(text(), "<b>LEVEL 1\nCOMPLETED!</b>") << "still the level just won";
  EXPECT_EQ(falling(), 0);
  // With the 15 frames before, 45 frames or 0.75 s have passed and the panel is fully faded. Only
  // then may its caption change to the new number.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(text(), "<b>LEVEL 2\nCOMPLETED!</b>") << "written once nobody sees it";
  EXPECT_EQ(menuAlpha(), 1.0f) << "the next level waits for its first touch";
}

TEST_F(PlayedScreens, TheOverlayCountsDiamondsAndTheKeySlotsLightUpToTheKeysHeld) {
  Get<DiamondsService>().SetAmount(42);
  EXPECT_EQ(Node("Overlay/DiamondsText").GetComponent<Engine::Label>()->Text(), "42");
  // As many slots as the chest room takes (three shipped), each lit by a key held.
  const auto& slots = Node("KeysCounter/Slots").GetTransform().Children();
  ASSERT_EQ(static_cast<int>(slots.size()), Get<ChestRoomService>().RequiredKeys());
  // The lit slots are the keys held, but at most the slots there are: 5 keys light 3.
  const struct { int keys, lit; } cases[] = {{0, 0}, {2, 2}, {3, 3}, {5, 3}};
  for (const auto& c : cases) {
    Get<KeysService>().SetAmount(c.keys);
    int lit = 0;
    for (const Engine::Transform* slot : slots)
      lit += Engine::ScreenLoader::Find(slot->Owner(), "Key")->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(lit, c.lit) << c.keys << " keys";
  }
}

TEST_F(PlayedScreens, TheDiamondIconShakesAndComesBackToItsSizeAfterOverlappingShakes) {
  auto& overlay = Get<UiOverlayScreen>();
  auto& icon = Engine::RectTransform::Of(Node("Overlay/DiamondIcon"));
  overlay.DoDiamondShake();
  Frame();
  // Starts again while the first shake has the icon off its normal size. If the second took that
  // size as the one to return to, the icon would end up too large or too small.
  overlay.DoDiamondShake();
  Frame();
  EXPECT_NE(icon.LocalScale(), Engine::Vec2(1.0f)) << "shaking";
  // Twelve frames are 0.2 s, after which the scale must be exactly 1 again.
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_EQ(icon.LocalScale(), Engine::Vec2(1.0f));
}

TEST_F(PlayedScreens, TheModeSelectionOpensFromTheMenuAndClosesByItsCross) {
  auto& modes = *Node("ModeSelection").GetComponent<Engine::FadeGroup>();
  EXPECT_FALSE(modes.BlocksPointer());
  Tap(Centre("MainMenu/ModesButton"));
  // Checked right after the tap, well before the fade ends: the panel takes the pointer at once,
  // and its alpha is full only after the wait below.
  EXPECT_TRUE(modes.BlocksPointer());
  EXPECT_EQ(Get<LevelController>().LevelState(), LevelState::Created) << "a press on the interface is no touch of play";
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_FLOAT_EQ(modes.Alpha(), 1.0f);
  Tap(Centre("ModeSelection/Panel/Close"));
  EXPECT_FALSE(modes.BlocksPointer());
}

// The settings panel through the pointer: each change is heard or seen at once and holds
// after a restart on the same data folder.
TEST(SettingsPanel, SoundVolumeAndTheFrameRateLineChangeAtOnceAndHoldAfterARestart) {
  Testing::TempDir dir;
  // Each call builds a game, runs the body and destroys the game again. Two calls on the same
  // directory are therefore a restart, and the second knows only what the first stored.
  const auto play = [&](const std::function<void(PlayedScreensDriver&)>& body) {
    PlayedScreensDriver driver(dir.Path());
    body(driver);
  };
  play([](PlayedScreensDriver& d) {
    auto& audio = d.Get<AudioService>();
    EXPECT_TRUE(audio.SoundOn());
    EXPECT_FALSE(d.Node("Fps").ActiveSelf());
    d.Tap(d.Centre("MainMenu/SettingsButton"));
    EXPECT_TRUE(d.Get<UiSettingsScreen>().IsShown());
    EXPECT_EQ(d.Get<LevelController>().LevelState(), LevelState::Created)
        << "a press on the interface is no touch of play";
    // Lets the panel fade in before its controls are pressed.
    for (int i = 0; i < 40; ++i) d.Frame();
    EXPECT_FALSE(d.Node("Settings/Panel/Privacy").ActiveSelf()) << "no consent texts to show yet";

    d.Tap(d.Centre("Settings/Panel/Sound"));
    EXPECT_FALSE(audio.SoundOn()) << "muted at once";
    EXPECT_EQ(d.Node("Settings/Panel/Sound/Caption").GetComponent<Engine::Label>()->Text(), "<b>SOUND: OFF</b>");

    // Pressed at the track's left end and dragged a quarter of the way along.
    const auto& track = Engine::RectTransform::Of(d.Node("Settings/Panel/Volume")).Screen();
    const float y = (track.Min.y + track.Max.y) * 0.5f, width = track.Max.x - track.Min.x;
    d.finger.Down = true;
    // One frame for each position, so the game sees a press at the left end and then a drag. With
    // a track 400 wide starting at x = 100, the finger goes to 100, 140 and 200.
    for (float share : {0.0f, 0.1f, 0.25f}) d.finger.At = {track.Min.x + share * width, y}, d.Frame();
    d.finger.Down = false;
    d.Frame();
    // The last position stood for 0.25 of the track. If the slider still followed the released
    // finger, these 100 units would show in the volume.
    d.finger.At.x += 100;  // after letting go, moving on changes nothing
    d.Frame();
    EXPECT_NEAR(audio.Volume(), 0.25f, 0.011f);

    d.Tap(d.Centre("Settings/Panel/Fps"));
    EXPECT_TRUE(d.Node("Fps").ActiveSelf());
    d.Tap(d.Centre("Settings/Panel/Close"));
    EXPECT_FALSE(d.Get<UiSettingsScreen>().IsShown());
  });
  play([](PlayedScreensDriver& d) {
    EXPECT_FALSE(d.Get<AudioService>().SoundOn());
    EXPECT_NEAR(d.Get<AudioService>().Volume(), 0.25f, 0.011f);
    EXPECT_TRUE(d.Node("Fps").ActiveSelf());
    d.Tap(d.Centre("MainMenu/SettingsButton"));
    // The fill's right anchor is the volume as a share of the bar, so 0.25 means a quarter is
    // filled.
    EXPECT_NEAR(Engine::RectTransform::Of(d.Node("Settings/Panel/Volume/Bar/Fill")).AnchorMax().x, 0.25f, 0.011f)
        << "the slider shows the kept volume";
  });
}

// A panel's visibility is its fade group's: blocking changes at once, the alpha fades.
TEST(UiPanel, ShowsAndHidesThroughItsFadeGroup) {
  Engine::Scene scene;
  Engine::Tweens tweens;
  Engine::SignalBus bus;
  Engine::GameObject& object = scene.CreateObject("Panel");
  // The fade group is added before the panel, which shows and hides through it.
  auto& group = object.AddComponent<Engine::FadeGroup>();
  struct Panel : Ui::UiPanel {
    using UiPanel::UiPanel;
  };
  auto& panel = object.AddComponent<Panel>(bus, tweens);

  // Hiding twice in a row must leave the same state as hiding once.
  panel.Hide(true);
  panel.Hide(true);
  EXPECT_FALSE(group.BlocksPointer());
  EXPECT_EQ(group.Alpha(), 0.0f);
  panel.Hide(false);  // from 0 to 0: a fade all the same
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  panel.Show(false);
  EXPECT_TRUE(group.BlocksPointer()) << "from the first frame of the fade";
  // Show began while the fade from Hide was still listed. The count stays at 1, so the old fade
  // was replaced and the two do not pull the alpha in opposite directions.
  EXPECT_EQ(tweens.ActiveCount(), 1u) << "the later fade takes over";
  panel.Show(true);
  EXPECT_EQ(group.Alpha(), 1.0f);
  // Clickable is separate from shown: the group stops being interactable while its alpha is still
  // 1.
  panel.SetIsClickable(false);
  EXPECT_FALSE(group.Interactable());
  EXPECT_FALSE(panel.IsClickable());
  // Ends any tween still running while the objects it may act on exist.
  tweens.KillAll();
}

TEST(UiExtensions, AButtonWiredTwiceRunsOnlyTheLastListenerAndKeepsTheDatasOwn) {
  Engine::Scene scene;
  auto& button = scene.CreateObject("Button").AddComponent<Engine::Button>();
  std::vector<int> calls;
  // The persistent listener stands for one wired by the screen's data. It must survive, while the
  // second single-click listener replaces the first: calls are 0 and 2, without 1.
  button.OnClick().AddPersistentListener([&] { calls.push_back(0); });
  Ui::UiExtensions::AddSingleClickListener(button, [&] { calls.push_back(1); });
  Ui::UiExtensions::AddSingleClickListener(button, [&] { calls.push_back(2); });
  button.OnClick().Invoke();
  EXPECT_EQ(calls, (std::vector<int>{0, 2}));
}

TEST(FpsDisplay, ShowsTheVersionTheSmoothedFrameTimeAndTheRate) {
  // Both results fit a fiftieth of the argument, cut to a whole number: 1920 / 50 = 38.4 gives 38,
  // and 960 / 50 = 19.2 gives 19.
  EXPECT_EQ(FpsDisplay::FontPixels(1920), 38);
  EXPECT_EQ(FpsDisplay::FontPixels(960), 19);
  // A sixtieth of a second is 16.67 ms, shown with one decimal as 16.7, and its inverse is the
  // rate of 60.
  EXPECT_EQ(FpsDisplay::Line("0.3.0", 1.0f / 60.0f), "v0.3.0, 16.7 ms (60 fps)");
  // With a frame time of zero the rate is shown as 0, not as the result of a division by zero.
  EXPECT_EQ(FpsDisplay::Line("0.3.0", 0.0f), "v0.3.0, 0.0 ms (0 fps)");
}

TEST_F(PlayedScreens, TheChestRoomOpensAsManyChestsAsKeysAndThenOffersToCollect) {
  // Amounts are set before the room is shown, so the visit starts with three full keys and no
  // diamonds.
  Get<KeysService>().SetAmount(3);
  Get<DiamondsService>().SetAmount(0);
  auto& room = Get<UiChestRoomScreen>();
  room.Show(true);
  Frame();
  ASSERT_EQ(room.Chests().size(), 9u);
  ASSERT_EQ(room.Keys().size(), 3u);
  Engine::GameObject& confirm = Node("ChestRoom/Confirm");
  EXPECT_FALSE(confirm.ActiveSelf());
  const auto centre = [](Engine::GameObject& object) {
    const auto& rect = Engine::RectTransform::Of(object).Screen();
    return (rect.Min + rect.Max) * 0.5f;
  };
  // Four quick taps, all before the first prize is credited: three chests open.
  for (int i = 0; i < 4; ++i) Tap(centre(room.Chests()[static_cast<std::size_t>(i)]->Owner()));
  // All five taps take ten frames, about 0.17 s, while a prize is given 0.5 s after its chest
  // opens. The fourth chest must therefore be refused because the keys are spoken for, not because
  // they have already been paid out.
  Tap(centre(room.Chests()[0]->Owner()));  // an open chest again: nothing
  int open = 0;
  for (const UiChestView* chest : room.Chests()) open += chest->IsOpen() ? 1 : 0;
  EXPECT_EQ(open, 3);
  EXPECT_FALSE(confirm.ActiveSelf()) << "not before the last prize is credited";
  // Forty frames are about 0.67 s, enough for the last of the three prizes to be credited.
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(Get<KeysService>().Amount(), 0);
  EXPECT_TRUE(confirm.ActiveSelf());
  EXPECT_GT(Get<DiamondsService>().Amount(), 0) << "prizes credited";

  Tap(centre(confirm));
  EXPECT_FALSE(Node("ChestRoom").GetComponent<Engine::FadeGroup>()->BlocksPointer());
  // Showing the room resets its views: chests closed, keys full and the confirm button hidden,
  // whatever the last visit left.
  room.Show(true);  // a later visit starts afresh
  for (const UiChestView* chest : room.Chests()) EXPECT_FALSE(chest->IsOpen());
  for (const UiKeyView* key : room.Keys()) EXPECT_FALSE(key->IsEmpty());
  EXPECT_FALSE(confirm.ActiveSelf());
}

// Closed chests give nothing away; a prize shows as its chest opens. COLLECT pops in once,
// after the last prize taken is credited, however quickly the chests were tapped; the
// room's title gives way to its best prize when a skin is among them.
TEST_F(PlayedScreens, TheChestRoomHidesItsPrizesAndOffersToCollectOnceTheLastIsGiven) {
  // Two rounds in the same game: the first while skins can still be won, the second after every
  // skin in the catalog is owned, so the best-prize display has no skin to show.
  for (const bool skinLeft : {true, false}) {
    SCOPED_TRACE(skinLeft);
    auto& skins = Get<SkinsService>();
    if (!skinLeft)
      for (const auto& group : skins.Catalog().Groups())
        for (const SkinData& skin : group->Skins()) skins.BuySkin(skin.Id());
    Get<KeysService>().SetAmount(3);
    auto& room = Get<UiChestRoomScreen>();
    room.Show(true);
    Frame();
    EXPECT_EQ(Node("ChestRoom/Title").ActiveSelf(), !skinLeft);
    EXPECT_EQ(Node("ChestRoom/BestReward").ActiveSelf(), skinLeft);
    // True if either prize part of the chest is active, whichever kind the chest holds.
    const auto prizeShows = [](const UiChestView& chest) {
      for (const char* part : {"Diamonds", "Skin"})
        if (Engine::ScreenLoader::Find(chest.Owner(), part)->ActiveSelf()) return true;
      return false;
    };
    for (const UiChestView* chest : room.Chests()) EXPECT_FALSE(prizeShows(*chest));

    Engine::GameObject& confirm = Node("ChestRoom/Confirm");
    // Counts how often the confirm button starts to pop in, and remembers the first frame in which
    // it did.
    int popIns = 0, firstFrame = -1;
    bool wasShown = false;
    for (int frame = 0; frame < 90; ++frame) {
      // Frames 0, 6 and 12 press chests 0, 1 and 2. The finger is up in the frames between, so
      // each press is a new one.
      if (frame % 6 == 0 && frame < 18) {  // a tap every 0.1 s
        finger.At =
            Engine::RectTransform::Of(room.Chests()[static_cast<std::size_t>(frame / 6)]->Owner()).Screen().Center();
        finger.Down = true;
      } else {
        finger.Down = false;
      }
      Frame();
      // Active but below half size means at the start of its pop-in. Counting only the change from
      // not shown to shown makes one pop-in count once, however many frames it stays small.
      const bool shown = confirm.ActiveSelf() && Engine::RectTransform::Of(confirm).LocalScale().x < 0.5f;
      if (shown && !wasShown) {
        ++popIns;
        if (firstFrame < 0) firstFrame = frame;
      }
      wasShown = shown;
    }
    EXPECT_EQ(popIns, 1);
    EXPECT_GE(firstFrame, 12 + 30) << "not before the third chest's prize (tapped at 0.2 s, given 0.5 s later)";
    // Only the three tapped chests show a prize; the others still hide theirs at the end of the
    // visit.
    for (std::size_t i = 0; i < room.Chests().size(); ++i) EXPECT_EQ(prizeShows(*room.Chests()[i]), i < 3) << i;
    // Collecting closes the room, which the second round needs before it shows the room again.
    Tap(Engine::RectTransform::Of(confirm).Screen().Center());
  }
}

TEST_F(PlayedScreens, TheShopBuysARandomSkinAfterTheTilesBounceAndFollowsItsPages) {
  auto& shop = Get<UiShopScreen>();
  auto& skins = Get<SkinsService>();
  ASSERT_EQ(shop.SkinPages().size(), skins.Catalog().Groups().size());
  EXPECT_EQ(shop.HorizontalScroll().CurrentPage(), 0);
  Engine::GameObject& badge = Node("MainMenu/ShopButton/Badge");
  Get<DiamondsService>().SetAmount(100);  // exactly the first group's price
  EXPECT_TRUE(badge.ActiveSelf());
  shop.Show(true);
  Frame();
  const UiShopSkinsPage& first = *shop.SkinPages()[0];
  std::string price = Node("Shop/Bottom/BuyPart/Price/Text").GetComponent<Engine::Label>()->Text();
  EXPECT_EQ(price, "100");

  const auto centre = [](Engine::GameObject& object) {
    const auto& rect = Engine::RectTransform::Of(object).Screen();
    return (rect.Min + rect.Max) * 0.5f;
  };
  Tap(centre(Node("Shop/Bottom/BuyPart/Unlock")));
  // The price is not taken yet either, so without this lock a second tap during the bounce could
  // start another purchase.
  EXPECT_FALSE(shop.IsClickable()) << "locked while the tiles bounce";
  for (int i = 0; i < 60; ++i) Frame();  // 1.0 s: four bounces have started, not done yet
  EXPECT_EQ(Get<DiamondsService>().Amount(), 100);
  // The two frames of the tap and the 75 since make 77, or about 1.28 s. The diamonds are taken
  // when the bounce ends, not when the button is pressed.
  for (int i = 0; i < 15; ++i) Frame();  // past 1.2 s
  EXPECT_EQ(Get<DiamondsService>().Amount(), 0);
  EXPECT_TRUE(shop.IsClickable());
  const std::string bought = skins.CurrentSkin().Id();
  EXPECT_NE(bought, first.Tiles()[0]->Skin()->Id()) << "the new skin is worn";
  // No diamonds are left, so nothing in the shop is affordable and the badge on the menu goes out.
  EXPECT_FALSE(badge.ActiveSelf());
  EXPECT_TRUE(Node("Shop/Bottom/BuyPart/NotAvailable").ActiveSelf());

  // An unlocked tile selects its skin.
  Tap(centre(first.Tiles()[0]->Owner()));
  EXPECT_EQ(skins.CurrentSkin().Id(), first.Tiles()[0]->Skin()->Id());

  // The last page is the chest room's: no price, where its skins come from.
  const int last = static_cast<int>(shop.SkinPages().size()) - 1;
  shop.HorizontalScroll().ChangePage(last);
  Frame();
  EXPECT_FALSE(Node("Shop/Bottom/BuyPart").ActiveSelf());
  EXPECT_TRUE(Node("Shop/Bottom/InfoPart").ActiveSelf());
  const auto& markers = Node("Shop/PagesCounter").GetComponent<UiShopPagesCounter>()->Markers();
  ASSERT_EQ(markers.size(), shop.SkinPages().size());

  // With the second group affordable, the result screen's way in shows its page.
  Get<DiamondsService>().SetAmount(250);
  // With every tile on the first page unlocked there is nothing left to buy there, so the search
  // below has to pass over page 0.
  for (const UiShopSkinView* tile : first.Tiles()) skins.BuySkin(tile->Skin()->Id());
  Get<DiamondsService>().SetAmount(250);
  shop.GoToFirstPageWithUnlockingAvailable();
  // The view stood on the last page before, so the call must have moved it to page 1 itself.
  EXPECT_EQ(shop.HorizontalScroll().CurrentPage(), 1);
}

// A purchase bounces up to four of the page's locked tiles, one after another, each to 1.3
// times its size and back; every tile but the new skin's ends at its own size.
TEST_F(PlayedScreens, APurchaseBouncesTheLockedTilesEachToItsFullHeight) {
  auto& shop = Get<UiShopScreen>();
  auto& skins = Get<SkinsService>();
  shop.Show(true);
  Frame();
  const UiShopSkinsPage& first = *shop.SkinPages()[0];
  const std::size_t tiles = first.Tiles().size();
  ASSERT_GT(tiles, 5u);
  // First with all but one of the page's tiles locked, then with a single one, to cover both more
  // and fewer than the four that may bounce.
  for (const std::size_t locked : {tiles - 1, std::size_t{1}}) {
    SCOPED_TRACE(locked);
    std::vector<std::string> stillLocked;
    for (const UiShopSkinView* tile : first.Tiles())
      if (!tile->Skin()->IsUnlocked()) stillLocked.push_back(tile->Skin()->Id());
    ASSERT_GE(stillLocked.size(), locked);
    // Buys the surplus, so that exactly the wanted number of tiles stays locked: with 8 locked and
    // 1 wanted, the ones at index 1 to 7 are bought.
    for (std::size_t i = locked; i < stillLocked.size(); ++i) skins.BuySkin(stillLocked[i]);
    Get<DiamondsService>().SetAmount(first.Group()->Price());
    // Lets tiles that change size because of these purchases come to rest before their scales are
    // recorded.
    for (int i = 0; i < 40; ++i) Frame();
    // The largest scale each tile reaches during the purchase. The tile worn at the start is left
    // out because it rests at 1.4, and the loop ends once the new skin is worn, before that tile's
    // own growth is followed.
    std::vector<float> largest(tiles, 0.0f);
    Tap(Engine::RectTransform::Of(Node("Shop/Bottom/BuyPart/Unlock")).Screen().Center());
    const std::string worn = skins.CurrentSkin().Id();
    for (int frame = 0; frame < 120 && skins.CurrentSkin().Id() == worn; ++frame) {  // until the new skin is worn
      Frame();
      for (std::size_t i = 0; i < tiles; ++i)
        if (first.Tiles()[i]->Skin()->Id() != worn)
          largest[i] = std::max(largest[i], Engine::RectTransform::Of(first.Tiles()[i]->Owner()).LocalScale().x);
    }
    for (int frame = 0; frame < 60; ++frame) Frame();
    // A tile whose peak lies around 1.3 made a full bounce. One cut short would peak lower, and
    // one grown to the worn size would peak higher.
    const auto bounced = std::count_if(largest.begin(), largest.end(), [](float s) { return s > 1.25f && s < 1.35f; });
    // At most four bounce: with more than four locked the count is 4, with one locked it is 1.
    EXPECT_EQ(bounced, static_cast<std::ptrdiff_t>(std::min<std::size_t>(locked, 4)));
    for (const UiShopSkinView* tile : first.Tiles()) {
      // The worn tile rests at 1.4 and the others at 1, so a bounce that left a tile slightly
      // enlarged would be found here.
      const float rest = tile->Skin()->Id() == skins.CurrentSkin().Id() ? 1.4f : 1.0f;
      EXPECT_NEAR(Engine::RectTransform::Of(tile->Owner()).LocalScale().x, rest, 1e-3f) << tile->Skin()->Id();
    }
  }
}

// The result panel offers one way on: the chest room with enough keys, else an affordable
// skin (no-thanks popping in late), else the next level.
TEST_F(PlayedScreens, TheResultPanelOffersOneWayOn) {
  auto& result = Get<UiResultScreen>();
  auto& levels = Get<LevelController>();
  const auto shown = [&](const char* button) {
    return Node((std::string("Result/Buttons/") + button).c_str()).ActiveSelf();
  };
  const auto centre = [](Engine::GameObject& object) {
    const auto& rect = Engine::RectTransform::Of(object).Screen();
    return (rect.Min + rect.Max) * 0.5f;
  };
  const struct {
    int keys, diamonds;
    const char* offered;
  } cases[] = {{0, 0, "Next"}, {3, 500, "ChestRoom"}, {0, 100, "UnlockSkin"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offered);
    Get<KeysService>().SetAmount(c.keys);
    Get<DiamondsService>().SetAmount(c.diamonds);
    levels.StartLevel();
    levels.FinishLevel();
    Frame();
    EXPECT_EQ(Node("Result/CompleteText").GetComponent<Engine::Label>()->Text(),
              "<b>LEVEL " + std::to_string(levels.LevelNumber()) + "\nCOMPLETED!</b>");
    for (const char* button : {"Next", "ChestRoom", "UnlockSkin"})
      EXPECT_EQ(shown(button), std::string(button) == c.offered) << button;
    // No-thanks accompanies only the skin offer. It is active from the first frame, even though it
    // becomes visible later.
    EXPECT_EQ(shown("NoThanks"), std::string(c.offered) == "UnlockSkin");
    for (int i = 0; i < 90; ++i) Frame();  // the panel, and a late no-thanks, are in
    if (std::string(c.offered) != "Next") {
      Tap(centre(Node((std::string("Result/Buttons/") + c.offered).c_str())));
      const char* opened = std::string(c.offered) == "ChestRoom" ? "ChestRoom" : "Shop";
      EXPECT_TRUE(Node(opened).GetComponent<Engine::FadeGroup>()->BlocksPointer()) << opened << " opens";
      EXPECT_TRUE(shown("Next")) << "then only the next level";
      // Closes whichever screen was opened, without a fade, so that it no longer covers the Next
      // button. Nothing was bought or opened in it.
      Get<UiShopScreen>().Hide(true);
      Get<UiChestRoomScreen>().Hide(true);
    }
    Tap(centre(Node("Result/Buttons/Next")));
    EXPECT_EQ(levels.LevelState(), LevelState::Created);
    for (int i = 0; i < 40; ++i) Frame();
    // Blocking ends at once and the alpha after the fade; both must be gone before the next row
    // starts a level.
    EXPECT_FALSE(Node("Result").GetComponent<Engine::FadeGroup>()->BlocksPointer());
    EXPECT_EQ(Node("Result").GetComponent<Engine::FadeGroup>()->Alpha(), 0.0f);
  }
  EXPECT_EQ(result.Onward(), nullptr) << "nothing to press while the panel is hidden";
}

TEST_F(PlayedScreens, AutoplayTakesTheWayOnThroughTheScreens) {
  Autoplayer player(Autoplayer::Of(game));
  // Enough for a skin of the first group, so the way on after this win leads through the shop.
  Get<DiamondsService>().SetAmount(100);
  ASSERT_TRUE(player.PlayLevel(1.0f / 60.0f, 60 * 120).Won);
  const std::string bought = player.TakeTheWayOn(1.0f / 60.0f);
  EXPECT_EQ(bought, "bought skin " + Get<SkinsService>().CurrentSkin().Id());
  EXPECT_NE(Get<SkinsService>().CurrentSkin().Id(), "classic_pink");
  // The level's own diamonds are added to the 100 before the price of 100 comes off, so what is
  // left is what play collected and need not be 0.
  EXPECT_LT(Get<DiamondsService>().Amount(), 100);
  EXPECT_EQ(Get<LevelController>().LevelState(), LevelState::Created);
  EXPECT_FALSE(Get<UiShopScreen>().IsShown());

  Get<KeysService>().SetAmount(3);
  ASSERT_TRUE(player.PlayLevel(1.0f / 60.0f, 60 * 120).Won);
  const std::string visited = player.TakeTheWayOn(1.0f / 60.0f);
  // rfind with position 0 looks only at the start of the text, so this asks whether it begins with
  // these words.
  EXPECT_EQ(visited.rfind("chest room +", 0), 0u) << visited;
  EXPECT_EQ(Get<KeysService>().Amount(), 0);
  EXPECT_FALSE(Get<UiChestRoomScreen>().IsShown());
  EXPECT_EQ(Get<LevelController>().LevelState(), LevelState::Created);
  ASSERT_TRUE(player.PlayLevel(1.0f / 60.0f, 60 * 120).Won) << "the next level plays";
}

// Sixty levels from a fresh save through the whole loop: what the wallets and the skins
// hold at the end is what play collected, the chest room gave and the shop took.
TEST_F(PlayedScreens, SixtyLevelsThroughTheLoopKeepTheBooksStraight) {
  Autoplayer player(Autoplayer::Of(game));
  // Running totals kept beside the game's own wallets, to be compared with them once at the end.
  int collected = 0, keys = 0, paid = 0, prizes = 0, visits = 0;
  std::vector<std::string> gained;
  auto& skins = Get<SkinsService>();
  for (int i = 0; i < 60; ++i) {
    const auto result = player.PlayLevel(1.0f / 60.0f, 60 * 120);
    ASSERT_TRUE(result.Won) << result.Line();
    collected += result.Diamonds;
    keys += result.Keys;
    // Read after the level has paid out and before the way on is taken, so any difference
    // afterwards comes from the chest room or the shop alone.
    const int before = Get<DiamondsService>().Amount();
    const bool roomOpen = Get<ChestRoomService>().IsChestRoomAvailable();
    const std::string did = player.TakeTheWayOn(1.0f / 60.0f);
    if (did.rfind("chest room", 0) == 0) {
      ASSERT_TRUE(roomOpen);
      ++visits;
      prizes += Get<DiamondsService>().Amount() - before;
      // The skin just won is the one worn, so its id can be read from the current skin. The same
      // holds for a purchase below.
      if (did.find("+skin ") != std::string::npos) gained.push_back(skins.CurrentSkin().Id());
    } else {
      EXPECT_FALSE(roomOpen) << "the chest room is taken whenever it is open";
      if (did.rfind("bought skin ", 0) == 0) {
        // Before minus after is the price paid: 130 before and 30 after adds 100.
        paid += before - Get<DiamondsService>().Amount();
        gained.push_back(skins.CurrentSkin().Id());
      }
    }
  }
  EXPECT_GT(visits, 0);
  EXPECT_FALSE(gained.empty());
  // For example, 120 collected, 60 in prizes and 100 paid must leave 80. A prize credited twice or
  // a price taken twice would break the sum.
  EXPECT_EQ(Get<DiamondsService>().Amount(), collected + prizes - paid);
  // Each visit uses three keys: 10 keys found and 2 visits leave 4.
  EXPECT_EQ(Get<KeysService>().Amount(), keys - 3 * visits);
  for (const std::string& id : gained) EXPECT_TRUE(skins.Catalog().Groups().size() > 0 && !id.empty());
  // Nothing chooses a skin by hand here, so the last one gained must still be worn. The check
  // above that gained is not empty comes first, but it does not stop the test.
  EXPECT_EQ(skins.CurrentSkin().Id(), gained.back());
}
