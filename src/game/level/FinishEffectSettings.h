#pragma once
#include <string>
#include <vector>
#include "engine/storage/AssetSource.h"

#include "engine/core/Color.h"

namespace Tamber::Zemrold {

/// The colours a finish wave may take, one picked per wave (assets/settings/finish_effect.json).
struct FinishEffectSettings {
  std::vector<Engine::Color> Colors;
  static FinishEffectSettings Load(const Engine::AssetSource& assets, const std::string& path);
};

}  // namespace Tamber::Zemrold
