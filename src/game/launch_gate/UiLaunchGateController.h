#pragma once
// The consent gate's canvas and its three popups: the consent popup, the privacy policy and
// the terms. Only one popup is current; opening another hides it (fading out) while the new
// one fades and grows in. Showing the gate activates its canvas, hiding deactivates it.
// While it shows, the arrow keys are the gate's (they scroll its texts), not the game's.
// One shade lies under all three popups, as dark as theirs would be stacked: while one
// popup fades out and the next fades in, the board is darkened once rather than twice over
// (a full-window blend a frame less for the software renderer).
#include "engine/scene/Component.h"
#include "engine/ui/ScreenNodes.h"

namespace Tamber::Engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Label;
class EventSystem;
}  // namespace Tamber::Engine

namespace Tamber::LaunchGate {

class LaunchGateController;
class LaunchGateSettings;
class UiPopup;

class UiLaunchGateController : public Engine::Component {
 public:
  /// The nodes of ui/launch_gate.json its code works with (its table below).
  struct Nodes {
    static constexpr Engine::ScreenPart<Engine::Canvas> Canvas{""};
    static constexpr Engine::ScreenPart<Engine::Image> Shade{"Shade"};
    static constexpr Engine::ScreenPart<Engine::GameObject> Main{"Main"};
    static constexpr Engine::ScreenPart<Engine::Label> MainText{"Main/Panel/Text"};
    static constexpr Engine::ScreenPart<Engine::Button> Confirm{"Main/Panel/Confirm"};
    static constexpr Engine::ScreenPart<Engine::GameObject> Privacy{"Privacy"};
    static constexpr Engine::ScreenPart<Engine::Button> PrivacyClose{"Privacy/Close"};
    static constexpr Engine::ScreenPart<Engine::GameObject> PrivacyScroll{"Privacy/Scroll"};
    static constexpr Engine::ScreenPart<Engine::GameObject> PrivacyContent{"Privacy/Scroll/Content"};
    static constexpr Engine::ScreenPart<Engine::Label> PrivacyText{"Privacy/Scroll/Content/Text"};
    static constexpr Engine::ScreenPart<Engine::GameObject> Terms{"Terms"};
    static constexpr Engine::ScreenPart<Engine::Button> TermsClose{"Terms/Close"};
    static constexpr Engine::ScreenPart<Engine::GameObject> TermsScroll{"Terms/Scroll"};
    static constexpr Engine::ScreenPart<Engine::GameObject> TermsContent{"Terms/Scroll/Content"};
    static constexpr Engine::ScreenPart<Engine::Label> TermsText{"Terms/Scroll/Content/Text"};
  };
  static const Engine::ScreenTable Table;

  /// `shade`: the shade under the popups, its authored colour the one a single popup shows.
  UiLaunchGateController(UiPopup& mainPopup, UiPopup& privacyPopup, UiPopup& termsPopup,
                         Engine::EventSystem* events = nullptr, Engine::Image* shade = nullptr);

  void Init(LaunchGateController& launchGateController, LaunchGateSettings& launchGateSettings);
  void Show();
  void Hide();
  bool IsShown() const;

  void OpenMainWindow();
  void OpenPrivacyPolicy();
  void OpenTermsOfService();
  void CloseCurrentPopup();
  /// Stores the confirmation, closes the gate and hides its canvas.
  void ConfirmTerms();
  /// A long text's close button: back to the consent popup, or, for a document opened on
  /// demand after the gate (`LaunchGateController::OpenDocument`), away with the canvas.
  void CloseLongText();
  /// Whether the popups show a document on its own, outside the gate's consent.
  void SetOnDemand(bool onDemand) { _onDemand = onDemand; }

  UiPopup* CurrentPopup() const { return _currentPopup; }
  UiPopup& MainPopup() const { return *_mainPopup; }
  UiPopup& PrivacyPopup() const { return *_privacyPopup; }
  UiPopup& TermsPopup() const { return *_termsPopup; }
  /// Darkens the shade to the popups' fades as they stand (each popup's fade calls it).
  void FollowPopups();

 protected:
  void Update() override;

 private:
  void MakeCurrent(UiPopup& popup);

  UiPopup* _mainPopup;
  UiPopup* _privacyPopup;
  UiPopup* _termsPopup;
  Engine::EventSystem* _events;
  Engine::Image* _shade;
  float _shadeAlpha = 0.0f;  ///< the shade's authored alpha: one popup's, fully in
  LaunchGateController* _launchGateController = nullptr;
  LaunchGateSettings* _launchGateSettings = nullptr;
  UiPopup* _currentPopup = nullptr;
  bool _onDemand = false;
};

}  // namespace Tamber::LaunchGate
