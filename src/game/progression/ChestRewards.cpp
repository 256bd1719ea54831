/*
 * Draws the chest room's prizes and pays them out. GetRewards changes neither wallets nor skins;
 * OpenChest later applies one prize through the service for its kind and takes the key.
 */
#include "game/progression/ChestRewards.h"

#include <algorithm>

#include "engine/core/Guid.h"
#include "engine/core/Overloaded.h"
#include "engine/core/Random.h"
#include "game/progression/DiamondsService.h"
#include "game/progression/KeysService.h"
#include "game/progression/SkinsCatalog.h"
#include "game/progression/SkinsGroupData.h"
#include "game/progression/SkinsService.h"

namespace Tamber::Zemrold {

DiamondsReward DiamondsRewardService::GetReward() const {
  // With the default settings of 10 and 20 the prize is 10 to 19 diamonds.
  return {Engine::Random::Range(_settings.MinDiamondsAmount, _settings.MaxDiamondsAmount)};
}

void DiamondsRewardService::ApplyReward(const DiamondsReward& reward) { _diamondsService.Add(reward.Amount); }

std::optional<SkinReward> SkinRewardService::GetReward() const {
  const auto& groups = _skinsService.Catalog().Groups();
  const auto special = std::find_if(groups.begin(), groups.end(), [](const auto& g) { return g->IsSpecial(); });
  // The end test comes first because only a found group has an index. That index is set by
  // SkinsService::Initialize, which must have run. Past this line at least one skin is locked, so
  // front() below is valid.
  if (special == groups.end() || !_skinsService.IsAnyToUnlock((*special)->Index())) return std::nullopt;
  std::vector<const SkinData*> locked;
  for (const SkinData& skin : (*special)->Skins())
    if (!skin.IsUnlocked()) locked.push_back(&skin);
  Engine::ShuffleByGuid(locked);
  // The prize carries a copy of the skin, so ApplyReward goes back to the catalogue by id.
  return SkinReward{*locked.front()};
}

void SkinRewardService::ApplyReward(const SkinReward& reward) {
  // Unlocked first, so that listeners to the selection find the skin already unlocked.
  _skinsService.BuySkin(reward.Data.Id());
  _skinsService.SelectSkin(reward.Data.Id());
}

bool ChestRoomService::IsChestRoomAvailable() const { return _keysService.Amount() >= RequiredKeys(); }

std::vector<ChestReward> ChestRoomService::GetRewards() const {
  std::vector<ChestReward> rewards;
  // Without the max, a negative amount would turn into a huge size.
  rewards.reserve(static_cast<std::size_t>(std::max(0, _settings.ChestsAmount)));
  for (int i = 0; i < _settings.ChestsAmount; ++i) {
    std::optional<SkinReward> skin;
    // With 9 chests and 1 skin chest, only i = 0 asks for a skin.
    if (i < _settings.SkinsInChestsAmount) skin = _skinRewardService.GetReward();
    if (skin)
      rewards.emplace_back(std::move(*skin));
    else
      rewards.emplace_back(_diamondsRewardService.GetReward());
  }
  // Until here the skins sit in the first chests.
  Engine::ShuffleByGuid(rewards);
  return rewards;
}

void ChestRoomService::OpenChest(const ChestReward* reward) {
  if (reward)
    std::visit(Overloaded{[this](const DiamondsReward& diamonds) { _diamondsRewardService.ApplyReward(diamonds); },
                          [this](const SkinReward& skin) { _skinRewardService.ApplyReward(skin); }},
               *reward);
  _keysService.Remove(1);
}

}  // namespace Tamber::Zemrold
