/*
 * Finds a skin by id with a linear search and returns a pointer into the group's own list.
 */
#include "game/progression/SkinsGroupData.h"

namespace Tamber::Zemrold {

SkinData* SkinsGroupData::TryGetSkinById(std::string_view skinId) {
  for (SkinData& skin : _skins)
    if (skin.Id() == skinId) return &skin;
  return nullptr;
}

}  // namespace Tamber::Zemrold
