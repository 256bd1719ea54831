#pragma once
// Plays the game's effects on its signals: the donut's tips, rolls (pitched by their length)
// and refused moves, diamonds and keys collected, a completed level and each ring of the
// finish wave. Screens call the Play… methods for what only they see.
#include "engine/signals/SignalBus.h"

namespace Tamber::Zemrold {

class AudioService;

class GameSoundSystem {
 public:
  GameSoundSystem(AudioService& audio, Engine::SignalBus& signalBus);

  void PlayButtonPress();
  void PlayPurchase();
  void PlayChestOpening();
  void PlayConfetti();

 private:
  AudioService& _audio;
  Engine::Subscription _moveStarted, _diamond, _key, _levelState, _ring;
};

}  // namespace Tamber::Zemrold
