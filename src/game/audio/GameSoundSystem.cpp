/*
 * Translates game signals and direct screen calls into AudioService::Play calls, choosing the
 * effect and, for rolls and finish rings, the variant. It keeps no sound state: whether anything
 * is heard is decided by the audio service, which drops requests while paused or before the sounds
 * are rendered. The service is held by reference and must outlive this object.
 */
#include "game/audio/GameSoundSystem.h"

#include "game/audio/AudioService.h"
#include "game/donut/DonutSignals.h"
#include "game/level/LevelSignals.h"

namespace Tamber::Zemrold {

namespace {
void PlayMove(AudioService& audio, const DonutMoveStartedSignal& move) {
  switch (move.Kind) {
    case DonutMoveKind::Tip:
      audio.Play(SoundEffect::Tip);
      return;
    case DonutMoveKind::Roll:
      // Variants count from 0 and cells from 1, so a roll across 3 cells plays variant 2; the bank
      // holds longer rolls to its last variant.
      audio.Play(SoundEffect::Roll, move.Cells - 1);
      return;
    case DonutMoveKind::Refused:
      audio.Play(SoundEffect::Refused);
      return;
  }
}
}  // namespace

GameSoundSystem::GameSoundSystem(AudioService& audio, Engine::SignalBus& signalBus) : _audio(audio) {
  _moveStarted =
      signalBus.Subscribe<DonutMoveStartedSignal>([this](const DonutMoveStartedSignal& s) { PlayMove(_audio, s); });
  _diamond = signalBus.Subscribe<DonutDiamondCollectedSignal>([this] { _audio.Play(SoundEffect::Diamond); });
  _key = signalBus.Subscribe<DonutKeyCollectedSignal>([this] { _audio.Play(SoundEffect::Key); });
  _levelState = signalBus.Subscribe<LevelStateChangedSignal>([this](const LevelStateChangedSignal& s) {
    if (s.CurrentState() == LevelState::Completed) _audio.Play(SoundEffect::Win);
  });
  // Rings already count from 0, so the number is passed on unchanged.
  _ring = signalBus.Subscribe<FinishWaveRingSignal>(
      [this](const FinishWaveRingSignal& s) { _audio.Play(SoundEffect::FinishRing, s.Ring); });
}

void GameSoundSystem::PlayButtonPress() { _audio.Play(SoundEffect::ButtonPress); }
void GameSoundSystem::PlayPurchase() { _audio.Play(SoundEffect::Purchase); }
void GameSoundSystem::PlayChestOpening() { _audio.Play(SoundEffect::ChestOpening); }
void GameSoundSystem::PlayConfetti() { _audio.Play(SoundEffect::Confetti); }

}  // namespace Tamber::Zemrold
