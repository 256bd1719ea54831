#pragma once
// What the wallets announce on the bus: each fires after it has saved its new amount.
namespace Tamber::Zemrold {

/// The diamond wallet changed (the name keeps the spelling that every screen subscribes by).
struct DiaomndsAmountChangedSignal {};

struct KeysAmountChangedSignal {};

}  // namespace Tamber::Zemrold
