#pragma once
#include <filesystem>
#include <vector>

#include "engine/core/Color.h"

namespace Tamber::Zemrold {

/// The colours a finish wave may take, one picked per wave (assets/settings/finish_effect.json).
struct FinishEffectSettings {
  std::vector<Engine::Color> Colors;
  static FinishEffectSettings Load(const std::filesystem::path& file);
};

}  // namespace Tamber::Zemrold
