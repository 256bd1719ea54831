/*
 * Mixes a graphic's shown colour and marks the scene's canvases changed when a graphic joins or
 * leaves.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvases.h"
#include "engine/ui/RectTransform.h"

namespace Tamber::Engine {

Color Graphic::ShownColor(float alpha) const {
  return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a * alpha};
}

void Graphic::Awake() {
  RectTransform::Of(Owner());
  _canvases = &Canvases::Of(Owner().GetScene());
  _canvases->MarkChanged();
}

// Uses the pointer stored by Awake, so Awake must have run.
void Graphic::OnDestroy() { _canvases->MarkChanged(); }

}  // namespace Tamber::Engine
