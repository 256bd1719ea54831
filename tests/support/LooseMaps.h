#pragma once
// Maps read straight from a file on disk (test fixtures), the way the level tool reads the
// files a designer names.
#include <filesystem>

#include "engine/storage/AssetSource.h"
#include "game/map/MapAssets.h"
#include "game/map/TiledMapReader.h"

namespace Tamber::Testing {

inline Zemrold::Map ReadTiled(const std::filesystem::path& file) {
  const Engine::LooseFile loose(file);
  return Zemrold::TiledMapReader::Read(loose.Source, loose.Path);
}

inline Zemrold::Map LoadMapFile(const std::filesystem::path& file, const Zemrold::MapElementsCatalog& elements,
                                Zemrold::MapRole role) {
  const Engine::LooseFile loose(file);
  return Zemrold::MapAssets::LoadMap(loose.Source, loose.Path, elements, role);
}

}  // namespace Tamber::Testing
