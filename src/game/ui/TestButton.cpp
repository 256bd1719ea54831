/*
 * Turns a click on the button of its own object into a request for a rewarded video; with no
 * button there, it logs an error and wires nothing.
 */
#include "game/ui/TestButton.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ads/IAdsProvider.h"
#include "game/ui/UiExtensions.h"

namespace Tamber::Ads {

void TestButton::Awake() {
  auto* button = Owner().GetComponent<Engine::Button>();
  if (!button) {
    Engine::Log::Error("TestButton: its object " + Owner().Name() + " has no button");
    return;
  }
  Ui::UiExtensions::AddSingleClickListener(*button, [this] { _adsProvider.ShowRewardedVideo([] {}, [] {}); });
}

}  // namespace Tamber::Ads
