#pragma once
// One donut skin: how the donut looks (ring shape and surface) and the colour it gives the
// finish tile. Authored in assets/skins.json; `IsUnlocked` is run-time state written only
// by the skins service.
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Meshes.h"

namespace Tamber::Engine {
class Texture;
}

namespace Tamber::Zemrold {

class SkinData {
 public:
  SkinData(std::string name, std::string id, Engine::TorusShape shape, std::shared_ptr<Engine::Material> material,
           Engine::Color mainColor)
      : _name(std::move(name)),
        _id(std::move(id)),
        _shape(shape),
        _material(std::move(material)),
        _mainColor(mainColor) {}

  const std::string& Name() const { return _name; }
  const std::string& Id() const { return _id; }
  const Engine::TorusShape& Shape() const { return _shape; }
  /// The ring, built on first use and kept (most are never shown), one for the skins that
  /// share it.
  const std::shared_ptr<const Engine::Mesh>& Mesh() const;
  /// From now on this skin's ring is the one `other` builds: for a skin of the same shape.
  void ShareRingWith(const SkinData& other) { _ring = other._ring; }
  const std::shared_ptr<Engine::Material>& Material() const { return _material; }
  /// The skin's picture for the shop and the chest room: its own donut, drawn by the
  /// renderer the first time a screen shows it, then kept.
  const std::shared_ptr<const Engine::Texture>& Icon() const;
  static constexpr int IconPixels = 256;
  const Engine::Color& MainColor() const { return _mainColor; }
  bool IsUnlocked() const { return _isUnlocked; }
  void SetIsUnlocked(bool unlocked) { _isUnlocked = unlocked; }

 private:
  std::string _name;
  std::string _id;
  Engine::TorusShape _shape;
  std::shared_ptr<Engine::Material> _material;
  Engine::Color _mainColor;
  struct Ring {
    std::shared_ptr<const Engine::Mesh> Mesh;
  };
  std::shared_ptr<Ring> _ring = std::make_shared<Ring>();
  mutable std::shared_ptr<const Engine::Texture> _icon;
  bool _isUnlocked = false;
};

}  // namespace Tamber::Zemrold
