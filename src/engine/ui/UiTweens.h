#pragma once
// Tweens of canvas values, started on the game's tween manager: a fade group's alpha, a
// rectangle's anchored position and scale, a graphic's colour. Each is bound to its
// object, so it ends quietly when the object is destroyed, and none allocates.
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace Tamber::Engine {

class FadeGroup;
class Graphic;
class RectTransform;
class Tweens;

namespace UiTweens {

Tween FadeTo(Tweens& tweens, FadeGroup& group, float alpha, float duration);
Tween MoveAnchoredTo(Tweens& tweens, RectTransform& rect, const Vec2& position, float duration);
Tween ScaleTo(Tweens& tweens, RectTransform& rect, const Vec2& scale, float duration);
Tween ColorTo(Tweens& tweens, Graphic& graphic, const Color& color, float duration);

}  // namespace UiTweens

}  // namespace Tamber::Engine
