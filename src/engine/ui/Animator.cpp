/*
 * Plays named states by turning each track into up to three tweens, one per property it sets, and
 * keeping their handles so that the next state can stop them.
 */
#include "engine/ui/Animator.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Tamber::Engine {

void Animator::Stop() {
  for (Tween& tween : _playing) tween.Kill();
  _playing.clear();
}

void Animator::SetTrigger(std::string_view name) {
  const auto state = _states.find(name);
  // An unknown name returns before Stop, so the current state keeps playing; naming the current
  // state again restarts its tweens.
  if (state == _states.end()) return;
  Stop();
  _current = state->first;
  for (const Track& track : state->second) {
    if (!track.Target) continue;
    RectTransform& rect = RectTransform::Of(*track.Target);
    const auto shape = [&](Tween tween) {
      tween.SetEase(track.Ease).SetDelay(track.Delay).BindTo(Owner());  // ends with the object
      // A loop count of -1 never completes by itself, so Stop or the owner's destruction has to
      // end it.
      if (track.Yoyo) tween.SetLoops(-1, LoopType::Yoyo);
      _playing.push_back(tween);
    };
    if (track.Scale) shape(UiTweens::ScaleTo(_tweens, rect, *track.Scale, track.Seconds));
    if (track.Position) shape(UiTweens::MoveAnchoredTo(_tweens, rect, *track.Position, track.Seconds));
    if (track.Alpha)
      if (auto* group = track.Target->GetComponent<FadeGroup>())
        shape(UiTweens::FadeTo(_tweens, *group, *track.Alpha, track.Seconds));
  }
}

}  // namespace Tamber::Engine
