/*
 * Runs the consent gate as routines that share one request field: Send has the fetcher fill it,
 * the routine waits until it holds a result, and TakeText empties it again. ShowLaunchGate loads
 * the enabled texts into the settings and opens the consent window, which ConfirmTerms ends.
 * OpenDocument starts a second flow that borrows the same object and field, so it stops the
 * running routine first, and CloseDocument puts the object's earlier active state back.
 */
#include "game/launch_gate/LaunchGateController.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/net/INetworkStatus.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "game/launch_gate/LaunchGateSettings.h"
#include "game/launch_gate/UiLaunchGateController.h"

namespace Tamber::LaunchGate {

using Engine::Log;

// LaunchGateService finds the controller through this registry; the slot is kept so that OnDestroy
// can remove the entry.
void LaunchGateController::Awake() { Owner().GetScene().Registry<LaunchGateController>().Add(*this, _registrySlot); }

void LaunchGateController::OnDestroy() {
  // The fetcher may be gone already (services go before the scene): a fetch still running
  // finds its request field released and drops its result.
  _request.reset();
  Owner().GetScene().Registry<LaunchGateController>().Remove(_registrySlot);
}

void LaunchGateController::Start() {
  if (!ValidateReferences()) {
    // Nothing to show: the gate closes rather than leave a listener waiting forever.
    CloseLaunchGate();
    return;
  }
  // The popups are readied before anything can show them. A gate that is shown by hand stops after
  // this, until TryToShowLaunchGate is called.
  _uiLaunchGateController->Init(*this, *_launchGateSettings);
  if (!_launchGateSettings->ShowManualy()) TryToShowLaunchGate();
}

bool LaunchGateController::ValidateReferences() {
  if (!_launchGateSettings) {
    Log::Error("[LaunchGate] Reference to LaunchGateSettings was not assigned!");
    return false;
  }
  if (!_uiLaunchGateController) {
    Log::Error("[LaunchGate] Reference to UiLaunchGateController was not assigned!");
    return false;
  }
  // An enabled document without a link is only logged: the result stays true and the gate still
  // runs.
  if (_launchGateSettings->UsePrivacyPolicy() && _launchGateSettings->PrivacyPolicyLink().empty())
    Log::Error("[LaunchGate] Privacy Policy link is not defined!");
  if (_launchGateSettings->UseTermsOfService() && _launchGateSettings->TermsOfServiceLink().empty())
    Log::Error("[LaunchGate] Terms of Service link is not defined!");
  return true;
}

bool LaunchGateController::NeedsNetwork() const {
  const LaunchGateSettings& s = *_launchGateSettings;
  return (s.UsePrivacyPolicy() && DocumentFetcher::NeedsNetwork(s.PrivacyPolicyLink())) ||
         (s.UseTermsOfService() && DocumentFetcher::NeedsNetwork(s.TermsOfServiceLink()));
}

void LaunchGateController::TryToShowLaunchGate() {
  // Texts shipped with the game need no network: only web links wait for one.
  if (IsGateAlreadyConfirmed() || (NeedsNetwork() && !_network.IsReachable())) {
    CloseLaunchGate();
    return;
  }
  StartRoutine(ShowLaunchGate());
}

bool LaunchGateController::IsGateAlreadyConfirmed() const {
  // A player with no stored value reads as 0, which is not confirmed.
  return _preferences.GetInt(LAUNCH_GATE_CONFIRMED_KEY, 0) > 0;
}

void LaunchGateController::SaveGateConfirmed() {
  try {
    _preferences.SetInt(LAUNCH_GATE_CONFIRMED_KEY, 1);
  } catch (const std::exception& e) {
    // Kept for this session; the gate asks again next launch rather than stop the game.
    Log::Error(std::string("[LaunchGate] The confirmation could not be stored: ") + e.what());
  }
}

void LaunchGateController::ResetConfirmation() { _preferences.SetInt(LAUNCH_GATE_CONFIRMED_KEY, 0); }

void LaunchGateController::ConfirmTerms() {
  // A standard exception while storing is caught inside this call, so the gate closes even when
  // the confirmation could not be written.
  SaveGateConfirmed();
  CloseLaunchGate();
}

void LaunchGateController::CloseLaunchGate() {
  // Deactivated before the event is raised, so listeners find the gate's object already switched
  // off.
  Owner().SetActive(false);
  OnLaunchGateDone.Invoke();
}

void LaunchGateController::Send(const std::string& link) {
  // Each request gets a fresh field, so a late callback of an earlier fetch finds its own field
  // released and cannot write into this one. It must exist before Fetch is called, because a
  // shipped text is delivered inside that call.
  _request = std::make_shared<std::optional<DocumentFetcher::Result>>();
  _fetcher.Fetch(link, [request = std::weak_ptr(_request)](const DocumentFetcher::Result& result) {
    if (const auto field = request.lock()) *field = result;
  });
}

bool LaunchGateController::TakeText(std::string& text, bool close) {
  // Call only once the request holds a result. The field is emptied on success and failure alike,
  // so IsDownloading turns false either way.
  const DocumentFetcher::Result result = std::move(**_request);
  _request.reset();
  if (result.Error.empty()) {
    text = result.Text;
    return true;
  }
  Log::Error("[LaunchGate] " + result.Error);
  _uiLaunchGateController->Hide();
  // On-demand documents pass false: a failed one must not raise the done event, and its routine
  // restores the object through CloseDocument instead.
  if (close) CloseLaunchGate();
  return false;
}

Engine::Routine LaunchGateController::ShowLaunchGate() {
  LaunchGateSettings& settings = *_launchGateSettings;
  _uiLaunchGateController->SetOnDemand(false);
  _uiLaunchGateController->Show();
  const auto arrived = [this] { return _request && _request->has_value(); };
  if (settings.UsePrivacyPolicy()) {
    Send(settings.PrivacyPolicyLink());
    // A shipped text or a refused link has its result in place when Send returns, so the wait is
    // skipped.
    if (!arrived()) co_await Engine::WaitUntil{arrived};
    // A failure here ends the routine: the second document is not requested and the consent window
    // does not open.
    if (!TakeText(settings.PrivacyPolicyText, true)) co_return;
  }
  if (settings.UseTermsOfService()) {
    Send(settings.TermsOfServiceLink());
    if (!arrived()) co_await Engine::WaitUntil{arrived};
    if (!TakeText(settings.TermsOfServiceText, true)) co_return;
  }
  _uiLaunchGateController->OpenMainWindow();
}

void LaunchGateController::OpenDocument(LaunchGateDocument document) {
  if (!ValidateReferences()) return;
  // This can be called before Start has run, so the popups are readied here as well.
  if (!HasStarted()) _uiLaunchGateController->Init(*this, *_launchGateSettings);
  if (!_showingDocument && Owner().ActiveSelf() && _uiLaunchGateController->IsShown()) {
    // The gate's own flow is on the screen: its texts, once in, open as its links open them.
    if (IsDownloading()) return;
    if (document == LaunchGateDocument::PrivacyPolicy)
      _uiLaunchGateController->OpenPrivacyPolicy();
    else
      _uiLaunchGateController->OpenTermsOfService();
    return;
  }
  // Saved only for the first document. If a second is opened while one is showing, the object is
  // active merely because of the first, and saving that would leave it active after closing.
  if (!_showingDocument) _activeBeforeDocument = Owner().ActiveSelf();
  _showingDocument = true;
  // The old routine, its fetch and its field all go before the new routine starts, so nothing left
  // over can take or fill the new request.
  StopAllRoutines();
  _fetcher.Cancel();
  _request.reset();
  Owner().SetActive(true);
  StartRoutine(ShowDocument(document));
}

Engine::Routine LaunchGateController::ShowDocument(LaunchGateDocument document) {
  LaunchGateSettings& settings = *_launchGateSettings;
  const bool privacy = document == LaunchGateDocument::PrivacyPolicy;
  std::string& text = privacy ? settings.PrivacyPolicyText : settings.TermsOfServiceText;
  const std::string& link = privacy ? settings.PrivacyPolicyLink() : settings.TermsOfServiceLink();
  const bool used = privacy ? settings.UsePrivacyPolicy() : settings.UseTermsOfService();
  _uiLaunchGateController->SetOnDemand(true);
  _uiLaunchGateController->Show();
  // A text fetched earlier in this run is reused: opening the same document twice fetches it once.
  if (used && text.empty()) {
    const auto arrived = [this] { return _request && _request->has_value(); };
    Send(link);
    if (!arrived()) co_await Engine::WaitUntil{arrived};
    if (!TakeText(text, false)) {
      CloseDocument();
      co_return;
    }
  }
  if (privacy)
    _uiLaunchGateController->OpenPrivacyPolicy();
  else
    _uiLaunchGateController->OpenTermsOfService();
  // A disabled document logs and opens nothing: nothing is left to close.
  if (!used) CloseDocument();
}

void LaunchGateController::CloseDocument() {
  _uiLaunchGateController->Hide();
  _showingDocument = false;
  // A gate still waiting to be shown by hand stays ready for it.
  Owner().SetActive(_activeBeforeDocument);
}

}  // namespace Tamber::LaunchGate
