#pragma once
// A floor tile. It never blocks; the finish wave recolours it through an override of its
// own renderer, so the shared floor material stays as authored.
#include "engine/core/Color.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/PropertyBlock.h"
#include "game/map/ActivatingPool.h"
#include "game/map/GameElement.h"
#include "game/map/IIgnorable.h"

namespace Tamber::Engine {
class MeshRenderer;
}

namespace Tamber::Zemrold {

class Floor : public GameElement, public IIgnorable {
 public:
  using Pool = ActivatingPool<Floor>;
  static constexpr Engine::PropertyId BaseColor = Engine::MaterialProperty::ToId(Engine::MaterialProperty::BaseColor);

  void SetColor(const Engine::Color& color);
  /// Back to the colour the tile had when it first appeared.
  void ResetColor() { SetColor(_defaultColor); }
  const Engine::Color& DefaultColor() const { return _defaultColor; }

 protected:
  void Awake() override;

 private:
  Engine::MeshRenderer* _meshRenderer = nullptr;
  Engine::Color _defaultColor = Engine::Color::White();
  Engine::PropertyBlock _propertyBlock;
};

}  // namespace Tamber::Zemrold
