#pragma once
#include "game/progression/Wallet.h"
#include "game/progression/WalletSignals.h"

namespace Tamber::Zemrold {

struct KeysSave {
  std::int32_t Keys = 0;
  std::int32_t& Amount() { return Keys; }
  std::int32_t Amount() const { return Keys; }
  void Fields(Engine::RecordFields& f) { f("Keys", Keys); }
};

/// The key wallet: keys open the chest room. Never below zero.
class KeysService : public Wallet<KeysSave, KeysAmountChangedSignal> {
 public:
  using Save = KeysSave;
  static constexpr const char* SaveKey = "keys";
  KeysService(IStorage& storage, Engine::SignalBus& signalBus) : Wallet(storage, signalBus, SaveKey, false) {}
};

}  // namespace Tamber::Zemrold
