#pragma once
// What a chest hides, and the services that make and give the two kinds: an amount of
// diamonds, or a skin of the special group (won nowhere else). The chest room's service
// generates a visit's prizes in a random order and applies an opened one, paying a key.
#include <optional>
#include <variant>
#include <vector>

#include "game/progression/ChestRoomSettings.h"
#include "game/progression/SkinData.h"

namespace Tamber::Zemrold {

class DiamondsService;
class KeysService;
class SkinsService;

struct DiamondsReward {
  int Amount = 0;
};

struct SkinReward {
  SkinData Data;
};

/// One chest's prize: a value of one of the two kinds, handled by visiting it.
using ChestReward = std::variant<DiamondsReward, SkinReward>;

class DiamondsRewardService {
 public:
  DiamondsRewardService(DiamondsService& diamondsService, const ChestRoomSettings& settings)
      : _diamondsService(diamondsService), _settings(settings) {}
  /// From MinDiamondsAmount up to, not including, MaxDiamondsAmount (the minimum when equal).
  DiamondsReward GetReward() const;
  void ApplyReward(const DiamondsReward& reward);

 private:
  DiamondsService& _diamondsService;
  const ChestRoomSettings& _settings;
};

class SkinRewardService {
 public:
  SkinRewardService(const ChestRoomSettings& settings, SkinsService& skinsService)
      : _settings(settings), _skinsService(skinsService) {}
  /// A random locked skin of the first special group; none when every one is unlocked (or
  /// there is no special group).
  std::optional<SkinReward> GetReward() const;
  /// Unlocks the skin (charging the special group's price) and selects it.
  void ApplyReward(const SkinReward& reward);

 private:
  [[maybe_unused]] const ChestRoomSettings& _settings;
  SkinsService& _skinsService;
};

class ChestRoomService {
 public:
  ChestRoomService(const ChestRoomSettings& settings, KeysService& keysService, SkinRewardService& skinRewardService,
                   DiamondsRewardService& diamondsRewardService)
      : _settings(settings),
        _keysService(keysService),
        _skinRewardService(skinRewardService),
        _diamondsRewardService(diamondsRewardService) {}

  int RequiredKeys() const { return _settings.RequiredKeys; }
  int ChestsCount() const { return _settings.ChestsAmount; }
  bool IsChestRoomAvailable() const;
  /// One prize per chest: the first SkinsInChestsAmount try for a skin, the rest (and those
  /// without a skin to give) hold diamonds; then shuffled.
  std::vector<ChestReward> GetRewards() const;
  /// Gives the prize (none gives nothing), then takes one key.
  void OpenChest(const ChestReward* reward);

 private:
  const ChestRoomSettings& _settings;
  KeysService& _keysService;
  SkinRewardService& _skinRewardService;
  DiamondsRewardService& _diamondsRewardService;
};

}  // namespace Tamber::Zemrold
