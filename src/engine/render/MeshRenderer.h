#pragma once
// Draws a mesh with a shared material on its object. Colours come from this renderer's
// override block first, then from the material, so one renderer can differ from the others
// that share its material without touching it.
#include <cstddef>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PropertyBlock.h"
#include "engine/scene/Component.h"

namespace Tamber::Engine {

class StaticBatch;

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
      : _mesh(std::move(mesh)), _material(std::move(material)) {}

  const std::shared_ptr<const Mesh>& GetMesh() const { return _mesh; }
  void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }
  const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
  void SetSharedMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

  /// Replaces this renderer's overrides with a copy of `block` (an empty block removes them).
  void SetPropertyBlock(const PropertyBlock& block) { _overrides = block; }
  /// Copies this renderer's current overrides into `block`.
  void GetPropertyBlock(PropertyBlock& block) const { block = _overrides; }
  bool HasPropertyBlock() const { return !_overrides.IsEmpty(); }
  const PropertyBlock& Overrides() const { return _overrides; }

  /// The colour this renderer draws the property with: its override, else the material's.
  Color ResolveColor(PropertyId id) const;
  /// How much darker the material's checker draws this renderer on the cell it stands on.
  float CheckerShade() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled) { _enabled = enabled; }
  /// Radius of the soft contact shadow drawn on the floor below the object; 0 for none.
  float ShadowRadius() const { return _shadowRadius; }
  void SetShadowRadius(float radius) { _shadowRadius = radius; }
  /// The share of that radius the shadow leaves light, as under a ring's hole; 0 for a disc.
  float ShadowHole() const { return _shadowHole; }
  void SetShadowHole(float share) { _shadowHole = share; }

  /// The batch that may draw this renderer merged with others; while it does, this
  /// renderer's own draw is left out of the list.
  const StaticBatch* MergedInto() const { return _mergedInto; }
  void SetMergedInto(const StaticBatch* batch) { _mergedInto = batch; }

 protected:
  /// Joins the scene's registry of meshrenderers; leaves it when destroyed.
  void Awake() override;
  void OnDestroy() override;

 private:
  std::size_t _registrySlot = static_cast<std::size_t>(-1);
  std::shared_ptr<const Mesh> _mesh;
  std::shared_ptr<Material> _material;
  PropertyBlock _overrides;
  bool _enabled = true;
  float _shadowRadius = 0.0f;
  float _shadowHole = 0.0f;
  const StaticBatch* _mergedInto = nullptr;
};

}  // namespace Tamber::Engine
