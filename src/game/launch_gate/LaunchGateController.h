#pragma once
// The consent gate at launch. When its object first activates it checks its references,
// readies its popups and, unless it waits to be shown by hand, shows itself: a player who
// already confirmed, or a launch that would need the network without having it, closes it
// at once; otherwise a timed routine fetches the enabled documents, one after the other,
// and opens the consent popup. Confirming stores "launch_gate_confirmed" in the
// preferences, so the gate never shows again. Closing, confirmed or not, deactivates the
// gate's object and raises `OnLaunchGateDone`. The game runs underneath all along.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "game/launch_gate/DocumentFetcher.h"

namespace Tamber::Engine {
class INetworkStatus;
class Preferences;
}  // namespace Tamber::Engine

namespace Tamber::LaunchGate {

class LaunchGateSettings;
class UiLaunchGateController;

/// The two documents a player may read.
enum class LaunchGateDocument { PrivacyPolicy, TermsOfService };

class LaunchGateController : public Engine::Component {
 public:
  static constexpr const char* LAUNCH_GATE_CONFIRMED_KEY = "launch_gate_confirmed";

  /// Argument-less listeners, added and removed at any time; raising it with none does nothing.
  class DoneEvent {
   public:
    using Id = std::size_t;
    Id Add(std::function<void()> listener) {
      _listeners.emplace(++_lastId, std::move(listener));
      return _lastId;
    }
    void Remove(Id id) { _listeners.erase(id); }
    std::size_t Count() const { return _listeners.size(); }
    void Invoke() {
      const auto listeners = _listeners;  // a listener may remove itself
      for (const auto& [id, listener] : listeners) listener();
    }

   private:
    std::map<Id, std::function<void()>> _listeners;
    Id _lastId = 0;
  };

  /// Either reference may be missing: the gate then reports it and closes.
  LaunchGateController(LaunchGateSettings* launchGateSettings, UiLaunchGateController* uiLaunchGateController,
                       Engine::Preferences& preferences, Engine::INetworkStatus& network, DocumentFetcher& fetcher)
      : _launchGateSettings(launchGateSettings),
        _uiLaunchGateController(uiLaunchGateController),
        _preferences(preferences),
        _network(network),
        _fetcher(fetcher) {}

  DoneEvent OnLaunchGateDone;

  /// Logs what is missing; changes nothing. False when the gate cannot run at all.
  bool ValidateReferences();
  void TryToShowLaunchGate();
  bool IsGateAlreadyConfirmed() const;
  void SaveGateConfirmed();
  /// For testers (`--reset-consent`): the gate shows again at the next launch.
  void ResetConfirmation();
  /// The consent button's one way: stores the confirmation, then closes the gate.
  void ConfirmTerms();
  void CloseLaunchGate();

  /// Shows one document over the game on demand (a settings panel's "show the consent
  /// texts"), also after consent was given: fetched as the gate fetches it unless this run
  /// already has its text; its close button hides it again and leaves the gate as it was.
  /// It asks for no consent and raises no done event; a failed fetch is logged and shows
  /// nothing. While the gate itself is on the screen the document opens within it (its
  /// close leads back to the consent popup), once the texts are in.
  void OpenDocument(LaunchGateDocument document);
  /// The on-demand document was closed.
  void CloseDocument();

  /// Whether the routine is waiting for a document.
  bool IsDownloading() const { return _request != nullptr; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Routine ShowLaunchGate();
  Engine::Routine ShowDocument(LaunchGateDocument document);
  /// Starts fetching `link` into the request field.
  void Send(const std::string& link);
  /// Takes the finished request's text into `text`; on an error logs it, hides the canvas,
  /// closes the gate (`close`) and returns false.
  bool TakeText(std::string& text, bool close);
  bool NeedsNetwork() const;

  LaunchGateSettings* _launchGateSettings;
  UiLaunchGateController* _uiLaunchGateController;
  Engine::Preferences& _preferences;
  Engine::INetworkStatus& _network;
  DocumentFetcher& _fetcher;
  /// The fetch in flight; holds its result once done, cleared when its text is taken. The
  /// fetch's callback holds it weakly, so a gate destroyed mid-fetch is never called back.
  std::shared_ptr<std::optional<DocumentFetcher::Result>> _request;
  std::size_t _registrySlot = static_cast<std::size_t>(-1);
  bool _showingDocument = false;
  bool _activeBeforeDocument = false;
};

}  // namespace Tamber::LaunchGate
