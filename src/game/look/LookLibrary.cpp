#include "game/look/LookLibrary.h"

#include "engine/render/MaterialProperty.h"
#include "engine/render/Meshes.h"
#include "game/look/Palette.h"

namespace Tamber::Zemrold {

using namespace Engine;

LookLibrary::LookLibrary() {
  _meshes = {{"cube", Meshes::Cube()},         {"tile", Meshes::FloorTile()},
             {"donut", Meshes::Torus({})},     {"diamond", Meshes::Diamond()},
             {"key", Meshes::Key()},           {"finish", Meshes::FinishMarker()},
             {"frame_slab", Meshes::FrameSlab()}, {"dust", Meshes::DustPuff()}};
  AddMaterial("floor", Shading::Matte, Palette::Floor, Palette::Floor);
  _materials.at("floor")->SetCheckerShade(Palette::FloorCheckerShade);
  AddMaterial("wall", Shading::Matte, Palette::Wall, Palette::Wall);
  AddMaterial("frame", Shading::Matte, Palette::Frame, Palette::Frame);
  AddMaterial("finish", Shading::Glossy, Palette::Icing, Palette::FinishDisc);
  AddMaterial("diamond", Shading::Gem, Palette::Diamond, Palette::Diamond);
  AddMaterial("key", Shading::Metal, Palette::KeyGold, Palette::KeyGold);
  AddMaterial("dust", Shading::Matte, Palette::Dust, Palette::Dust);
  AddMaterial("donut_default", Shading::Glossy, Palette::Dough, Palette::Icing);
  _materials.at("donut_default")->SetSprinkles({.Enabled = true});
}

void LookLibrary::AddMaterial(const std::string& name, Shading shading, const Color& base, const Color& accent) {
  auto material = std::make_shared<Material>(name, shading);
  material->SetColor(MaterialProperty::BaseColor, base);
  material->SetColor(MaterialProperty::AccentColor, accent);
  _materials.emplace(name, std::move(material));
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
