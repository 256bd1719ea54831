#pragma once
// The scene's sun: one directional light shining along its object's forward (+z), plus the
// ambient light that keeps shaded sides bright and calm.
#include <cstddef>


#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Tamber::Engine {

class Light : public Component {
 public:
  const Color& GetColor() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  float Intensity() const { return _intensity; }
  void SetIntensity(float intensity) { _intensity = intensity; }
  const Color& Ambient() const { return _ambient; }
  void SetAmbient(const Color& ambient) { _ambient = ambient; }
  /// The direction the light travels in, in world space.
  Vec3 Direction() const;

 protected:
  /// Joins the scene's registry of lights; leaves it when destroyed.
  void Awake() override;
  void OnDestroy() override;

 private:
  std::size_t _registrySlot = static_cast<std::size_t>(-1);
  Color _color = Color::White();
  float _intensity = 0.5f;
  Color _ambient{0.55f, 0.55f, 0.58f, 1.0f};
};

}  // namespace Tamber::Engine
