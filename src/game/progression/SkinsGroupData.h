#pragma once
// A page of the shop: skins sold at one price each, as random unlocks. A special group is
// never sold; its skins are won in the chest room.
#include <string_view>
#include <vector>

#include "game/progression/SkinData.h"

namespace Tamber::Zemrold {

class SkinsGroupData {
 public:
  SkinsGroupData(int price, std::vector<SkinData> skins, bool special = false)
      : _price(price), _skins(std::move(skins)), _special(special) {}
  virtual ~SkinsGroupData() = default;

  int Price() const { return _price; }
  std::vector<SkinData>& Skins() { return _skins; }
  const std::vector<SkinData>& Skins() const { return _skins; }
  int Index() const { return _index; }
  void SetIndex(int index) { _index = index; }
  bool IsSpecial() const { return _special; }

  /// The first skin with exactly this id, or none.
  SkinData* TryGetSkinById(std::string_view skinId);

 private:
  int _price;
  std::vector<SkinData> _skins;
  bool _special;
  int _index = 0;
};

/// The chest room's group: never on sale.
class SpecialSkinsGroupData : public SkinsGroupData {
 public:
  SpecialSkinsGroupData(int price, std::vector<SkinData> skins) : SkinsGroupData(price, std::move(skins), true) {}
};

}  // namespace Tamber::Zemrold
