#include "game/progression/ChestRewards.h"

#include <algorithm>

#include "engine/core/Guid.h"
#include "engine/core/Random.h"
#include "game/progression/DiamondsService.h"
#include "game/progression/KeysService.h"
#include "game/progression/SkinsCatalog.h"
#include "game/progression/SkinsGroupData.h"
#include "game/progression/SkinsService.h"

namespace Tamber::Zemrold {

std::unique_ptr<DiamondsReward> DiamondsRewardService::GetReward() const {
  return std::make_unique<DiamondsReward>(
      Engine::Random::Range(_settings.MinDiamondsAmount, _settings.MaxDiamondsAmount));
}

void DiamondsRewardService::ApplyReward(const DiamondsReward& reward) { _diamondsService.Add(reward.Amount); }

std::unique_ptr<SkinReward> SkinRewardService::GetReward(bool& rewardExists) const {
  rewardExists = false;
  const auto& groups = _skinsService.Catalog().Groups();
  const auto special = std::find_if(groups.begin(), groups.end(), [](const auto& g) { return g->IsSpecial(); });
  if (special == groups.end() || !_skinsService.IsAnyToUnlock((*special)->Index())) return nullptr;
  std::vector<const SkinData*> locked;
  for (const SkinData& skin : (*special)->Skins())
    if (!skin.IsUnlocked()) locked.push_back(&skin);
  Engine::ShuffleByGuid(locked);
  rewardExists = true;
  return std::make_unique<SkinReward>(*locked.front());
}

void SkinRewardService::ApplyReward(const SkinReward& reward) {
  _skinsService.BuySkin(reward.Data.Id());
  _skinsService.SelectSkin(reward.Data.Id());
}

bool ChestRoomService::IsChestRoomAvailable() const { return _keysService.Amount() >= RequiredKeys(); }

std::vector<std::unique_ptr<ChestReward>> ChestRoomService::GetRewards() const {
  std::vector<std::unique_ptr<ChestReward>> rewards;
  rewards.reserve(static_cast<std::size_t>(std::max(0, _settings.ChestsAmount)));
  for (int i = 0; i < _settings.ChestsAmount; ++i) {
    std::unique_ptr<ChestReward> reward;
    if (i < _settings.SkinsInChestsAmount) {
      bool exists = false;
      auto skin = _skinRewardService.GetReward(exists);
      if (exists) reward = std::move(skin);
    }
    if (!reward) reward = _diamondsRewardService.GetReward();
    rewards.push_back(std::move(reward));
  }
  Engine::ShuffleByGuid(rewards);
  return rewards;
}

void ChestRoomService::OpenChest(const ChestReward* reward) {
  if (const auto* diamonds = dynamic_cast<const DiamondsReward*>(reward))
    _diamondsRewardService.ApplyReward(*diamonds);
  else if (const auto* skin = dynamic_cast<const SkinReward*>(reward))
    _skinRewardService.ApplyReward(*skin);
  _keysService.Remove(1);
}

}  // namespace Tamber::Zemrold
