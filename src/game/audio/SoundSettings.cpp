#include "game/audio/SoundSettings.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

namespace Tamber::Zemrold {

bool SoundSettings::IsOn() const { return _preferences.GetInt(OnKey, 1) != 0; }

void SoundSettings::SetOn(bool on) { Store(OnKey, on ? 1 : 0); }

float SoundSettings::Volume() const {
  return static_cast<float>(std::clamp(_preferences.GetInt(VolumeKey, DefaultVolumePercent), 0, 100)) / 100.0f;
}

int SoundSettings::Percent(float volume) {
  if (std::isnan(volume)) return 0;  // NaN would pass the clamp
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 100.0f));
}

void SoundSettings::SetVolume(float volume) { Store(VolumeKey, Percent(volume)); }

void SoundSettings::Store(std::string_view key, int value) {
  try {
    _preferences.SetInt(key, value);
  } catch (const std::exception& e) {
    // The preferences keep the value in memory; the setting holds until the game ends.
    Engine::Log::Error("Sound setting not saved: " + std::string(e.what()));
  }
}

}  // namespace Tamber::Zemrold
