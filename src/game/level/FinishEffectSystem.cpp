/*
 * Runs a wave of hopping, brightening floor tiles outwards from the donut when a level is
 * completed, and clears it when the next one is created. Tiles are sorted by distance from the
 * donut, and a coroutine walks the sorted list, pausing between rings. The stored routine id and
 * the tween id shared by the whole wave let the clearing step stop a wave that is still rolling.
 */
#include "game/level/FinishEffectSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/CoroutineProcessor.h"
#include "engine/tween/Tweens.h"
#include "game/donut/Donut.h"
#include "game/level/FinishEffectSettings.h"
#include "game/level/LevelSignals.h"
#include "game/map/Floor.h"
#include "game/map/MapController.h"

namespace Tamber::Zemrold {

namespace {
constexpr float SameRing = 0.1f;
constexpr float RingRise = 0.1f;
constexpr float HighestHop = 1.5f;
constexpr Engine::Color Dark{0.2f, 0.2f, 0.2f, 1.0f};
}  // namespace

FinishEffectSystem::FinishEffectSystem(MapController& mapController, const FinishEffectSettings& settings,
                                       Engine::CoroutineProcessor& coroutineProcessor, Donut& donut,
                                       Engine::Tweens& tweens, Engine::SignalBus& signalBus)
    : _mapController(mapController),
      _settings(settings),
      _coroutineProcessor(coroutineProcessor),
      _donut(donut),
      _tweens(tweens),
      _signalBus(signalBus) {
  _levelState = signalBus.Subscribe<LevelStateChangedSignal>([this](const LevelStateChangedSignal& s) {
    if (s.CurrentState() == LevelState::Completed) DoFinishEffect();
    if (s.CurrentState() != LevelState::Created) return;
    ResetColors();
    // Before the first wave _finishCoroutine is still 0 and stands for no started routine, so
    // there is nothing to stop.
    if (!_anyWaveStarted) return;
    _coroutineProcessor.StopRoutine(_finishCoroutine);
    _tweens.Kill(TweensId);
  });
}

void FinishEffectSystem::DoFinishEffect() {
  _allFloors = _mapController.GetAllElementsOfType<Floor>();
  const Engine::Vec2i centre = _donut.Position();
  std::vector<EffectData> data;
  data.reserve(_allFloors.size());
  for (Floor* floor : _allFloors) {
    const Engine::Vec2 apart = Engine::Vec2(floor->Position() - centre);
    data.push_back({floor, std::sqrt(apart.x * apart.x + apart.y * apart.y)});
  }
  // The ring walk compares each record with the one before it, so the list has to be in order of
  // distance.
  std::stable_sort(data.begin(), data.end(),
                   [](const EffectData& a, const EffectData& b) { return a.Distance < b.Distance; });
  _finishCoroutine = _coroutineProcessor.StartRoutine(FinishEffect(std::move(data)));
  _anyWaveStarted = true;
}

Engine::Color FinishEffectSystem::GetColorToUse() const {
  return _settings.Colors[Engine::Random::Range(0, static_cast<int>(_settings.Colors.size()))];
}

// The list is taken by value because the coroutine goes on after DoFinishEffect returns: its frame
// then owns the records across the waits.
Engine::Routine FinishEffectSystem::FinishEffect(std::vector<EffectData> effectData) {
  if (effectData.empty()) co_return;
  float jump = 0.0f;
  float reference = effectData.front().Distance;
  const Engine::Color color = GetColorToUse();
  int ring = 0;
  bool ringStarts = true;
  for (const EffectData& record : effectData) {
    if (ringStarts) _signalBus.Fire(FinishWaveRingSignal{ring});
    ringStarts = false;
    Floor* floor = record.Floor;
    Engine::Transform& tile = floor->GetTransform();
    const Engine::Vec3 at = tile.Position();
    _tweens.MoveTo(tile, {at.x, jump, at.z}, 0.2f)
        .SetEase(Engine::Ease::OutSine)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .SetId(TweensId);
    // The setter holds a raw floor pointer, so the tween is tied to that floor's owner.
    _tweens
        .To([] { return 0.0f; }, [floor, color](float t) { floor->SetColor(Engine::Color::Lerp(Dark, color, t)); },
            1.0f, 0.5f)
        .BindTo(floor->Owner())
        .SetId(TweensId);
    const bool newRing = std::fabs(record.Distance - reference) > SameRing;
    reference = record.Distance;
    if (!newRing) continue;
    // Hop heights go 0, 0.1, 0.2 and so on, and stop growing at 1.5 after about fifteen steps.
    jump = std::clamp(jump + RingRise, 0.0f, HighestHop);
    co_await Engine::WaitSeconds{0.05f};
    ++ring;
    ringStarts = true;
  }
}

void FinishEffectSystem::ResetColors() {
  for (Floor* floor : _allFloors) floor->ResetColor();
}

}  // namespace Tamber::Zemrold
