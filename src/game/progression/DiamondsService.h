#pragma once
#include "game/progression/Wallet.h"
#include "game/progression/WalletSignals.h"

namespace Tamber::Zemrold {

struct DiamondsSave {
  std::int32_t Diamonds = 0;
  std::int32_t& Amount() { return Diamonds; }
  std::int32_t Amount() const { return Diamonds; }
  void Fields(Engine::RecordFields& f) { f("Diamonds", Diamonds); }
};

/// The diamond wallet: diamonds buy skins and are won in chests. The amount is not clamped:
/// removing more than is held leaves it negative.
class DiamondsService : public Wallet<DiamondsSave, DiaomndsAmountChangedSignal> {
 public:
  using Save = DiamondsSave;
  static constexpr const char* SaveKey = "diamonds";
  DiamondsService(IStorage& storage, Engine::SignalBus& signalBus) : Wallet(storage, signalBus, SaveKey, true) {}
};

}  // namespace Tamber::Zemrold
