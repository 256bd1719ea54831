/*
 * Runs the settings panel by changing the real thing first and then redrawing from it. Clicks act
 * on the audio service or the frame-rate line, and Refresh reads the captions, slider and button
 * visibility back from those, so the panel keeps no copy that could disagree. Start wires the
 * controls once, and Show refreshes before each opening.
 */
#include "game/ui/UiSettings.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenFile.h"
#include "engine/ui/Slider.h"
#include "game/audio/AudioService.h"
#include "game/ui/UiExtensions.h"

namespace Tamber::Zemrold {

void UiSettingsScreen::Start() {
  Hide(true);
  // The line shows when forced for this run or when saved as nonzero; with nothing saved the
  // default 0 keeps it hidden.
  _parts.FpsLine.SetActive(_fpsForced || _preferences.GetInt(ShowFpsKey, 0) != 0);
  Ui::UiExtensions::AddSingleClickListener(_parts.Close, [this] { Hide(false); });
  Ui::UiExtensions::AddSingleClickListener(_parts.Sound, [this] {
    _audio.SetSoundOn(!_audio.SoundOn());
    Refresh();
  });
  _parts.Volume.AddValueChangedListener([this](float volume) { _audio.SetVolume(volume); });
  Ui::UiExtensions::AddSingleClickListener(_parts.Fps, [this] { ToggleFps(); });
  Ui::UiExtensions::AddSingleClickListener(_parts.Privacy, [this] {
    // Calling an empty std::function throws, hence the check before each use.
    if (ShowConsentText) ShowConsentText(ConsentText::Privacy);
  });
  Ui::UiExtensions::AddSingleClickListener(_parts.Terms, [this] {
    if (ShowConsentText) ShowConsentText(ConsentText::Terms);
  });
  Refresh();
}

void UiSettingsScreen::Show(bool ignoreAnimation) {
  // What the panel shows may have changed while it was closed, and ShowConsentText may have been
  // set after Start.
  Refresh();
  UiPanel::Show(ignoreAnimation);
}

void UiSettingsScreen::ToggleFps() {
  // Toggles what is on screen, not the saved value: when the line was forced on, the first press
  // hides it and saves 0.
  const bool shown = !_parts.FpsLine.ActiveSelf();
  _parts.FpsLine.SetActive(shown);
  try {
    _preferences.SetInt(ShowFpsKey, shown ? 1 : 0);
  } catch (const std::exception& e) {
    // Kept in memory: the line stays as chosen until the game ends.
    Engine::Log::Error("Frame-rate setting not saved: " + std::string(e.what()));
  }
  Refresh();
}

void UiSettingsScreen::Refresh() {
  _parts.SoundCaption.SetText(_audio.SoundOn() ? "<b>SOUND: ON</b>" : "<b>SOUND: OFF</b>");
  _parts.FpsCaption.SetText(_parts.FpsLine.ActiveSelf() ? "<b>FRAME RATE: ON</b>" : "<b>FRAME RATE: OFF</b>");
  // A slider being dragged is left alone, so a refresh can't pull the knob away from the player's
  // finger.
  if (!_parts.Volume.IsDragged()) _parts.Volume.SetValue(_audio.Volume());
  // With the sound off the volume still moves, but looks as out of play as it is.
  if (auto* look = _parts.Volume.Owner().GetComponent<Engine::FadeGroup>()) look->SetAlpha(_audio.SoundOn() ? 1.0f : 0.35f);
  _parts.Privacy.Owner().SetActive(static_cast<bool>(ShowConsentText));
  _parts.Terms.Owner().SetActive(static_cast<bool>(ShowConsentText));
}

void UiSettingsButton::Start() {
  Ui::UiExtensions::AddSingleClickListener(_button, [this] { _settings.Show(false); });
}

namespace {
// Volume is listed here as the FadeGroup that Refresh dims, while Parts holds the Slider.
constexpr Engine::ScreenNode UiSettingsScreenNodes[] = {
    Engine::ScreenNode::Of(UiSettingsScreen::Nodes::Close),
    Engine::ScreenNode::Of(UiSettingsScreen::Nodes::Sound),
    Engine::ScreenNode::Of(UiSettingsScreen::Nodes::SoundCaption),
    Engine::ScreenNode::Of(UiSettingsScreen::Nodes::Volume),
    Engine::ScreenNode::Of(UiSettingsScreen::Nodes::VolumeFill),
    Engine::ScreenNode::Of(UiSettingsScreen::Nodes::VolumeKnob),
    Engine::ScreenNode::Of(UiSettingsScreen::Nodes::Fps),
    Engine::ScreenNode::Of(UiSettingsScreen::Nodes::FpsCaption),
    Engine::ScreenNode::Of(UiSettingsScreen::Nodes::Privacy),
    Engine::ScreenNode::Of(UiSettingsScreen::Nodes::Terms),
};
}  // namespace
const Engine::ScreenTable UiSettingsScreen::Table{"ui/settings.json", UiSettingsScreenNodes};

}  // namespace Tamber::Zemrold
