/*
 * Builds a skin's mesh and icon on first request and keeps them; the mesh lives in the ring that
 * skins may share, the icon in the skin itself.
 */
#include "game/progression/SkinData.h"

#include "engine/render/MeshPicture.h"
#include "engine/render/Texture.h"

namespace Tamber::Zemrold {

const std::shared_ptr<const Engine::Mesh>& SkinData::Mesh() const {
  if (!_ring->Mesh) _ring->Mesh = Engine::Meshes::Torus(_shape);
  return _ring->Mesh;
}

const std::shared_ptr<const Engine::Texture>& SkinData::Icon() const {
  if (!_icon) _icon = Engine::MeshPicture::Of(IconPixels, Mesh(), _material);
  return _icon;
}

}  // namespace Tamber::Zemrold
