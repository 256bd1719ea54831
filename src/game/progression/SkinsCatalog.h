#pragma once
// Every skin group in shop order. The first skin of the first group is the default skin.
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "engine/storage/AssetSource.h"

#include "game/progression/SkinsGroupData.h"

namespace Tamber::Zemrold {

class SkinsCatalog {
 public:
  SkinsCatalog() = default;
  explicit SkinsCatalog(std::vector<std::unique_ptr<SkinsGroupData>> groups) : _groups(std::move(groups)) {}

  /// Reads assets/skins.json; throws `AssetError` naming the file and the field.
  static SkinsCatalog Load(const Engine::AssetSource& assets, const std::string& path);

  const std::vector<std::unique_ptr<SkinsGroupData>>& Groups() const { return _groups; }
  /// The first skin with the id in catalogue order, and its group; logs "Skin with id … not
  /// found in any group!" and gives none when no group has it.
  SkinData* GetSkinAndGroup(std::string_view skinId, SkinsGroupData** groupData = nullptr) const;
  SkinData* GetSkinFromAnyGroup(std::string_view skinId, SkinsGroupData** groupData = nullptr) const {
    return GetSkinAndGroup(skinId, groupData);
  }

 private:
  std::vector<std::unique_ptr<SkinsGroupData>> _groups;
};

}  // namespace Tamber::Zemrold
