/*
 * Runs the audio service on a device without hardware and checks its sound setting, its volume and
 * its silence while the app is away. Settings go from the service to the mixer at once and to the
 * preferences file, from which a later start reads them back. Sound is judged by pulling samples
 * from the device and measuring their peak. Each test has a directory of its own, so stored
 * settings do not mix.
 */
#include "game/audio/AudioService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <vector>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/storage/Preferences.h"
#include "support/FrozenDirectory.h"
#include "support/SoundMeasures.h"
#include "support/TempDir.h"

using namespace Tamber;
using namespace Tamber::Zemrold;
using Testing::Peak;
using Testing::TempDir;

namespace {
/// The service as the game starts it: preferences read first, then the sound; and its
/// sounds rendered, so that every one asked for is heard.
struct Started {
  explicit Started(const TempDir& dir) : preferences(dir.Path()), audio(device, preferences, input) {
    preferences.Initialize();
    audio.Initialize();
    audio.Bank();
  }
  // Takes the next samples from the device, so successive calls move playback forward.
  std::vector<float> Pull(std::size_t frames = 512) {
    std::vector<float> out(frames);
    device.Pull(out);
    return out;
  }
  // The service is declared last because it is built on the three members above it, and so it is
  // also destroyed first.
  Engine::Preferences preferences;
  Engine::NullAudioDevice device;
  Engine::Input input;
  AudioService audio;
};
}  // namespace

TEST(AudioService, TheSettingSurvivesARestart) {
  TempDir dir;
  {
    // The first game ends with this block, so the second can learn the settings only from the
    // directory.
    Started first(dir);
    EXPECT_TRUE(first.audio.SoundOn());
    EXPECT_FLOAT_EQ(first.audio.Volume(), 0.8f);
    first.audio.SetSoundOn(false);
    first.audio.SetVolume(0.35f);
  }
  Started again(dir);
  EXPECT_FALSE(again.audio.SoundOn());
  EXPECT_FLOAT_EQ(again.audio.Volume(), 0.35f);
  // Loaded settings must reach the mixer too, not just the service's own getters.
  EXPECT_TRUE(again.audio.Mixer().Muted());
  EXPECT_FLOAT_EQ(again.audio.Mixer().Volume(), 0.35f);
}

// The stored volume is a whole percentage, so 55 is heard as 0.55, while -40 and 100000 are held
// at 0 and 1. For the switch, every value but zero tried here, 7 and -1 included, means on.
TEST(AudioService, StoredValuesOutOfRangeAreHeldWithinIt) {
  struct Case {
    int On, Volume;
    bool HeardOn;
    float HeardVolume;
  } cases[] = {{1, -40, true, 0.0f}, {0, 100000, false, 1.0f}, {7, 55, true, 0.55f}, {-1, 0, true, 0.0f}};
  for (const Case& c : cases) {
    TempDir dir;
    {
      Engine::Preferences preferences(dir.Path());
      preferences.Initialize();
      preferences.SetInt(SoundSettings::OnKey, c.On);
      preferences.SetInt(SoundSettings::VolumeKey, c.Volume);
    }
    Started game(dir);
    EXPECT_EQ(game.audio.SoundOn(), c.HeardOn) << c.On;
    EXPECT_FLOAT_EQ(game.audio.Volume(), c.HeardVolume) << c.Volume;
    EXPECT_FLOAT_EQ(game.audio.Mixer().Volume(), c.HeardVolume) << c.Volume;
  }
}

