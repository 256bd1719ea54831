/*
 * Keeps track of the unlocked skins and the worn one, both in the save and in the running game.
 * Initialize must come first: it loads the save, numbers the groups and sets the unlocked flags
 * that the queries read. Buying and selecting update that state, save it and fire their signal
 * last, so listeners see the finished change.
 */
#include "game/progression/SkinsService.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/progression/DiamondsService.h"
#include "game/progression/SkinSignals.h"
#include "game/progression/SkinsCatalog.h"
#include "game/storage/IStorage.h"

namespace Tamber::Zemrold {

SkinsService::SkinsService(IStorage& storage, SkinsCatalog& catalog, DiamondsService& diamondsService,
                           Engine::SignalBus& signalBus)
    : _storage(storage), _catalog(catalog), _diamondsService(diamondsService), _signalBus(signalBus) {}

// Needs a first group with a skin in it; SkinsCatalog::Load refuses empty lists of either.
SkinData& SkinsService::DefaultSkin() const { return _catalog.Groups().front()->Skins().front(); }

bool SkinsService::IsUnlockedId(const std::string& id) const {
  return std::find(_save.UnlockedIds.begin(), _save.UnlockedIds.end(), id) != _save.UnlockedIds.end();
}

void SkinsService::Initialize() {
  _save = _storage.Load(SaveKey, Save{});
  // Before the loop, which sets the flags from the saved ids and so marks the default skin as
  // well.
  UnlockDefault();
  const auto& groups = _catalog.Groups();
  for (std::size_t g = 0; g < groups.size(); ++g) {
    // The index is the group's place in Groups(), which the methods taking a groupIndex use
    // directly.
    groups[g]->SetIndex(static_cast<int>(g));
    for (SkinData& skin : groups[g]->Skins()) skin.SetIsUnlocked(IsUnlockedId(skin.Id()));
  }
  if (_save.SelectedId.empty()) _save.SelectedId = DefaultSkin().Id();  // saved with the next change
  // The fallback below changes only the worn skin; the stored id stays until another skin is
  // selected.
  _currentSkin = _catalog.GetSkinAndGroup(_save.SelectedId);
  // A stored skin the catalogue no longer has (the error line is written): wear the default.
  if (!_currentSkin) _currentSkin = &DefaultSkin();
}

void SkinsService::UnlockDefault() {
  // Keeps later starts from adding the id again and saving for nothing.
  if (IsUnlockedId(DefaultSkin().Id())) return;
  _save.UnlockedIds.push_back(DefaultSkin().Id());
  SaveData();
}

void SkinsService::SaveData() { _storage.Save(SaveKey, _save); }

// An unknown id leaves the worn skin and the save as they are. Whether the skin is unlocked is not
// tested here.
void SkinsService::SelectSkin(const std::string& skinId) {
  SkinData* skin = _catalog.GetSkinAndGroup(skinId);
  if (!skin) return;
  _currentSkin = skin;
  _save.SelectedId = skin->Id();
  SaveData();
  _signalBus.Fire(NewSkinSelectedSignal{skin});
}

// The balance is not tested here; for groups on sale, IsUnlockingAvailable is the check to make
// first.
void SkinsService::BuySkin(const std::string& skinId) {
  SkinsGroupData* group = nullptr;
  SkinData* skin = _catalog.GetSkinAndGroup(skinId, &group);
  if (!skin) return;
  _save.UnlockedIds.push_back(skin->Id());
  skin->SetIsUnlocked(true);
  _diamondsService.Remove(group->Price());
  SaveData();
  _signalBus.Fire(NewSkinUnlockedSignal{skin});
}

// Call only when IsAnyToUnlock is true for the group, as there must be a locked skin to return.
// The top of the range is excluded: three locked skins give a pick from 0 to 2.
SkinData& SkinsService::GetRandomSkinToUnlock(int groupIndex) const {
  auto& skins = _catalog.Groups()[groupIndex]->Skins();
  std::vector<SkinData*> locked;
  for (SkinData& skin : skins)
    if (!skin.IsUnlocked()) locked.push_back(&skin);
  return *locked[Engine::Random::Range(0, static_cast<int>(locked.size()))];
}

bool SkinsService::IsAnyToUnlock(int groupIndex) const {
  const auto& skins = _catalog.Groups()[groupIndex]->Skins();
  return std::any_of(skins.begin(), skins.end(), [](const SkinData& s) { return !s.IsUnlocked(); });
}

bool SkinsService::IsUnlockingAvailable(int groupIndex) const {
  const SkinsGroupData& group = *_catalog.Groups()[groupIndex];
  // A special group is refused whatever the balance.
  if (group.IsSpecial() || !IsAnyToUnlock(groupIndex)) return false;
  // A price of 100 can be paid with exactly 100 diamonds.
  return _diamondsService.Amount() >= group.Price();
}

bool SkinsService::IsAnyUnlockingAvailable() const {
  for (std::size_t g = 0; g < _catalog.Groups().size(); ++g)
    if (IsUnlockingAvailable(static_cast<int>(g))) return true;
  return false;
}

}  // namespace Tamber::Zemrold
