/*
 * Gathers five separate saves into one flat JSON object with seven values. It only reads from the
 * storage, passing a default-constructed Save along with each key.
 */
#include "game/composition/SavedProgress.h"

#include <nlohmann/json.hpp>

#include "game/level/LevelBonusController.h"
#include "game/level/LevelController.h"
#include "game/progression/DiamondsService.h"
#include "game/progression/KeysService.h"
#include "game/progression/SkinsService.h"
#include "game/storage/IStorage.h"

namespace Tamber::Zemrold {

std::string SavedProgressJson(IStorage& storage) {
  const auto level = storage.Load(LevelController::SaveKey, LevelController::Save{});
  const auto bonus = storage.Load(LevelBonusController::SaveKey, LevelBonusController::Save{});
  const auto diamonds = storage.Load(DiamondsService::SaveKey, DiamondsService::Save{});
  const auto keys = storage.Load(KeysService::SaveKey, KeysService::Save{});
  const auto skins = storage.Load(SkinsService::SaveKey, SkinsService::Save{});
  // The ordered variant keeps the keys in the order written below; the plain one would sort them
  // and put BonusLevelNumber first.
  nlohmann::ordered_json state;
  state["LevelNumber"] = level.LevelNumber;
  state["Session"] = level.Session;
  state["BonusLevelNumber"] = bonus.BonusLevelNumber;
  state["Diamonds"] = diamonds.Diamonds;
  state["Keys"] = keys.Keys;
  state["SelectedSkin"] = skins.SelectedId;
  state["UnlockedSkins"] = skins.UnlockedIds;
  // Without an indent argument the result is a single line. Strings must be valid UTF-8, or dump
  // throws.
  return state.dump();
}

}  // namespace Tamber::Zemrold
