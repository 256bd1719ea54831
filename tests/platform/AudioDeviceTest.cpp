// The SDL sound device runs the engine's mixer in its callback, and only runs with a window
// that asked for sound. SDL's "disk" driver stands in for a sound card: it writes what the
// callback gives it to a file, at the pace a card would take it.
#include "platform/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

using namespace Tamber;

namespace {
std::vector<float> ReadFloats(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> samples(bytes.size() / sizeof(float));
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  return samples;
}

/// Waits (a few seconds at most) until `done` holds.
bool WaitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 300; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}
}  // namespace

// Opened at once, or beside the frames on a thread of its own and taken up by a later poll.
class SdlAudioDeviceOpening : public testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(AtOnceOrBeside, SdlAudioDeviceOpening, testing::Bool());

TEST_P(SdlAudioDeviceOpening, ItsCallbackPlaysTheAttachedMixer) {
  const bool beside = GetParam();
  Testing::TempDir dir;
  const auto file = dir.Path() / "heard.raw";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  Engine::Mixer mixer;
  mixer.SetVolume(0.5f);
  std::vector<float> values;
  for (int i = 0; i < 3000; ++i) values.push_back(static_cast<float>(i % 100) / 100.0f);
  const Engine::Sound ramp = Engine::Sound::Of(values);
  mixer.Play(ramp);
  // SDL opens a device paused: the card may get silence before the first mixed buffer.
  std::size_t start = 0;
  const auto started = [&](const std::vector<float>& heard) {
    const auto sound = std::find_if(heard.begin(), heard.end(), [](float sample) { return sample != 0.0f; });
    start = static_cast<std::size_t>(sound - heard.begin());  // the ramp's second sample
    return sound != heard.end() && heard.size() >= start + 4000;
  };
  {
    Platform::SdlAudioDevice device;
    device.Attach(&mixer);  // before opening: the first buffer already plays it
    if (beside) {
      device.OpenBeside();
      ASSERT_TRUE(WaitFor([&] {
        device.Poll();
        return device.IsOpen();
      }));
    } else {
      device.Open();
    }
    ASSERT_TRUE(device.IsOpen()) << SDL_GetError();
    ASSERT_TRUE(WaitFor([&] { return started(ReadFloats(file)); }));
    device.Attach(nullptr);
  }
  const std::vector<float> heard = ReadFloats(file);
  ASSERT_TRUE(started(heard));
  ASSERT_GE(start, 1u);
  for (std::size_t i = 0; i < 4000; ++i)
    ASSERT_FLOAT_EQ(heard[start - 1 + i], i < ramp.Samples.size() ? ramp.At(i) * 0.5f : 0.0f) << i;
}

TEST(SdlAudioDevice, WithoutASoundSystemItStaysClosedAndSaysSo) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Engine::LogCapture log;
  Engine::Mixer mixer;
  Platform::SdlAudioDevice device;
  device.Open();
  EXPECT_FALSE(device.IsOpen());
  device.Attach(&mixer);
  device.SetPaused(true);
  device.Attach(nullptr);
  ASSERT_EQ(log.Infos().size(), 1u);
  EXPECT_EQ(log.Infos()[0].rfind("No sound: ", 0), 0u) << log.Infos()[0];
  EXPECT_TRUE(log.Errors().empty());
}

TEST(ProgramSound, OnlyAWindowThatWantsSoundOpensTheDevice) {
  struct Case {
    const char* Arguments;
    bool Opens;
  } cases[] = {
      {"--frames 20", true},
      {"--frames 20 --mute", false},
      {"--headless --frames 20", false},
      {"--headless --autoplay", false},
  };
  for (const Case& c : cases) {
    Testing::TempDir dir;
    const auto file = dir.Path() / "heard.raw";
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk "
        "SDL_DISKAUDIOFILE='" +
        file.string() + "' '" + ZEMROLD_BINARY + "' " + c.Arguments + " --data-dir '" + (dir.Path() / "data").string() +
        "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(std::filesystem::exists(file), c.Opens) << c.Arguments;
  }
}
