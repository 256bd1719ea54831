#pragma once
// The finish tile. It blocks like a wall, so only a flat donut can have it in its hole;
// its shared material wears the selected skin's main colour.
#include <memory>

#include "engine/render/MaterialProperty.h"
#include "game/map/GameElement.h"
#include "game/map/IBlockable.h"

namespace Tamber::Engine {
class Material;
class SignalBus;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

class SkinsService;

class Meta : public GameElement, public IBlockable {
 public:
  static constexpr Engine::PropertyId MainColor = Engine::MaterialProperty::ToId(Engine::MaterialProperty::BaseColor);

  Meta(Engine::SignalBus& signalBus, SkinsService& skinsService) : _signalBus(signalBus), _skinsService(skinsService) {}
  void RefreshColor();

 protected:
  void Awake() override;
  void Start() override;

 private:
  Engine::SignalBus& _signalBus;
  SkinsService& _skinsService;
  std::shared_ptr<Engine::Material> _material;
};

}  // namespace Tamber::Zemrold
