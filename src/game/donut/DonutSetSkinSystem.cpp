/*
 * Copies the current skin's material and mesh onto the donut's renderer, and does nothing while
 * the view has no renderer.
 */
#include "game/donut/DonutSetSkinSystem.h"

#include "engine/render/MeshRenderer.h"
#include "game/donut/DonutView.h"
#include "game/progression/SkinData.h"
#include "game/progression/SkinSignals.h"
#include "game/progression/SkinsService.h"

namespace Tamber::Zemrold {

DonutSetSkinSystem::DonutSetSkinSystem(DonutView& view, SkinsService& skinsService, Engine::SignalBus& signalBus)
    : _view(view), _skinsService(skinsService) {
  // The handler takes nothing from the signal: UpdateSkin asks the service, so CurrentSkin must
  // already be the new one when the signal arrives.
  _selected = signalBus.Subscribe<NewSkinSelectedSignal>([this] { UpdateSkin(); });
}

void DonutSetSkinSystem::UpdateSkin() {
  if (!_view.MeshRenderer) return;
  const SkinData& skin = _skinsService.CurrentSkin();
  _view.MeshRenderer->SetSharedMaterial(skin.Material());
  _view.MeshRenderer->SetMesh(skin.Mesh());
}

}  // namespace Tamber::Zemrold
