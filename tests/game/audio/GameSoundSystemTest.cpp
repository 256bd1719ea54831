// The game's events are heard: each signal plays its own sound through the mixer, and the
// real game fires those signals where the player sees the event happen.
#include "game/audio/GameSoundSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/storage/Preferences.h"
#include "game/GamePlay.h"
#include "game/audio/AudioService.h"
#include "game/donut/DonutSignals.h"
#include "game/level/LevelFinishController.h"
#include "game/level/LevelSignals.h"
#include "support/SoundMeasures.h"
#include "support/TempDir.h"

using namespace Tamber;
using namespace Tamber::Zemrold;
using Engine::Vec2i;

namespace {
// Number of samples compared per check; a sound that is shorter is expected to be followed by
// silence.
constexpr std::size_t Heard = 2048;

/// What the device plays next, compared sample by sample with `sound` at `volume`.
::testing::AssertionResult PlaysNext(Engine::NullAudioDevice& device, const Engine::Sound* sound, float volume) {
  // Each call uses up this many samples, so a second call hears what comes after the first.
  std::vector<float> out(Heard);
  device.Pull(out);
  for (std::size_t i = 0; i < Heard; ++i) {
    // Silence is expected for a null sound and past the end of a short one, so any other voice
    // playing at the same time shows up as a difference.
    const float expected = sound && i < sound->Samples.size() ? sound->At(i) * volume : 0.0f;
    if (std::fabs(out[i] - expected) > 1e-6f)
      return ::testing::AssertionFailure() << "sample " << i << " is " << out[i] << ", not " << expected;
  }
  return ::testing::AssertionSuccess();
}

/// The signals the sounds listen to, declared as the installers declare them.
struct Declared {
  // Must run before anything subscribes or fires, which is why the member of this type stands
  // between the bus and the sound system.
  explicit Declared(Engine::SignalBus& bus) {
    bus.DeclareSignal<DonutMoveStartedSignal>();
    bus.DeclareSignal<DonutDiamondCollectedSignal>();
    bus.DeclareSignal<DonutKeyCollectedSignal>();
    bus.DeclareSignal<LevelStateChangedSignal>();
    bus.DeclareSignal<FinishWaveRingSignal>();
  }
};

// The sound system on a bare bus, without a game. The order of the members is the order of
// construction: the directory before the preferences in it, the bus and its signals before the
// system that listens to them.
struct Sounds {
  Sounds() : preferences(dir.Path()), audio(device, preferences, input), system(audio, bus) {
    preferences.Initialize();
    audio.Initialize();
    // At full volume the mixer's output should equal the bank's samples, so they can be compared
    // without scaling.
    audio.SetVolume(1.0f);
    // Renders the sounds before the first event, so that none is asked for too early.
    audio.Bank();
  }
  Testing::TempDir dir;
  Engine::Preferences preferences;
  Engine::NullAudioDevice device;
  Engine::Input input;
  Engine::SignalBus bus;
  Declared declared{bus};
  AudioService audio;
  GameSoundSystem system;
};

struct EventCase {
  const char* What;
  // Makes the event happen, either by firing its signal or by calling the system directly.
  std::function<void(Sounds&)> Happen;
  SoundEffect Effect;
  int Variant;  ///< -1: nothing is heard
};
// GoogleTest finds this by its name and prints a failing case by its description instead of its
// raw bytes.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.What; }

// A roll's variant is its length less one, so four cells give 3, and 40 cells are held at 11, the
// longest. Rings count from zero and map straight across, so the fourth ring is variant 3. Of the
// level states, Completed has a sound while Playing and Created must stay silent.
const EventCase Events[] = {
    {"a tip",
     [](Sounds& s) {
       s.bus.Fire(DonutMoveStartedSignal{DonutMoveKind::Tip, 2});
     },
     SoundEffect::Tip, 0},
    {"a roll of four cells",
     [](Sounds& s) {
       s.bus.Fire(DonutMoveStartedSignal{DonutMoveKind::Roll, 4});
     },
     SoundEffect::Roll, 3},
    {"a roll longer than any map",
     [](Sounds& s) {
       s.bus.Fire(DonutMoveStartedSignal{DonutMoveKind::Roll, 40});
     },
     SoundEffect::Roll, 11},
    {"a refused move",
     [](Sounds& s) {
       s.bus.Fire(DonutMoveStartedSignal{DonutMoveKind::Refused, 0});
     },
     SoundEffect::Refused, 0},
    {"a diamond", [](Sounds& s) { s.bus.Fire<DonutDiamondCollectedSignal>(); }, SoundEffect::Diamond, 0},
    {"a key", [](Sounds& s) { s.bus.Fire<DonutKeyCollectedSignal>(); }, SoundEffect::Key, 0},
    {"the win", [](Sounds& s) { s.bus.Fire(LevelStateChangedSignal{LevelState::Completed}); }, SoundEffect::Win, 0},
    {"play starting is silent", [](Sounds& s) { s.bus.Fire(LevelStateChangedSignal{LevelState::Playing}); },
     SoundEffect::Win, -1},
    {"a new level is silent", [](Sounds& s) { s.bus.Fire(LevelStateChangedSignal{LevelState::Created}); },
     SoundEffect::Win, -1},
    {"the wave's fourth ring", [](Sounds& s) { s.bus.Fire(FinishWaveRingSignal{3}); }, SoundEffect::FinishRing, 3},
    {"a button press", [](Sounds& s) { s.system.PlayButtonPress(); }, SoundEffect::ButtonPress, 0},
    {"a purchase", [](Sounds& s) { s.system.PlayPurchase(); }, SoundEffect::Purchase, 0},
    {"a chest opening", [](Sounds& s) { s.system.PlayChestOpening(); }, SoundEffect::ChestOpening, 0},
    {"confetti", [](Sounds& s) { s.system.PlayConfetti(); }, SoundEffect::Confetti, 0},
};

class EachEvent : public testing::TestWithParam<EventCase> {};

/// Records the moves the donut announces as it starts them.
struct MoveLog {
  // The handler keeps this object's address, so the log has to stay where it was built.
  explicit MoveLog(Engine::SignalBus& bus)
      : subscription(
            bus.Subscribe<DonutMoveStartedSignal>([this](const DonutMoveStartedSignal& s) { moves.push_back(s); })) {}
  Engine::Subscription subscription;
  std::vector<DonutMoveStartedSignal> moves;
};
}  // namespace

