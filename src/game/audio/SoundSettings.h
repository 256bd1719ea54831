#pragma once
// The player's sound setting, on or off and a volume, kept in the preferences so it
// survives a restart. Stored as whole numbers: "sound_on" 1 or 0, "sound_volume" in percent.
// Values from the file are held within range; a failed write is logged and the setting
// holds for this session.
#include <string_view>

namespace Tamber::Engine {
class Preferences;
}

namespace Tamber::Zemrold {

class SoundSettings {
 public:
  static constexpr std::string_view OnKey = "sound_on";
  static constexpr std::string_view VolumeKey = "sound_volume";
  static constexpr int DefaultVolumePercent = 80;

  explicit SoundSettings(Engine::Preferences& preferences) : _preferences(preferences) {}

  bool IsOn() const;
  void SetOn(bool on);
  /// 0 to 1.
  float Volume() const;
  /// Held within 0 to 1, stored to the nearest percent.
  void SetVolume(float volume);
  /// A volume held within 0 to 1 (NaN as 0), in whole percent.
  static int Percent(float volume);

 private:
  void Store(std::string_view key, int value);

  Engine::Preferences& _preferences;
};

}  // namespace Tamber::Zemrold
