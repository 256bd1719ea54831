#pragma once
// The settings panel, opened from the main menu: sound on or off and its volume, the
// frame-rate line on or off, and the consent texts to read again. Every change shows and is
// heard at once and is kept in the preferences (the frame-rate line under "show_fps"; the
// sound by the audio service), so it holds after a restart. `--fps` shows the line for one
// run whatever the setting says.
#include <functional>
#include <string_view>

#include "engine/ui/ScreenNodes.h"
#include "game/ui/UiPanel.h"

namespace Tamber::Engine {
class FadeGroup;
class Button;
class GameObject;
class Label;
class Preferences;
class Slider;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

class AudioService;

/// Which consent text the panel asks to show.
enum class ConsentText { Privacy, Terms };

class UiSettingsScreen : public Ui::UiPanel {
 public:
  /// The nodes of ui/settings.json its code works with (its table below).
  struct Nodes {
    static constexpr Engine::ScreenPart<Engine::Button> Close{"Panel/Close"};
    static constexpr Engine::ScreenPart<Engine::Button> Sound{"Panel/Sound"};
    static constexpr Engine::ScreenPart<Engine::Label> SoundCaption{"Panel/Sound/Caption"};
    static constexpr Engine::ScreenPart<Engine::FadeGroup> Volume{"Panel/Volume"};
    static constexpr Engine::ScreenPart<Engine::GameObject> VolumeFill{"Panel/Volume/Bar/Fill"};
    static constexpr Engine::ScreenPart<Engine::GameObject> VolumeKnob{"Panel/Volume/Knob"};
    static constexpr Engine::ScreenPart<Engine::Button> Fps{"Panel/Fps"};
    static constexpr Engine::ScreenPart<Engine::Label> FpsCaption{"Panel/Fps/Caption"};
    static constexpr Engine::ScreenPart<Engine::Button> Privacy{"Panel/Privacy"};
    static constexpr Engine::ScreenPart<Engine::Button> Terms{"Panel/Terms"};
  };
  static const Engine::ScreenTable Table;

  static constexpr std::string_view ShowFpsKey = "show_fps";

  struct Parts {
    Engine::Button& Close;
    Engine::Button& Sound;
    Engine::Label& SoundCaption;
    Engine::Slider& Volume;
    Engine::Button& Fps;
    Engine::Label& FpsCaption;
    Engine::Button& Privacy;
    Engine::Button& Terms;
    Engine::GameObject& FpsLine;  ///< the frame-rate display's own screen
  };

  UiSettingsScreen(Engine::SignalBus& bus, Engine::Tweens& tweens, AudioService& audio,
                   Engine::Preferences& preferences, bool fpsForced, Parts parts)
      : UiPanel(bus, tweens), _audio(audio), _preferences(preferences), _fpsForced(fpsForced), _parts(parts) {}

  /// Opens a consent text over the panel; without it the texts' buttons are hidden.
  std::function<void(ConsentText)> ShowConsentText;
  Engine::Button& CloseButton() const { return _parts.Close; }

  void Show(bool ignoreAnimation) override;

 protected:
  void Start() override;

 private:
  void ToggleFps();
  void Refresh();

  AudioService& _audio;
  Engine::Preferences& _preferences;
  bool _fpsForced;
  Parts _parts;
};

/// The main menu's button that opens the settings.
class UiSettingsButton : public Engine::Component {
 public:
  UiSettingsButton(UiSettingsScreen& settings, Engine::Button& button) : _settings(settings), _button(button) {}

 protected:
  void Start() override;

 private:
  UiSettingsScreen& _settings;
  Engine::Button& _button;
};

}  // namespace Tamber::Zemrold
