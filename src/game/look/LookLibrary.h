#pragma once
// The game's one look table: every mesh an element template or a scene may name ("cube",
// "tile", ...) and how a shared material is made, used by the element factory, the sample
// looks of the icon painter and the renderer's tests. Materials are shared: recolouring
// "wall" recolours every wall.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Tamber::Zemrold {

class LookLibrary {
 public:
  /// The mesh names element templates may use, for messages.
  static constexpr const char* TemplateMeshNames = "cube, tile, diamond, key, finish or none";
  /// Whether a template may name this mesh; "none" and "spawn" draw nothing.
  static bool IsTemplateMesh(std::string_view name);
  /// A new mesh of that name; null when it draws nothing or is unknown.
  static std::shared_ptr<const Engine::Mesh> BuildMesh(std::string_view name);
  /// A shared material (without an accent, the material's own default); `checkered` draws
  /// every other tile a shade darker (the floor's two tones).
  static std::shared_ptr<Engine::Material> MakeMaterial(const std::string& name, Engine::Shading shading,
                                                        const Engine::Color& base,
                                                        const std::optional<Engine::Color>& accent, bool checkered);

  /// Every mesh and the palette's own materials ("floor", "wall", "donut_default", ...),
  /// built once, for scenes laid out without maps.
  LookLibrary();
  /// Null when no mesh has that name.
  std::shared_ptr<const Engine::Mesh> FindMesh(std::string_view name) const;
  /// Null when no material has that name.
  std::shared_ptr<Engine::Material> FindMaterial(std::string_view name) const;

 private:
  std::map<std::string, std::shared_ptr<const Engine::Mesh>, std::less<>> _meshes;
  std::map<std::string, std::shared_ptr<Engine::Material>, std::less<>> _materials;
};

}  // namespace Tamber::Zemrold
