#pragma once
// What the skins service announces on the bus.
namespace Tamber::Zemrold {

class SkinData;

struct NewSkinSelectedSignal {
  const SkinData* Skin = nullptr;
};

struct NewSkinUnlockedSignal {
  const SkinData* Skin = nullptr;
};

}  // namespace Tamber::Zemrold