TEST_P(EachEvent, IsHeardAsItsOwnSound) {
  const EventCase& c = GetParam();
  Engine::LogCapture log;
  Sounds sounds;
  c.Happen(sounds);
  // The first error is read only when the check fails, which is exactly when there is one.
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
  // A negative variant turns into a null sound, which the comparison takes as silence.
  const Engine::Sound* expected = c.Variant < 0 ? nullptr : &sounds.audio.Bank().Get(c.Effect, c.Variant);
  EXPECT_TRUE(PlaysNext(sounds.device, expected, 1.0f));
}

INSTANTIATE_TEST_SUITE_P(GameSoundSystem, EachEvent, testing::ValuesIn(Events));

TEST(GameSounds, TheDonutAnnouncesEachMoveWithItsKindAndLength) {
  // The rolling donut starts with its middle in column 3 and covers one cell on either side. With
  // a wall in column 9 its middle can reach column 7, which makes 4 cells; with the wall in column
  // 5 it is already against it and the move is refused with 0. A tip carries the middle 2 cells.
  struct Case {
    const char* What;
    std::vector<std::string> Level;
    DonutDirection Direction;
    DonutMoveKind Kind;
    int Cells;
  } cases[] = {
      {"a tip",
       {".......", ".......", ".......", "...S...", ".......", ".......", "......."},
       DonutDirection::Up,
       DonutMoveKind::Tip,
       2},
      {"a roll of four", {"...........", "...H.....#.", "..........."}, DonutDirection::Right, DonutMoveKind::Roll, 4},
      {"a refused roll",
       {"...........", "...H.#.....", "..........."},
       DonutDirection::Right,
       DonutMoveKind::Refused,
       0},
  };
  for (const Case& c : cases) {
    Testing::GamePlay play;
    play.Build(c.Level);
    MoveLog log(play.Bus());
    play.Mover().Move(c.Direction);
    // Zero frames would mean that no movement ran at all; a refused move must take some time too.
    ASSERT_GT(play.FramesUntilStill(), 0) << c.What;
    // One move, one announcement, even when the move is refused.
    ASSERT_EQ(log.moves.size(), 1u) << c.What;
    EXPECT_EQ(log.moves[0].Kind, c.Kind) << c.What;
    EXPECT_EQ(log.moves[0].Cells, c.Cells) << c.What;
  }
}

TEST(GameSounds, AKeyAndADiamondPassedOverAreEachAnnouncedOnce) {
  Testing::GamePlay play;
  // The flat donut at (3, 3) tips up onto (2..4, 5): a key under one end, a diamond under the other.
  play.Build({".......", "..K.D..", ".......", "...S...", ".......", ".......", "......."});
  int keys = 0, diamonds = 0;
  // Both subscriptions are kept in variables so that they last until the counts are checked.
  auto key = play.Bus().Subscribe<DonutKeyCollectedSignal>([&] { ++keys; });
  auto diamond = play.Bus().Subscribe<DonutDiamondCollectedSignal>([&] { ++diamonds; });
  play.Mover().Move(DonutDirection::Up);
  ASSERT_GT(play.FramesUntilStill(), 0);
  // Runs on after the donut has stopped, to catch a pickup announced a second time.
  play.Frames(30);
  EXPECT_EQ(keys, 1);
  EXPECT_EQ(diamonds, 1);
}

TEST(GameSounds, TheFinishWaveAnnouncesEachRingOnceInOrder) {
  Testing::GamePlay play;
  // Six rings around the middle of a 5 x 5 floor, as the wave's own test counts them.
  play.Build({"..H..", ".....", "..F..", ".....", "....."});
  std::vector<int> rings;
  auto ring =
      play.Bus().Subscribe<FinishWaveRingSignal>([&](const FinishWaveRingSignal& s) { rings.push_back(s.Ring); });
  // Tips the donut from the top row onto the finish in the middle, which sets off the wave.
  play.Mover().Move(DonutDirection::Down);
  play.Frames(90);
  // Comparing the whole list catches a ring that is repeated, skipped or out of order.
  EXPECT_EQ(rings, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(GameSounds, ASwipeInTheRealGameIsHeard) {
  Engine::NullAudioDevice device;
  // The game is handed the test's device, so what is pulled here is what its own mixer plays.
  Testing::GamePlay play(Testing::Assets(), &device);
  AudioService& audio = play.game.AppContext().Get<AudioService>();
  // Fetched before the swipe, so the sound is already rendered when the move asks for it.
  const Engine::Sound& tip = audio.Bank().Get(SoundEffect::Tip);
  play.Build({".......", ".......", ".......", "...S...", ".......", ".......", "......."});
  EXPECT_TRUE(PlaysNext(device, nullptr, 0.0f)) << "nothing before the swipe";
  // No frame runs between the move and the check, so the sound has to start within this call.
  play.Mover().Move(DonutDirection::Up);
  // Scaled by the service's own volume, since this game was not set to full volume.
  EXPECT_TRUE(PlaysNext(device, &tip, audio.Volume()));
}
