#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/storage/AssetSource.h"

namespace Tamber::Engine {
class Material;
}

namespace Tamber::Zemrold {

/// Wall colours: one for regular levels, a random special one per bonus level
/// (assets/settings/level_colorize.json). The walls share one material, named here.
struct LevelColorizeSettings {
  std::string WallMaterialName;
  std::shared_ptr<Engine::Material> WallMaterial;  ///< resolved when the scene is set up
  Engine::Color DefaultColor;
  std::vector<Engine::Color> SpecialColors;
  static LevelColorizeSettings Load(const Engine::AssetSource& assets, const std::string& path);
};

}  // namespace Tamber::Zemrold
