#pragma once
// Which skins the player has unlocked and which one the donut wears; the rules for what
// can be bought now and the random pick of a locked skin.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/context/Hooks.h"
#include "engine/signals/SignalBus.h"
#include "engine/storage/RecordFields.h"

namespace Tamber::Zemrold {

class IStorage;
class DiamondsService;
class SkinData;
class SkinsCatalog;

class SkinsService : public Engine::IInitializable {
 public:
  static constexpr const char* SaveKey = "skins";

  struct Save {
    std::string SelectedId;
    std::vector<std::string> UnlockedIds;  ///< in unlock order; may repeat an id
    void Fields(Engine::RecordFields& f) { f("SelectedId", SelectedId)("UnlockedIds", UnlockedIds); }
  };

  SkinsService(IStorage& storage, SkinsCatalog& catalog, DiamondsService& diamondsService,
               Engine::SignalBus& signalBus);

  void Initialize() override;

  SkinData& DefaultSkin() const;
  SkinsCatalog& Catalog() const { return _catalog; }
  SkinData& CurrentSkin() const { return *_currentSkin; }

  void SelectSkin(const std::string& skinId);
  /// Unlocks the skin and charges its group's price; neither checks nor selects.
  void BuySkin(const std::string& skinId);
  SkinData& GetRandomSkinToUnlock(int groupIndex) const;
  bool IsAnyToUnlock(int groupIndex) const;
  bool IsUnlockingAvailable(int groupIndex) const;
  bool IsAnyUnlockingAvailable() const;

 private:
  void UnlockDefault();
  void SaveData();
  bool IsUnlockedId(const std::string& id) const;

  IStorage& _storage;
  SkinsCatalog& _catalog;
  DiamondsService& _diamondsService;
  Engine::SignalBus& _signalBus;
  SkinData* _currentSkin = nullptr;
  Save _save;
};

}  // namespace Tamber::Zemrold
