#include "game/map/Meta.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/signals/SignalBus.h"
#include "game/progression/SkinData.h"
#include "game/progression/SkinSignals.h"
#include "game/progression/SkinsService.h"

namespace Tamber::Zemrold {

void Meta::Awake() {
  // The finish's model is a child of the element's object (or the object itself).
  if (auto* renderer = Owner().GetComponentInChildren<Engine::MeshRenderer>(true))
    _material = renderer->SharedMaterial();
}

void Meta::Start() {
  Own(_signalBus.Subscribe<NewSkinSelectedSignal>([this] { RefreshColor(); }));
  RefreshColor();
}

void Meta::RefreshColor() {
  if (_material) _material->SetColor(MainColor, _skinsService.CurrentSkin().MainColor());
}

}  // namespace Tamber::Zemrold
