/*
 * Holds the diamonds wallet and the keys wallet to one set of rules through a shared template,
 * then checks the records they store. A run changes the wallet while its signal handler reads
 * storage at once, which makes the order of saving and announcing visible as data. The one
 * difference in the shared rules is passed in as a flag: diamonds may fall below zero, keys stop
 * there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/signals/SignalBus.h"
#include "game/progression/DiamondsService.h"
#include "game/progression/KeysService.h"
#include "game/storage/JsonStorage.h"
#include "support/TempDir.h"

using namespace Tamber;
using namespace Tamber::Zemrold;

namespace {
/// One wallet of either kind over a data directory, with its change signals counted and the
/// stored amount read back as each one is delivered.
template <class Service, class Signal>
struct WalletRun {
  explicit WalletRun(const std::filesystem::path& dir) : storage(dir) {
    bus.DeclareSignal<Signal>();
    storage.Initialize();
    wallet.Initialize();
    watch = bus.Subscribe<Signal>([this] {
      storedWhenSignalled.push_back(storage.Load(Service::SaveKey, typename Service::Save{}).Amount());
    });
  }
  // The wallet is built from the storage and bus above it, and watch comes last so that it is
  // released before the vector its handler writes to.
  Engine::SignalBus bus;
  JsonStorage storage;
  Service wallet{storage, bus};
  std::vector<int> storedWhenSignalled;
  Engine::Subscription watch;
};

template <class Service, class Signal>
void CheckWalletRules(bool mayGoNegative) {
  Testing::TempDir dir;
  {
    WalletRun<Service, Signal> run(dir.Path());
    EXPECT_EQ(run.wallet.Amount(), 0);
    // Zero and negative amounts must be ignored by both calls; taken literally, Remove(-3) would
    // add 3.
    for (int ignored : {0, -3}) {
      run.wallet.Add(ignored);
      run.wallet.Remove(ignored);
    }
    EXPECT_TRUE(run.storedWhenSignalled.empty());
    EXPECT_FALSE(dir.Read("GameSave.save")) << "ignored amounts write nothing";

    run.wallet.Add(1);
    EXPECT_EQ(run.storedWhenSignalled, std::vector<int>{1}) << "saved before it is announced";
    run.wallet.Add(1);
    run.wallet.SetAmount(2);
    EXPECT_EQ(run.storedWhenSignalled, (std::vector<int>{1, 2, 2})) << "the same value still saves and fires";
    // 2 - 5 gives -3, which diamonds keep and keys raise to 0.
    run.wallet.Remove(5);
    EXPECT_EQ(run.wallet.Amount(), mayGoNegative ? -3 : 0);
  }
  WalletRun<Service, Signal> restarted(dir.Path());
  EXPECT_EQ(restarted.wallet.Amount(), mayGoNegative ? -3 : 0) << "a stored amount is used unchanged";
  EXPECT_TRUE(restarted.storedWhenSignalled.empty()) << "loading announces nothing";
}
}  // namespace

TEST(Wallets, DiamondsFollowTheWalletRulesAndMayGoNegative) {
  CheckWalletRules<DiamondsService, DiaomndsAmountChangedSignal>(true);
}

TEST(Wallets, KeysFollowTheWalletRulesAndStopAtZero) { CheckWalletRules<KeysService, KeysAmountChangedSignal>(false); }

// The outer key names the record and the inner one its field; changing either spelling would leave
// amounts already saved unfound.
TEST(Wallets, RecordsAreStoredUnderTheirOwnIdsAndFieldNames) {
  Testing::TempDir dir;
  WalletRun<DiamondsService, DiaomndsAmountChangedSignal> diamonds(dir.Path());
  diamonds.wallet.Add(5);
  EXPECT_EQ(*dir.Read("GameSave.save"), R"({"Keys":["diamonds"],"Values":["{\"Diamonds\":5}"]})");
}

// Loading alone must correct the record: no Add or SetAmount is called, yet -4 reads as 0 and is
// written back as 0.
TEST(Wallets, AStoredNegativeKeyAmountIsClampedInTheFileToo) {
  Testing::TempDir dir;
  dir.Write("GameSave.save", R"({"Keys":["keys"],"Values":["{\"Keys\":-4}"]})");
  {
    WalletRun<KeysService, KeysAmountChangedSignal> run(dir.Path());
    EXPECT_EQ(run.wallet.Amount(), 0);
    run.storage.Flush();
  }
  EXPECT_EQ(*dir.Read("GameSave.save"), R"({"Keys":["keys"],"Values":["{\"Keys\":0}"]})");
}
