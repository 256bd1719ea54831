/*
 * Starts tweens on canvas values by describing each value to the tween manager as a target pointer
 * with a reader and a writer that work on a vec4. The four public functions differ only in how
 * they pack their value; all of them hand over to Start, which sets the end value and duration and
 * ties the tween to the target's object.
 */
#include "engine/ui/UiTweens.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Tamber::Engine::UiTweens {

namespace {
template <class T>
T& As(void* target) {
  // The pointer has lost its type, so T must be exactly the type whose address went into the
  // TweenAccess; another T would be undefined behaviour.
  return *static_cast<T*>(target);
}
template <class T>
const T& As(const void* target) {
  return *static_cast<const T*>(target);
}

// The access holds a bare pointer to the target, so the binding to its owner is what keeps the
// tween from outliving it.
Tween Start(Tweens& tweens, Component& target, const TweenAccess& access, const glm::vec4& end, float duration) {
  return tweens.To(access, end, duration).BindTo(target.Owner());
}
}  // namespace

Tween FadeTo(Tweens& tweens, FadeGroup& group, float alpha, float duration) {
  // Alpha travels in x; the unused parts are 0 at both ends.
  const TweenAccess access{&group, [](const void* t) { return glm::vec4(As<FadeGroup>(t).Alpha(), 0.0f, 0.0f, 0.0f); },
                           [](void* t, const glm::vec4& v) { As<FadeGroup>(t).SetAlpha(v.x); }};
  return Start(tweens, group, access, glm::vec4(alpha, 0.0f, 0.0f, 0.0f), duration);
}

Tween MoveAnchoredTo(Tweens& tweens, RectTransform& rect, const Vec2& position, float duration) {
  // The position fills x and y, and Vec2(v) drops the other two on the way back.
  const TweenAccess access{&rect,
                           [](const void* t) { return glm::vec4(As<RectTransform>(t).AnchoredPosition(), 0.0f, 0.0f); },
                           [](void* t, const glm::vec4& v) { As<RectTransform>(t).SetAnchoredPosition(Vec2(v)); }};
  return Start(tweens, rect, access, glm::vec4(position, 0.0f, 0.0f), duration);
}

Tween ScaleTo(Tweens& tweens, RectTransform& rect, const Vec2& scale, float duration) {
  const TweenAccess access{&rect,
                           [](const void* t) { return glm::vec4(As<RectTransform>(t).LocalScale(), 0.0f, 0.0f); },
                           [](void* t, const glm::vec4& v) { As<RectTransform>(t).SetLocalScale(Vec2(v)); }};
  return Start(tweens, rect, access, glm::vec4(scale, 0.0f, 0.0f), duration);
}

Tween ColorTo(Tweens& tweens, Graphic& graphic, const Color& color, float duration) {
  // A colour needs all four parts, so its alpha is tweened along with red, green and blue.
  const TweenAccess access{&graphic,
                           [](const void* t) {
                             const Color& c = As<Graphic>(t).GetColor();
                             return glm::vec4(c.r, c.g, c.b, c.a);
                           },
                           [](void* t, const glm::vec4& v) {
                             As<Graphic>(t).SetColor({v.r, v.g, v.b, v.a});
                           }};
  return Start(tweens, graphic, access, glm::vec4(color.r, color.g, color.b, color.a), duration);
}

}  // namespace Tamber::Engine::UiTweens
