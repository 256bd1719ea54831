/*
 * Runs the whole game headless with the launch gate on, so tests can act as a player and look at
 * what the gate fetched, showed and stored. Construction writes an earlier confirmation, if given,
 * to a temporary directory, then builds and starts the game over it. Frames steps the game, which
 * polls this object for the pointer; the tap helpers set the pointer and step frames. Because the
 * game keeps pointers to this object and its members, it must stay at its address.
 */
#pragma once
// The real game with its consent gate, over an in-memory web whose answers the test sets,
// a fixed reachability, a tiny monospace font (so links have places to tap) and a pointer
// the test moves.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/net/FixedNetworkStatus.h"
#include "engine/net/MemoryWebClient.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TestAtlas.h"
#include "engine/ui/text/UiFont.h"
#include "game/composition/GameScene.h"
#include "game/launch_gate/LaunchGateController.h"
#include "game/launch_gate/LaunchGateSettings.h"
#include "game/launch_gate/UiLaunchGateController.h"
#include "game/launch_gate/UiLongTextPopup.h"
#include "game/launch_gate/UiMainPopup.h"
#include "game/launch_gate/UiTextButton.h"
#include "support/DataDir.h"
#include "support/OverlaidAssets.h"
#include "support/TempDir.h"

namespace Tamber::Testing {

class GateGame : Engine::IInputSource {
 public:
  static constexpr const char* PrivacyUrl = "https://example.org/privacy";
  static constexpr const char* TermsUrl = "https://example.org/terms";

  // Tests fill it with designated initializers, which must follow the order of declaration, so
  // moving a field breaks them.
  struct Setup {
    std::string Settings = GateSettings(PrivacyUrl, TermsUrl);
    std::optional<int> Stored;  ///< "launch_gate_confirmed" before the launch
    bool Reachable = true;
    std::map<std::string, std::string> Files;  ///< shipped files added to (or replacing) the assets'
  };

  GateGame() : GateGame(Setup{}) {}
  explicit GateGame(const Setup& setup) : network(setup.Reachable) {
    if (setup.Stored) {
      // Written before the game exists, so that it starts with the value in place. An unset Stored
      // writes no key, which differs from a stored 0.
      Engine::Preferences preferences(dir.Path());
      preferences.Initialize();
      preferences.SetInt(LaunchGate::LaunchGateController::LAUNCH_GATE_CONFIRMED_KEY, *setup.Stored);
    }
    // Looks in `answers` at the time of the request, so a test may still change an answer after
    // construction, before the frames that ask for it.
    web.SetHandler([this](const Engine::WebRequest& request) {
      const auto found = answers.find(request.Url);
      return found == answers.end() ? Engine::WebResponse{404, "nothing here", {}} : found->second;
    });
    Zemrold::GameScene::Options options{
        dir.Path(), false, std::make_shared<OverlaidAssets>(Assets(), WithSettings(setup.Files, setup.Settings))};
    options.Platform = {.WebClient = &web, .Network = &network};
    options.LaunchGate = true;
    options.Font = Engine::UiFont::From(Engine::Testing::MonospaceAtlas(true));
    game = std::make_unique<Zemrold::GameScene>(options);
    game->Loop().SetInputSource(this);
    game->Start();
    // Added after Start, so `done` counts closings from the stepped frames on.
    Gate().OnLaunchGateDone.Add([this] { ++done; });
  }

  static std::map<std::string, std::string> WithSettings(std::map<std::string, std::string> files,
                                                         const std::string& settings) {
    // Set last, so it replaces a settings file of the same path in `files`.
    files["settings/launch_gate.json"] = settings;
    return files;
  }

  LaunchGate::LaunchGateController& Gate() { return game->SceneContext().Get<LaunchGate::LaunchGateController>(); }
  LaunchGate::UiLaunchGateController& Ui() { return game->SceneContext().Get<LaunchGate::UiLaunchGateController>(); }
  LaunchGate::LaunchGateSettings& Settings() { return game->SceneContext().Get<LaunchGate::LaunchGateSettings>(); }
  LaunchGate::UiMainPopup& Main() { return static_cast<LaunchGate::UiMainPopup&>(Ui().MainPopup()); }
  LaunchGate::UiLongTextPopup& Privacy() { return static_cast<LaunchGate::UiLongTextPopup&>(Ui().PrivacyPopup()); }
  LaunchGate::UiLongTextPopup& Terms() { return static_cast<LaunchGate::UiLongTextPopup&>(Ui().TermsPopup()); }

  /// The stored confirmation as a fresh launch would read it (none: never written).
  std::optional<int> Stored() const {
    // A second Preferences over the same directory sees what the game has written to disk, not
    // what it holds in memory.
    Engine::Preferences preferences(dir.Path());
    preferences.Initialize();
    if (!preferences.HasKey(LaunchGate::LaunchGateController::LAUNCH_GATE_CONFIRMED_KEY)) return std::nullopt;
    return preferences.GetInt(LaunchGate::LaunchGateController::LAUNCH_GATE_CONFIRMED_KEY, 0);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) game->Step(1.0f / 60.0f);
  }
  /// A finger's tap: down one frame, up the next, then the popups' animations settle.
  void Tap(Engine::Vec2 at) {
    // A tap takes two frames in all, so a test that needs a finished fade steps further itself.
    _at = at;
    _down = true;
    Frames(1);
    _down = false;
    Frames(1);
  }
  void TapLink(const char* id) {
    const auto at = Main().TextButton().Text().LinkCenter(id);
    // A failed ASSERT leaves this helper only; the calling test runs on.
    ASSERT_TRUE(at) << "no link " << id;
    Tap(*at);
  }
  void TapNode(Engine::GameObject& node) { Tap(Engine::RectTransform::Of(node).Screen().Center()); }

  TempDir dir;
  Engine::MemoryWebClient web;
  Engine::FixedNetworkStatus network;
  std::map<std::string, Engine::WebResponse> answers{{PrivacyUrl, {200, "The privacy text.", {}}},
                                                     {TermsUrl, {200, "The terms.", {}}}};
  int done = 0;
  // Declared after the directory, web client and network it uses, so it is destroyed before them.
  std::unique_ptr<Zemrold::GameScene> game;

 private:
  void Poll(Engine::Input& input) override {
    input.SetScreenSize(Zemrold::GameScene::HeadlessScreenSize);
    input.SetPointer(_down, _at);
  }
  Engine::Vec2 _at{0.0f};
  bool _down = false;
};

}  // namespace Tamber::Testing
