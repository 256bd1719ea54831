/*
 * Keeps the consent popup, the two document popups and their one shade in step. Popup clicks
 * arrive here as open, close and confirm calls; MakeCurrent hides the popup in _currentPopup and
 * shows the next, and while popups fade, their alpha flows back through FollowPopups into the
 * shade. Init has to come before a document is opened or the terms are confirmed, since both go
 * through the pointers it stores. Closing a document leads back to the consent popup or out of the
 * gate, depending on _onDemand.
 */
#include "game/launch_gate/UiLaunchGateController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenFile.h"
#include "game/launch_gate/LaunchGateController.h"
#include "game/launch_gate/LaunchGateSettings.h"
#include "game/launch_gate/UiPopup.h"

namespace Tamber::LaunchGate {

UiLaunchGateController::UiLaunchGateController(UiPopup& mainPopup, UiPopup& privacyPopup, UiPopup& termsPopup,
                                               Engine::EventSystem* events, Engine::Image* shade)
    : _mainPopup(&mainPopup), _privacyPopup(&privacyPopup), _termsPopup(&termsPopup), _events(events), _shade(shade) {
  // Read before FollowPopups runs, because that overwrites the shade's alpha and the authored
  // value would be lost.
  if (_shade) _shadeAlpha = _shade->GetColor().a;
  FollowPopups();
}

void UiLaunchGateController::FollowPopups() {
  if (!_shade) return;
  // What each popup's own shade would let through, one over the other.
  float through = 1.0f;
  // At a shade alpha of 0.6, one popup fully in leaves 0.4 through, so the shade stays 0.6; two
  // popups half faded and the third out leave 0.7 * 0.7 = 0.49, so it becomes 0.51.
  for (UiPopup* popup : {_mainPopup, _privacyPopup, _termsPopup}) through *= 1.0f - _shadeAlpha * popup->Alpha();
  Engine::Color color = _shade->GetColor();
  color.a = 1.0f - through;
  _shade->SetColor(color);
}

void UiLaunchGateController::Init(LaunchGateController& launchGateController, LaunchGateSettings& launchGateSettings) {
  _launchGateController = &launchGateController;
  _launchGateSettings = &launchGateSettings;
  _mainPopup->Init(*this, launchGateSettings);
  _privacyPopup->Init(*this, launchGateSettings);
  _termsPopup->Init(*this, launchGateSettings);
}

void UiLaunchGateController::Update() {
  // Runs only while the canvas is active, that is while the gate shows.
  if (_events) _events->ClaimKeys();
}

void UiLaunchGateController::Show() { Owner().SetActive(true); }
void UiLaunchGateController::Hide() { Owner().SetActive(false); }
bool UiLaunchGateController::IsShown() const { return Owner().ActiveSelf(); }

// Hiding goes first so that reopening the popup that is already current ends with it shown; the
// other way round the hide would win.
void UiLaunchGateController::MakeCurrent(UiPopup& popup) {
  CloseCurrentPopup();
  _currentPopup = &popup;
  popup.Show();
}

void UiLaunchGateController::OpenMainWindow() { MakeCurrent(*_mainPopup); }

void UiLaunchGateController::OpenPrivacyPolicy() {
  if (!_launchGateSettings->UsePrivacyPolicy()) {
    Engine::Log::Error("[LaunchGate] Privacy policy is disabled!");
    return;
  }
  MakeCurrent(*_privacyPopup);
}

void UiLaunchGateController::OpenTermsOfService() {
  if (!_launchGateSettings->UseTermsOfService()) {
    Engine::Log::Error("[LaunchGate] Terms of use are disabled!");
    return;
  }
  MakeCurrent(*_termsPopup);
}

// Leaves _currentPopup pointing at the popup it hid; before the first opening it is null and
// nothing happens.
void UiLaunchGateController::CloseCurrentPopup() {
  if (_currentPopup) _currentPopup->Hide();
}

void UiLaunchGateController::ConfirmTerms() {
  _launchGateController->ConfirmTerms();
  Hide();
}

void UiLaunchGateController::CloseLongText() {
  if (!_onDemand) {
    OpenMainWindow();
    return;
  }
  CloseCurrentPopup();
  // Cleared so that the next opening has no popup to hide, this one being already on its way out.
  _currentPopup = nullptr;
  _launchGateController->CloseDocument();
}

namespace {
constexpr Engine::ScreenNode UiLaunchGateControllerNodes[] = {
    Engine::ScreenNode::Of(UiLaunchGateController::Nodes::Canvas),
    Engine::ScreenNode::Of(UiLaunchGateController::Nodes::Shade),
    Engine::ScreenNode::Of(UiLaunchGateController::Nodes::Main),
    Engine::ScreenNode::Of(UiLaunchGateController::Nodes::MainText),
    Engine::ScreenNode::Of(UiLaunchGateController::Nodes::Confirm),
    Engine::ScreenNode::Of(UiLaunchGateController::Nodes::Privacy),
    Engine::ScreenNode::Of(UiLaunchGateController::Nodes::PrivacyClose),
    Engine::ScreenNode::Of(UiLaunchGateController::Nodes::PrivacyScroll),
    Engine::ScreenNode::Of(UiLaunchGateController::Nodes::PrivacyContent),
    Engine::ScreenNode::Of(UiLaunchGateController::Nodes::PrivacyText),
    Engine::ScreenNode::Of(UiLaunchGateController::Nodes::Terms),
    Engine::ScreenNode::Of(UiLaunchGateController::Nodes::TermsClose),
    Engine::ScreenNode::Of(UiLaunchGateController::Nodes::TermsScroll),
    Engine::ScreenNode::Of(UiLaunchGateController::Nodes::TermsContent),
    Engine::ScreenNode::Of(UiLaunchGateController::Nodes::TermsText),
};
}  // namespace
const Engine::ScreenTable UiLaunchGateController::Table{"ui/launch_gate.json", UiLaunchGateControllerNodes};

}  // namespace Tamber::LaunchGate
