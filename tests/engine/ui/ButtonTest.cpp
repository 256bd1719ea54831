/*
 * Drives buttons with a simulated pointer and checks which presses become clicks. The fixture
 * builds a panel with a fade group and a hit area, puts a button inside it and counts clicks
 * through a listener. The tests feed it one pointer state after another and change the panel or
 * the button in between, checking the pressed state, the tints and whether the event system took
 * the pointer. The last tests use ClickEvent alone, for which listeners run and when changes to
 * them take effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"

using namespace Tamber::Engine;
using Tamber::Engine::Testing::UiWorld;

namespace {
/// A panel (catching touches on its whole area) with a button in the middle of a 540 x 960
/// window, counting its clicks.
struct ButtonOnPanel : UiWorld {
  ButtonOnPanel() {
    RectTransform& panelRect = Node("panel", nullptr, Vec2(0.5f), Vec2(0.0f), Vec2(800.0f));
    panel = &panelRect.Owner().AddComponent<FadeGroup>();
    panelRect.Owner().AddComponent<HitArea>();
    RectTransform& rect = Node("button", &panelRect, Vec2(0.5f), Vec2(0.0f), Vec2(200.0f));
    image = &rect.Owner().AddComponent<Image>();
    button = &rect.Owner().AddComponent<Button>();
    // The listener keeps a pointer to this fixture, so the fixture must stay where it was built
    // and not be copied.
    button->OnClick().AddListener([this] { ++clicks; });
    Frame();
  }
  const Vec2 centre{270, 480};
  // Node sizes are not window pixels: the button is 200 wide, yet a point 80 pixels from its
  // centre already misses it.
  const Vec2 offButton{270 + 80, 480};  // still on the panel
  FadeGroup* panel = nullptr;
  Image* image = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};
}  // namespace

TEST(ButtonClicks, APressAndAReleaseOnTheSameButtonIsOneClick) {
  struct Case {
    const char* what;
    std::vector<std::pair<Vec2, bool>> pointer;  // one frame each
    int clicks;
  };
  // This instance only supplies the two points. Each case builds its own, so no click or held
  // press carries over.
  ButtonOnPanel layout;
  const Vec2 on = layout.centre, off = layout.offButton;
  // What counts is that press and release both land on the button. Leaving and coming back in
  // between keeps the click, while a press that began elsewhere does not become one.
  const Case cases[] = {
      {"press and release on it", {{on, true}, {on, false}}, 1},
      {"held a while, wobbling on it", {{on, true}, {on + Vec2(10, 5), true}, {on, true}, {on, false}}, 1},
      {"press, move off, release", {{on, true}, {off, true}, {off, false}}, 0},
      {"press, off, back on, release", {{on, true}, {off, true}, {on, true}, {on, false}}, 1},
      {"press off it, slide on, release", {{off, true}, {on, true}, {on, false}}, 0},
      {"two taps", {{on, true}, {on, false}, {on, true}, {on, false}}, 2},
  };
  for (const Case& c : cases) {
    ButtonOnPanel ui;
    for (const auto& [at, down] : c.pointer) ui.PointerTo(at, down);
    EXPECT_EQ(ui.clicks, c.clicks) << c.what;
    EXPECT_FALSE(ui.button->IsPressed()) << c.what;
  }
}

TEST(ButtonClicks, ADisabledButtonOrALockedPanelIgnoresThePointerButStillKeepsItFromTheGame) {
  struct Case {
    const char* what;
    bool buttonInteractable, panelInteractable, panelBlocks;
    // Whether the pointer counts as taken by the UI. A disabled button or panel still takes it;
    // only a panel that does not block the pointer lets it through to the game.
    bool overUi;
  };
  for (const Case& c :
       {Case{"disabled button", false, true, true, true}, Case{"panel not interactable", true, false, true, true},
        Case{"panel letting the pointer through", true, true, false, false}}) {
    ButtonOnPanel ui;
    ui.button->SetInteractable(c.buttonInteractable);
    ui.panel->SetInteractable(c.panelInteractable);
    ui.panel->SetBlocksPointer(c.panelBlocks);
    ui.PointerTo(ui.centre, true);
    EXPECT_FALSE(ui.button->IsPressed()) << c.what;
    EXPECT_EQ(ui.events.PointerTaken(), c.overUi) << c.what;
    ui.PointerTo(ui.centre, false);
    EXPECT_EQ(ui.clicks, 0) << c.what;
    // Unlocked again, it clicks.
    ui.button->SetInteractable(true);
    ui.panel->SetInteractable(true);
    ui.panel->SetBlocksPointer(true);
    ui.Tap(ui.centre);
    EXPECT_EQ(ui.clicks, 1) << c.what;
  }
}

TEST(ButtonClicks, WhatChangesUnderAClosedPanelHoldsOnceItOpens) {
  // A screen faded out (or hidden) for a while: what its buttons became meanwhile counts.
  struct Case {
    const char* what;
    bool hideInsteadOfFading;
    bool buttonActiveAtTheEnd;
    int clicks;
  };
  for (const Case& c : {Case{"faded, button switched off meanwhile", false, false, 0},
                        Case{"faded, button switched back on meanwhile", false, true, 1},
                        Case{"hidden, button switched off meanwhile", true, false, 0},
                        Case{"hidden, button switched back on meanwhile", true, true, 1}}) {
    ButtonOnPanel ui;
    GameObject& panel = ui.panel->Owner();
    if (c.hideInsteadOfFading) {
      panel.SetActive(false);
    } else {
      ui.panel->SetAlpha(0.0f);
      ui.panel->SetBlocksPointer(false);
    }
    // The closed state gets a few frames to take effect before the button changes underneath it.
    for (int frame = 0; frame < 3; ++frame) ui.Frame();
    // The button is off for one whole frame in each case, so "switched back on" means a real
    // change and back while the panel was closed.
    ui.button->Owner().SetActive(false);
    ui.Frame();
    ui.button->Owner().SetActive(c.buttonActiveAtTheEnd);
    ui.Tap(ui.centre);
    EXPECT_EQ(ui.clicks, 0) << c.what << ": tapped while closed";
    // Undoes both ways of closing, whichever was used. The tap that follows then depends only on
    // the button's own state.
    panel.SetActive(true);
    ui.panel->SetAlpha(1.0f);
    ui.panel->SetBlocksPointer(true);
    ui.panel->SetInteractable(true);
    ui.Tap(ui.centre);
    EXPECT_EQ(ui.clicks, c.clicks) << c.what;
  }
}

TEST(ButtonClicks, APanelLockedWhilePressedGivesNoClick) {
  ButtonOnPanel ui;
  ui.PointerTo(ui.centre, true);
  EXPECT_TRUE(ui.button->IsPressed());
  // The lock lasts for one frame of the held press and is lifted before the release. The button is
  // usable again by then, so a missing click shows that the lock itself cancelled the press.
  ui.panel->SetInteractable(false);
  ui.PointerTo(ui.centre, true);
  ui.panel->SetInteractable(true);
  ui.PointerTo(ui.centre, false);
  EXPECT_EQ(ui.clicks, 0);
}

TEST(ButtonClicks, PressedAndDisabledTintsShowOnItsGraphic) {
  ButtonOnPanel ui;
  const ButtonTints tints = ui.button->Tints();
  EXPECT_EQ(ui.image->Tint(), tints.Normal);
  ui.PointerTo(ui.centre, true);
  EXPECT_EQ(ui.image->Tint(), tints.Pressed);
  // The pointer is still down here, so the tint follows where the pointer is and not only whether
  // it is held.
  ui.PointerTo(ui.offButton, true);
  EXPECT_EQ(ui.image->Tint(), tints.Normal) << "moved off: no longer looks pressed";
  ui.PointerTo(ui.offButton, false);
  // The lock is set on the panel's fade group and the button itself stays enabled, so its tint has
  // to take the group into account.
  ui.panel->SetInteractable(false);
  ui.Frame();
  EXPECT_EQ(ui.image->Tint(), tints.Disabled) << "a locked panel greys its buttons";
  ui.panel->SetInteractable(true);
  ui.Frame();
  EXPECT_EQ(ui.image->Tint(), tints.Normal);
}

TEST(ButtonClicks, AnIconInsideAButtonPassesItsPressToTheButton) {
  ButtonOnPanel ui;
  RectTransform& icon = ui.Node("icon", &RectTransform::Of(ui.button->Owner()), Vec2(0.5f), Vec2(0.0f), Vec2(60.0f));
  // The tap lands on the icon, which has a hit area but no button of its own, so the press has to
  // be handed up to the parent.
  icon.Owner().AddComponent<HitArea>();
  ui.Tap(ui.centre);
  EXPECT_EQ(ui.clicks, 1);
}

TEST(ButtonClicks, TheTopmostButtonTakesThePress) {
  ButtonOnPanel ui;
  // A popup drawn later, over the button.
  RectTransform& popup = ui.Node("popup", nullptr, Vec2(0.5f), Vec2(0.0f), Vec2(300.0f));
  int popupClicks = 0;
  // The popup has neither an image nor a hit area, so the button alone must be enough to catch the
  // press and keep it from the one below.
  popup.Owner().AddComponent<Button>().OnClick().AddListener([&] { ++popupClicks; });
  ui.Tap(ui.centre);
  EXPECT_EQ(popupClicks, 1);
  EXPECT_EQ(ui.clicks, 0);
  popup.Owner().SetActive(false);
  ui.Tap(ui.centre);
  EXPECT_EQ(ui.clicks, 1) << "a closed popup no longer covers the button";
}

TEST(ButtonClicks, ADestroyedPressedButtonIsForgotten) {
  ButtonOnPanel ui;
  ui.PointerTo(ui.centre, true);
  // Destroyed between press and release, while the event system still holds it as the pressed
  // button.
  ui.scene.Destroy(ui.button->Owner());
  ui.PointerTo(ui.centre, true);
  ui.PointerTo(ui.centre, false);
  EXPECT_EQ(ui.clicks, 0);
  // A pointer kept here would refer to an object that no longer exists.
  EXPECT_EQ(ui.events.PressedButton(), nullptr);
}

TEST(EventSystemRouting, MarksThePointerTakenOnlyOverACatchingArea) {
  ButtonOnPanel ui;
  struct Case {
    Vec2 at;
    bool taken;
  };
  for (const Case& c :
       {Case{ui.centre, true}, Case{ui.offButton, true}, Case{{10, 10}, false}, Case{{270, 900}, false}}) {
    ui.PointerTo(c.at, true);
    EXPECT_EQ(ui.events.PointerTaken(), c.taken) << c.at.x << ", " << c.at.y;
    // The same question asked for a point directly must agree with what the frame recorded.
    EXPECT_EQ(ui.events.IsOverUi(c.at), c.taken);
    // Released so that the next case begins with a new press and not with a drag from this point.
    ui.PointerTo(c.at, false);
  }
  // A hidden panel no longer takes the pointer.
  ui.panel->SetBlocksPointer(false);
  ui.PointerTo(ui.centre, true);
  EXPECT_FALSE(ui.events.PointerTaken());
}

TEST(ClickListeners, CodeListenersAreReplacedWhileTheDatasStay) {
  ClickEvent click;
  std::vector<std::string> calls;
  click.AddPersistentListener([&] { calls.push_back("data"); });
  click.AddListener([&] { calls.push_back("first"); });
  // Removes only what AddListener added. The persistent listener stays, and the one added
  // afterwards runs after it.
  click.RemoveAllListeners();
  click.AddListener([&] { calls.push_back("second"); });
  click.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"data", "second"}));
  EXPECT_EQ(click.ListenerCount(), 1u);
  EXPECT_EQ(click.PersistentListenerCount(), 1u);
}

TEST(ClickListeners, AListenerThatRewiresTheButtonDuringAClickTakesEffectOnTheNextClick) {
  ClickEvent click;
  std::vector<std::string> calls;
  click.AddListener([&] {
    calls.push_back("a");
    // This removes the listener that is running, which then goes on to use its captures. Invoke
    // has to keep it alive until it returns.
    click.RemoveAllListeners();
    click.AddListener([&] { calls.push_back("c"); });
  });
  click.AddListener([&] { calls.push_back("b"); });
  click.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a"})) << "b was removed before its turn; c waits";
  // The first click left only c in the list, so the second adds just that one call.
  click.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}
