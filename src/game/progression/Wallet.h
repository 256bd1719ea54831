#pragma once
// The shared rules of the game's two currencies: one saved amount, rewritten and announced
// on every change. `DiamondsService` and `KeysService` differ only in their record, their
// signal and whether the amount may go below zero.
#include <cstdint>
#include <string>

#include "engine/context/Hooks.h"
#include "engine/core/Saturating.h"
#include "engine/signals/SignalBus.h"
#include "game/storage/IStorage.h"
#include "game/storage/SavedNumbers.h"

namespace Tamber::Zemrold {

template <class Record, class ChangedSignal>
class Wallet : public Engine::IInitializable {
 public:
  Wallet(IStorage& storage, Engine::SignalBus& signalBus, const char* saveKey, bool mayGoNegative)
      : _storage(storage), _signalBus(signalBus), _saveKey(saveKey), _mayGoNegative(mayGoNegative) {}

  void Initialize() override {
    _save = _storage.Load(_saveKey, Record{});
    if (!_mayGoNegative && _save.Amount() < 0) {
      _save.Amount() = AtLeastZero(_save.Amount(), _saveKey.c_str(), "amount");
      _storage.Save(_saveKey, _save);
    }
  }

  int Amount() const { return _save.Amount(); }
  /// Saves the record, then announces the change (also when the value is the same).
  void SetAmount(int value) {
    _save.Amount() = value;
    _storage.Save(_saveKey, _save);
    _signalBus.Fire<ChangedSignal>();
  }
  void Add(int amount) {
    if (amount < 1) return;
    SetAmount(Engine::SaturatingAdd(Amount(), amount));
  }
  void Remove(int amount) {
    if (amount < 1) return;
    const int left = Engine::SaturatingSubtract(Amount(), amount);
    SetAmount(_mayGoNegative || left > 0 ? left : 0);
  }

 private:
  IStorage& _storage;
  Engine::SignalBus& _signalBus;
  std::string _saveKey;
  bool _mayGoNegative;
  Record _save;
};

}  // namespace Tamber::Zemrold
