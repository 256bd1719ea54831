/*
 * Pits the level's collected-item counters against the saved wallets: collecting credits a wallet
 * at once, and the level's later state decides whether that credit stays. The tests fire each
 * state on the bus by hand, so no level controller or map takes part.
 */
#include <gtest/gtest.h>

#include "engine/signals/SignalBus.h"
#include "game/level/LevelDiamondsService.h"
#include "game/level/LevelKeysService.h"
#include "game/level/LevelSignals.h"
#include "game/progression/WalletSignals.h"
#include "game/storage/JsonStorage.h"
#include "support/TempDir.h"

using namespace Tamber;
using namespace Tamber::Zemrold;

namespace {
// The two level services are built from the wallets and the bus, so they stand last in the member
// order. No amount listener exists here, hence the signals accept a missing subscriber.
struct Accounts {
  explicit Accounts(const std::filesystem::path& dir) : storage(dir) {
    bus.DeclareSignal<LevelStateChangedSignal>(Engine::MissingSubscriber::Accepted);
    bus.DeclareSignal<DiaomndsAmountChangedSignal>(Engine::MissingSubscriber::Accepted);
    bus.DeclareSignal<KeysAmountChangedSignal>(Engine::MissingSubscriber::Accepted);
    storage.Initialize();
    diamonds.Initialize();
    keys.Initialize();
  }
  void Attempt(int diamondCount, int keyCount) {
    for (int i = 0; i < diamondCount; ++i) levelDiamonds.CollectDiamond();
    for (int i = 0; i < keyCount; ++i) levelKeys.CollectKey();
  }
  void Enter(LevelState state) { bus.Fire(LevelStateChangedSignal(state)); }

  Testing::TempDir dir;
  Engine::SignalBus bus;
  JsonStorage storage;
  DiamondsService diamonds{storage, bus};
  KeysService keys{storage, bus};
  LevelDiamondsService levelDiamonds{diamonds, bus};
  LevelKeysService levelKeys{keys, bus};
};
}  // namespace

// Diamonds go 10 + 3 = 13 and back to 10, so money held before the attempt is untouched.
TEST(LevelCollectedItems, ARestartTakesBackWhatTheAttemptCollected) {
  Testing::TempDir dir;
  Accounts accounts(dir.Path());
  accounts.diamonds.SetAmount(10);
  accounts.Attempt(3, 1);
  EXPECT_EQ(accounts.diamonds.Amount(), 13);
  EXPECT_EQ(accounts.keys.Amount(), 1);
  accounts.Enter(LevelState::Restarted);
  EXPECT_EQ(accounts.diamonds.Amount(), 10);
  EXPECT_EQ(accounts.keys.Amount(), 0);
}

// Completion settles the first 3 diamonds; 2 more make 5, and the restart removes just those 2.
TEST(LevelCollectedItems, ACompletedLevelKeepsItsItemsAndTheNextRestartTakesOnlyItsOwn) {
  Testing::TempDir dir;
  Accounts accounts(dir.Path());
  accounts.Attempt(3, 1);
  accounts.Enter(LevelState::Completed);
  accounts.Enter(LevelState::Created);
  accounts.Attempt(2, 1);
  accounts.Enter(LevelState::Restarted);
  EXPECT_EQ(accounts.diamonds.Amount(), 3);
  EXPECT_EQ(accounts.keys.Amount(), 1);
}

// Disposal with no state fired drops the 2 new keys, 3 back to 1.
TEST(LevelCollectedItems, KeysOfALevelLeftUnfinishedAreTakenBackAtTeardownButDiamondsStay) {
  Testing::TempDir dir;
  Accounts accounts(dir.Path());
  accounts.keys.SetAmount(1);
  accounts.Attempt(2, 2);
  accounts.levelKeys.Dispose();
  EXPECT_EQ(accounts.keys.Amount(), 1);
  EXPECT_EQ(accounts.diamonds.Amount(), 2);
}
