#include "game/look/LookLibrary.h"

#include "engine/render/MaterialProperty.h"
#include "engine/render/Meshes.h"
#include "game/look/Palette.h"

namespace Tamber::Zemrold {

using namespace Engine;

namespace {
using MeshMaker = std::shared_ptr<const Mesh> (*)();

struct NamedMesh {
  const char* Name;
  MeshMaker Make;
  bool ForTemplates;  ///< element templates may name it
};

const NamedMesh kMeshes[] = {
    {"cube", Meshes::Cube, true},
    {"tile", Meshes::FloorTile, true},
    {"diamond", Meshes::Diamond, true},
    {"key", Meshes::Key, true},
    {"finish", Meshes::FinishMarker, true},
    {"donut", [] { return Meshes::Torus({}); }, false},
    {"frame_slab", Meshes::FrameSlab, false},
    {"dust", Meshes::DustPuff, false},
};
}  // namespace

bool LookLibrary::IsTemplateMesh(std::string_view name) {
  if (name == "none" || name == "spawn") return true;
  for (const NamedMesh& mesh : kMeshes)
    if (mesh.ForTemplates && name == mesh.Name) return true;
  return false;
}

std::shared_ptr<const Mesh> LookLibrary::BuildMesh(std::string_view name) {
  for (const NamedMesh& mesh : kMeshes)
    if (name == mesh.Name) return mesh.Make();
  return nullptr;
}

std::shared_ptr<Material> LookLibrary::MakeMaterial(const std::string& name, Shading shading, const Color& base,
                                                    const std::optional<Color>& accent, bool checkered) {
  auto material = std::make_shared<Material>(name, shading);
  material->SetColor(MaterialProperty::BaseColor, base);
  if (accent) material->SetColor(MaterialProperty::AccentColor, *accent);
  if (checkered) material->SetCheckerShade(Palette::FloorCheckerShade);
  return material;
}

LookLibrary::LookLibrary() {
  for (const NamedMesh& mesh : kMeshes) _meshes.emplace(mesh.Name, mesh.Make());
  const auto add = [this](const std::string& name, Shading shading, const Color& base, const Color& accent,
                          bool checkered = false) {
    _materials.emplace(name, MakeMaterial(name, shading, base, accent, checkered));
  };
  add("floor", Shading::Matte, Palette::Floor, Palette::Floor, true);
  add("wall", Shading::Matte, Palette::Wall, Palette::Wall);
  add("frame", Shading::Matte, Palette::Frame, Palette::Frame);
  add("finish", Shading::Glossy, Palette::Icing, Palette::FinishDisc);
  add("diamond", Shading::Gem, Palette::Diamond, Palette::Diamond);
  add("key", Shading::Metal, Palette::KeyGold, Palette::KeyGold);
  add("dust", Shading::Matte, Palette::Dust, Palette::Dust);
  add("donut_default", Shading::Glossy, Palette::Dough, Palette::Icing);
  _materials.at("donut_default")->SetSprinkles({.Enabled = true});
}

std::shared_ptr<const Mesh> LookLibrary::FindMesh(std::string_view name) const {
  const auto found = _meshes.find(name);
  return found == _meshes.end() ? nullptr : found->second;
}

std::shared_ptr<Material> LookLibrary::FindMaterial(std::string_view name) const {
  const auto found = _materials.find(name);
  return found == _materials.end() ? nullptr : found->second;
}

}  // namespace Tamber::Zemrold