TEST(AudioService, VolumesAskedOutsideTheRangeAreHeldWithinIt) {
  TempDir dir;
  Started game(dir);
  // 0.333 is kept as 0.33, a whole percentage like the stored value. NaN compares false with both
  // limits, so it needs a defined result, which is 0.
  struct Case {
    float Asked, Kept;
  } cases[] = {{-1.0f, 0.0f}, {3.0f, 1.0f}, {0.333f, 0.33f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const Case& c : cases) {
    game.audio.SetVolume(c.Asked);
    EXPECT_FLOAT_EQ(game.audio.Volume(), c.Kept) << c.Asked;
    EXPECT_FLOAT_EQ(game.audio.Mixer().Volume(), c.Kept) << c.Asked;
  }
}

TEST(AudioService, MutingSilencesASoundAlreadyPlaying) {
  TempDir dir;
  Started game(dir);
  game.audio.Play(SoundEffect::Win);
  EXPECT_GT(Peak(game.Pull()), 0.1f);
  game.audio.SetSoundOn(false);
  const std::vector<float> muted = game.Pull();
  // Muting fades over the first RampFrames samples, so exact silence is required only after them.
  EXPECT_EQ(Peak(std::span(muted).subspan(Engine::Mixer::RampFrames)), 0.0f);
  game.audio.SetSoundOn(true);
  EXPECT_GT(Peak(game.Pull()), 0.1f) << "the fanfare went on underneath";
}

TEST(AudioService, FallsSilentWithoutFocusOrInTheBackgroundAndComesBack) {
  struct Case {
    const char* What;
    void (*Leave)(Engine::Input&, AudioService&);
    void (*Return)(Engine::Input&);
  } cases[] = {
      {"focus lost", [](Engine::Input& i, AudioService& a) { i.SetFocus(false), a.Tick(); },
       [](Engine::Input& i) { i.SetFocus(true); }},
      // The system may end a backgrounded app without another frame: silent in the hook itself.
      {"going to the background", [](Engine::Input& i, AudioService& a) { i.SetGoingToBackground(), a.Suspend(); },
       [](Engine::Input& i) { i.SetInForeground(); }},
  };
  for (const Case& c : cases) {
    TempDir dir;
    Started game(dir);
    game.audio.Play(SoundEffect::Win);
    // Gets the fanfare under way before leaving, so there is something to resume.
    game.Pull(256);
    c.Leave(game.input, game.audio);
    EXPECT_TRUE(game.audio.Paused()) << c.What;
    EXPECT_TRUE(game.device.Paused()) << c.What;
    // A further frame while still away must not resume the sound.
    game.audio.Tick();
    EXPECT_TRUE(game.audio.Paused()) << c.What << ": still away next frame";
    game.audio.Play(SoundEffect::Diamond);  // nothing piles up while away
    // The device is released by hand, since its own pause would hide whether the mixer is silent.
    // It is paused again below, so that the later release can only come from the service.
    game.device.SetPaused(false);
    EXPECT_EQ(Peak(game.Pull()), 0.0f) << c.What << ": the mixer holds too";
    game.device.SetPaused(true);

    c.Return(game.input);
    game.audio.Tick();
    EXPECT_FALSE(game.audio.Paused()) << c.What;
    EXPECT_FALSE(game.device.Paused()) << c.What;
    // The count covers the fanfare alone.
    EXPECT_EQ(game.audio.Mixer().Started(), 1u) << c.What << ": the diamond asked while away was dropped";
    EXPECT_GT(Peak(game.Pull()), 0.1f) << c.What << ": the fanfare goes on";
  }
}

TEST(AudioService, DisposedItLetsGoOfTheDevice) {
  TempDir dir;
  Started game(dir);
  EXPECT_EQ(game.device.Attached(), &game.audio.Mixer());
  game.audio.Dispose();
  EXPECT_EQ(game.device.Attached(), nullptr);
  // Playing after disposal is allowed and stays silent.
  game.audio.Play(SoundEffect::Tip);
  EXPECT_EQ(Peak(game.Pull()), 0.0f);
}

TEST(AudioService, ASettingThatCannotBeSavedHoldsForTheSessionAndIsReported) {
  TempDir dir;
  Started game(dir);
  Engine::LogCapture log;
  {
    Testing::FrozenDirectory frozen(dir.Path());
    // Some accounts and file systems can write regardless, and then there is no failure to
    // observe.
    if (!frozen.Frozen()) GTEST_SKIP() << "this file system cannot refuse writes";
    game.audio.SetSoundOn(false);
  }
  // The failed write does not undo the change: the service and the mixer both keep it.
  EXPECT_FALSE(game.audio.SoundOn());
  EXPECT_TRUE(game.audio.Mixer().Muted());
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("Sound setting not saved"), std::string::npos) << log.Errors()[0];
}

TEST(AudioService, AVolumeIsSavedOnceItHoldsOrTheAppLeaves) {
  // Reads the file through fresh preferences while the game still runs; -1 means no volume was
  // ever written.
  auto stored = [](const TempDir& dir) {
    Engine::Preferences preferences(dir.Path());
    preferences.Initialize();
    return preferences.GetInt(SoundSettings::VolumeKey, -1);
  };
  struct Case {
    const char* What;
    void (*After)(AudioService&);
    int Stored;
  } cases[] = {
      {"not yet held for half a second",
       [](AudioService& a) {
         // Starts at 1, which makes it one tick short of the number that triggers the save.
         for (int i = 1; i < AudioService::SaveVolumeAfterFrames; ++i) a.Tick();
       },
       -1},
      {"held for half a second",
       [](AudioService& a) {
         for (int i = 0; i < AudioService::SaveVolumeAfterFrames; ++i) a.Tick();
       },
       30},
      {"going to the background", [](AudioService& a) { a.Suspend(); }, 30},
      {"the game ending", [](AudioService& a) { a.Dispose(); }, 30},
  };
  for (const Case& c : cases) {
    TempDir dir;
    Started game(dir);
    for (int step = 0; step < 10; ++step) {
      // Goes from 0.8 down to 0.35. Each new value starts the wait again, so the first case finds
      // nothing stored even after these ten frames.
      game.audio.SetVolume(0.8f - 0.05f * static_cast<float>(step));  // a slider dragged over ten frames
      game.audio.Tick();
    }
    // One more change, with no tick after it, so the ticks in each case are counted from here.
    // Leaving or ending saves it without any wait.
    game.audio.SetVolume(0.3f);
    EXPECT_FLOAT_EQ(game.audio.Mixer().Volume(), 0.3f) << c.What << ": heard at once";
    c.After(game.audio);
    EXPECT_EQ(stored(dir), c.Stored) << c.What;
  }
}
