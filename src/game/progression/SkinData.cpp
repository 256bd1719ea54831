#include "game/progression/SkinData.h"

namespace Tamber::Zemrold {

const std::shared_ptr<const Engine::Mesh>& SkinData::Mesh() const {
  if (!_mesh) _mesh = Engine::Meshes::Torus(_shape);
  return _mesh;
}

}  // namespace Tamber::Zemrold
