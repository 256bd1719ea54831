#pragma once
// Every mesh and shared material the game's elements are drawn with, made once at start-up
// and found by name (the names the element templates use: "tile", "wall", ...).
// Materials are shared: recolouring "wall" recolours every wall.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Tamber::Zemrold {

class LookLibrary {
 public:
  LookLibrary();

  /// Null when no mesh has that name.
  std::shared_ptr<const Engine::Mesh> FindMesh(std::string_view name) const;
  /// Null when no material has that name.
  std::shared_ptr<Engine::Material> FindMaterial(std::string_view name) const;

 private:
  void AddMaterial(const std::string& name, Engine::Shading shading, const Engine::Color& base,
                   const Engine::Color& accent);

  std::map<std::string, std::shared_ptr<const Engine::Mesh>, std::less<>> _meshes;
  std::map<std::string, std::shared_ptr<Engine::Material>, std::less<>> _materials;
};

}  // namespace Tamber::Zemrold
