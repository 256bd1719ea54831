/*
 * Drives the mixer by hand: a null device pulls buffers on demand, so each test decides when
 * mixing happens and can compare exact samples. Plays and setter calls wait until the next pull,
 * and a test therefore pulls between two requests when their order or timing matters. Flat sounds
 * make every expected value simple arithmetic. The thread test bypasses the device and calls Mix
 * on a second thread while the test thread plays.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "engine/audio/NullAudioDevice.h"

using namespace Tamber::Engine;
using Tamber::Bench::AllocationCounter;

namespace {
/// A sound of one level throughout, so a mixed sample shows exactly what was added (the
/// levels below are whole 16-bit steps: what a sound holds is what was asked).
Sound Level(float level, std::size_t frames = 1000) { return Sound::Of(std::vector<float>(frames, level)); }

// The mixer is declared before the device, so it is destroyed after it and the attached pointer
// stays valid for the device's whole life.
struct Fixture {
  Fixture() {
    // At full volume the expected samples are plain sums of level times gain.
    mixer.SetVolume(1.0f);
    device.Attach(&mixer);
  }
  std::vector<float> Pull(std::size_t frames = 256) {
    // The fill of 99 lies far outside full scale, so a sample the device leaves unwritten fails
    // the comparison, even where silence is expected.
    std::vector<float> out(frames, 99.0f);
    device.Pull(out);
    return out;
  }
  Mixer mixer;
  NullAudioDevice device;
};
}  // namespace

TEST(Mixer, VoicesAddUpAtTheirGains) {
  Fixture f;
  const Sound a = Level(0.25f), b = Level(0.125f);
  f.mixer.Play(a);
  f.mixer.Play(b, 0.5f);
  // 0.25 * 1 + 0.125 * 0.5 = 0.3125.
  for (float s : f.Pull()) ASSERT_FLOAT_EQ(s, 0.3125f);
  EXPECT_EQ(f.mixer.ActiveVoices(), 2);
}

TEST(Mixer, VolumeAndMuteApplyFromTheNextBuffer) {
  // Heard is 0.375 times the volume held to 0..1: 0.5 gives 0.1875, 2 counts as 1, while -1 and
  // NaN count as 0. The muted row shows that mute wins over full volume.
  struct Case {
    float Volume;
    bool Muted;
    float Heard;
  } cases[] = {{0.5f, false, 0.1875f}, {0.0f, false, 0.0f},
               {1.0f, true, 0.0f},     {0.25f, false, 0.09375f},
               {2.0f, false, 0.375f},  {std::numeric_limits<float>::quiet_NaN(), false, 0.0f},
               {-1.0f, false, 0.0f},   {0.75f, false, 0.28125f}};
  Fixture f;
  // Nine pulls of 256 frames use 2304 frames, more than the default 1000, so a longer sound is
  // needed to last through the table.
  const Sound loud = Level(0.375f, SampleRate);
  f.mixer.Play(loud);
  f.Pull();
  for (const Case& c : cases) {
    f.mixer.SetVolume(c.Volume);
    f.mixer.SetMuted(c.Muted);
    const std::vector<float> out = f.Pull();
    // A short glide at the buffer's start keeps the change from clicking.
    for (std::size_t i = Mixer::RampFrames; i < out.size(); ++i)
      ASSERT_FLOAT_EQ(out[i], c.Heard) << c.Volume << " " << i;
  }
}

TEST(Mixer, AGainThatIsNoNumberIsSilence) {
  Fixture f;
  const Sound sound = Level(0.5f);
  f.mixer.Play(sound, std::numeric_limits<float>::quiet_NaN());
  f.mixer.Play(sound, -2.0f);
  // Exact comparison also catches a NaN that leaks into the sum, since NaN equals nothing.
  for (float s : f.Pull()) ASSERT_EQ(s, 0.0f);
}

TEST(Mixer, ASoundEndsWithItsLastSampleAndFreesItsVoice) {
  Fixture f;
  const Sound shortSound = Level(0.5f, 100);
  f.mixer.Play(shortSound);
  const std::vector<float> out = f.Pull(256);
  for (std::size_t i = 0; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], i < 100 ? 0.5f : 0.0f) << i;
  EXPECT_EQ(f.mixer.ActiveVoices(), 0);
}

TEST(Mixer, ANewSoundWithNoFreeVoiceTakesTheOldest) {
  Fixture f;
  // 0.0078125 is 1/128, small enough that many quiet voices beside the 0.5 one stay below full
  // scale and the sum is not cut off.
  const Sound quiet = Level(0.0078125f, 10000), oldest = Level(0.25f, 10000), newest = Level(0.5f, 10000);
  f.mixer.Play(oldest);
  // Pulling here starts this sound ahead of the quiet ones, which makes it the oldest beyond
  // doubt.
  f.Pull(10);
  for (int i = 1; i < Mixer::VoiceCount; ++i) f.mixer.Play(quiet);
  f.Pull(10);
  f.mixer.Play(newest);
  const std::vector<float> out = f.Pull(10);
  EXPECT_EQ(f.mixer.ActiveVoices(), Mixer::VoiceCount);
  // Had a quiet voice been taken instead, the 0.25 of the oldest would still be in the sum.
  EXPECT_FLOAT_EQ(out[0], 0.5f + 0.0078125f * (Mixer::VoiceCount - 1));
}

TEST(Mixer, ManyLoudVoicesAreHeldWithinFullScale) {
  Fixture f;
  const Sound loud = Level(0.9f);
  for (int i = 0; i < 8; ++i) f.mixer.Play(loud);
  // The plain sum would be 8 * 0.9 = 7.2.
  for (float s : f.Pull()) ASSERT_FLOAT_EQ(s, 1.0f);
}

TEST(Mixer, PausedItIsSilentAndGoesOnWhereItStopped) {
  Fixture f;
  std::vector<float> values;
  // Each sample encodes its own index, and i/1024 is a whole number of 16-bit steps (32 * i), so
  // no rounding blurs the position.
  for (int i = 0; i < 300; ++i) values.push_back(static_cast<float>(i) / 1024.0f);
  const Sound ramp = Sound::Of(values);
  f.mixer.Play(ramp);
  f.Pull(100);
  f.mixer.SetPaused(true);
  for (float s : f.Pull(100)) ASSERT_EQ(s, 0.0f);
  f.mixer.SetPaused(false);
  // Index 100 follows the 100 frames heard; a voice that had run on during the pause would give
  // 200/1024.
  EXPECT_FLOAT_EQ(f.Pull(1)[0], 100.0f / 1024.0f);
}

TEST(Mixer, StopAllSilencesWhatPlaysAndWhatWaits) {
  Fixture f;
  const Sound sound = Level(0.375f);
  f.mixer.Play(sound);
  f.Pull(10);
  // No pull follows this play, so it is still a waiting request when StopAll arrives.
  f.mixer.Play(sound);
  f.mixer.StopAll();
  for (float s : f.Pull(10)) ASSERT_EQ(s, 0.0f);
  f.mixer.Play(sound);  // after the stop: heard
  EXPECT_FLOAT_EQ(f.Pull(1)[0], 0.375f);
}

TEST(Mixer, AFullRingRefusesInsteadOfWaiting) {
  Fixture f;
  const Sound sound = Level(0.01f);
  int accepted = 0;
  // Nothing is pulled during the loop, so no request is taken out and the ring has to fill up.
  for (int i = 0; i < 1000; ++i) accepted += f.mixer.Play(sound) ? 1 : 0;
  EXPECT_GT(accepted, 0);
  EXPECT_LT(accepted, 1000);
  f.Pull();
  EXPECT_TRUE(f.mixer.Play(sound)) << "room again once the callback has taken the requests";
}

TEST(Mixer, NothingAllocatesWhileMixing) {
  Fixture f;
  const Sound sound = Level(0.1f, 4000);
  std::vector<float> out(512);
  f.mixer.Play(sound);
  // One pull before the count keeps first-use allocations out of the measurement.
  f.device.Pull(out);
  const auto before = AllocationCounter::Count();
  for (int buffer = 0; buffer < 100; ++buffer) {
    f.mixer.Play(sound);
    // Alternating the volume changes it before every buffer, so the glide is measured too.
    f.mixer.SetVolume(buffer % 2 ? 0.5f : 1.0f);
    f.device.Pull(out);
  }
  EXPECT_EQ(AllocationCounter::Count() - before, 0u);
}

TEST(Mixer, PlaysFromTheFrameThreadReachTheCallbackThreadOnceEach) {
  Mixer mixer;
  const Sound sound = Level(0.001f, 64);
  std::atomic<bool> done{false};
  std::thread callback([&] {
    std::vector<float> out(64);
    while (!done.load()) mixer.Mix(out);
    // One more mix takes the requests queued after the loop's last one; without it Started could
    // fall short of the accepted plays.
    mixer.Mix(out);
  });
  std::uint64_t accepted = 0;
  // The ring may be full at times, so only accepted plays are counted.
  for (int i = 0; i < 20000; ++i) accepted += mixer.Play(sound) ? 1 : 0;
  done.store(true);
  callback.join();
  EXPECT_EQ(mixer.Started(), accepted);
}

TEST(NullAudioDevice, PullsNothingPausedOrDetached) {
  Fixture f;
  const Sound sound = Level(0.375f);
  f.mixer.Play(sound);
  f.device.SetPaused(true);
  for (float s : f.Pull(10)) ASSERT_EQ(s, 0.0f);
  f.device.SetPaused(false);
  EXPECT_FLOAT_EQ(f.Pull(1)[0], 0.375f) << "the voice waited";
  f.device.Attach(nullptr);
  // With no mixer attached the buffer must still be overwritten with zeros, not left at 99.
  for (float s : f.Pull(10)) ASSERT_EQ(s, 0.0f);
}
