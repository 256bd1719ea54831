/*
 * Shows and hides the video panel by switching its owner object's active state, and passes the
 * player's press on the close button to the callback given at opening.
 */
#include "engine/ads/SandboxVideoScreen.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenFile.h"

namespace Tamber::Ads {

void SandboxVideoScreen::Awake() { Owner().SetActive(false); }

void SandboxVideoScreen::Open(std::function<void()> close) {
  // The button outlives each video, so without this a second opening would leave two callbacks on
  // it and one press would run both.
  _closeButton.OnClick().RemoveAllListeners();
  _closeButton.OnClick().AddListener(std::move(close));
  Owner().SetActive(true);
}

void SandboxVideoScreen::ShowRemaining(int seconds) { _countdown.SetText(std::to_string(seconds)); }

void SandboxVideoScreen::Close() { Owner().SetActive(false); }

namespace {
constexpr Engine::ScreenNode SandboxVideoScreenNodes[] = {
    Engine::ScreenNode::Of(SandboxVideoScreen::Nodes::Countdown),
    Engine::ScreenNode::Of(SandboxVideoScreen::Nodes::Close),
};
}  // namespace
const Engine::ScreenTable SandboxVideoScreen::Table{"ui/ad_video.json", SandboxVideoScreenNodes};

}  // namespace Tamber::Ads
