#pragma once
// The chest room's tuning (assets/settings/chest_room.json): how many keys open it, how many
// chests it shows, how many of them try to hold a special skin, and the diamond prizes'
// range (the top excluded).
#include <string>

#include "engine/storage/AssetSource.h"

namespace Tamber::Zemrold {

class SkinsCatalog;

struct ChestRoomSettings {
  int RequiredKeys = 3;
  int ChestsAmount = 9;
  int SkinsInChestsAmount = 1;
  int MinDiamondsAmount = 10;
  int MaxDiamondsAmount = 20;

  /// A field missing or out of range stops start-up naming the file and the field; so does
  /// asking for skin chests of a catalogue that has no special group.
  static ChestRoomSettings Load(const Engine::AssetSource& assets, const std::string& path, const SkinsCatalog& skins);
};

}  // namespace Tamber::Zemrold
