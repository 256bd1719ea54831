/*
 * Exercises the chest room with real services over a temporary save folder: when it opens, what
 * its chests hold, what opening one changes, and which settings are refused. Room wires storage,
 * signal bus, wallet, skins and rewards together and records the order in which wallet signals
 * arrive. The prizes are drawn at random, so the tests check counts and ranges instead of exact
 * contents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/signals/SignalBus.h"
#include "engine/storage/AssetSource.h"
#include "game/assets/AssetError.h"
#include "game/progression/ChestRewards.h"
#include "game/progression/DiamondsService.h"
#include "game/progression/KeysService.h"
#include "game/progression/SkinSignals.h"
#include "game/progression/SkinsCatalog.h"
#include "game/progression/SkinsService.h"
#include "game/progression/WalletSignals.h"
#include "game/storage/JsonStorage.h"
#include "support/DataDir.h"
#include "support/TempDir.h"

using namespace Tamber;
using namespace Tamber::Zemrold;

namespace {
SkinData Skin(const std::string& id) {
  return SkinData(id, id, {}, std::make_shared<Engine::Material>(id), Engine::Color{0.5f, 0.5f, 0.5f, 1});
}

// Builds an ordinary group priced 50 and, when ids are given, a special group priced 7 after it.
// With no ids the special group is left out altogether, not added empty.
SkinsCatalog Catalog(std::vector<std::string> special) {
  std::vector<std::unique_ptr<SkinsGroupData>> groups;
  groups.push_back(std::make_unique<SkinsGroupData>(50, std::vector<SkinData>{Skin("plain"), Skin("pink")}));
  std::vector<SkinData> skins;
  for (const std::string& id : special) skins.push_back(Skin(id));
  if (!skins.empty()) groups.push_back(std::make_unique<SpecialSkinsGroupData>(7, std::move(skins)));
  return SkinsCatalog(std::move(groups));
}

// Members are built in the order they are declared, so the folder, bus, settings and catalogue
// have to stay above the services that refer to them. The listeners capture this, so a Room must
// not be copied or moved.
struct Room {
  Room(ChestRoomSettings s, std::vector<std::string> special = {"gold", "silver"})
      : settings(s), catalog(Catalog(std::move(special))) {
    // The tests do not listen to every signal, so sending one without a subscriber has to be
    // accepted.
    bus.DeclareSignal<DiaomndsAmountChangedSignal>(Engine::MissingSubscriber::Accepted);
    bus.DeclareSignal<KeysAmountChangedSignal>(Engine::MissingSubscriber::Accepted);
    bus.DeclareSignal<NewSkinSelectedSignal>(Engine::MissingSubscriber::Accepted);
    bus.DeclareSignal<NewSkinUnlockedSignal>(Engine::MissingSubscriber::Accepted);
    // Storage comes first because the services below are built on it.
    storage.Initialize();
    diamonds.Initialize();
    keys.Initialize();
    skins.Initialize();
    // Subscribing after the services are initialised keeps anything sent during start-up out of
    // the recorded order.
    heard.push_back(bus.Subscribe<DiaomndsAmountChangedSignal>([this](auto&) { order.push_back("diamonds"); }));
    heard.push_back(bus.Subscribe<KeysAmountChangedSignal>([this](auto&) { order.push_back("keys"); }));
  }
  int SkinChests(const std::vector<ChestReward>& rewards) {
    return static_cast<int>(std::count_if(rewards.begin(), rewards.end(),
                                          [](const ChestReward& r) { return std::holds_alternative<SkinReward>(r); }));
  }

  Testing::TempDir dir;
  Engine::SignalBus bus;
  JsonStorage storage{dir.Path()};
  ChestRoomSettings settings;
  SkinsCatalog catalog;
  DiamondsService diamonds{storage, bus};
  KeysService keys{storage, bus};
  SkinsService skins{storage, catalog, diamonds, bus};
  DiamondsRewardService diamondRewards{diamonds, settings};
  SkinRewardService skinRewards{settings, skins};
  ChestRoomService room{settings, keys, skinRewards, diamondRewards};
  std::vector<std::string> order;
  // Holds the subscriptions for as long as the room lives. Being last, it is destroyed first,
  // while the bus and the recorded order still exist.
  std::vector<Engine::Subscription> heard;
};
}  // namespace

TEST(ChestRoom, OpensWithTheRequiredKeys) {
  const struct {
    int required, held;
    // The required number is a minimum: 5 keys open a room that needs 3, and 2 do not.
    bool open;
  } cases[] = {{3, 3, true}, {3, 2, false}, {3, 5, true}, {1, 0, false}, {1, 1, true}};
  for (const auto& c : cases) {
    Room r({c.required, 9, 1, 10, 20});
    r.keys.SetAmount(c.held);
    EXPECT_EQ(r.room.IsChestRoomAvailable(), c.open) << c.required << " / " << c.held;
  }
}

TEST(ChestRoom, AVisitHoldsAsManySkinChestsAsItMayWhileSpecialSkinsAreLocked) {
  const struct {
    int chests, skinChests;
    std::vector<std::string> special;
    // The skin chests cannot exceed the chests: with 4 chests and 6 meant for skins, all 4 hold
    // one. Only two skins are locked in that case, so a skin may appear in more than one chest.
    int expectSkins;
  } cases[] = {{9, 1, {"gold"}, 1}, {9, 0, {"gold"}, 0}, {4, 6, {"gold", "silver"}, 4}, {9, 2, {}, 0}};
  for (const auto& c : cases) {
    Room r({3, c.chests, c.skinChests, 10, 20}, c.special);
    const auto rewards = r.room.GetRewards();
    ASSERT_EQ(rewards.size(), static_cast<std::size_t>(c.chests));
    EXPECT_EQ(r.SkinChests(rewards), c.expectSkins) << c.chests << " chests, " << c.skinChests << " for skins";
    for (const auto& reward : rewards)
      if (auto* d = std::get_if<DiamondsReward>(&reward)) {
        // The upper bound is exclusive, so 10 to 20 gives 10 to 19.
        EXPECT_TRUE(d->Amount >= 10 && d->Amount < 20);
      }
  }
  Room all({3, 9, 3, 10, 20}, {"gold"});
  // Gold is the only special skin here, so once it is bought no locked one is left and the three
  // skin chests fall away.
  all.skins.BuySkin("gold");
  EXPECT_EQ(all.SkinChests(all.room.GetRewards()), 0) << "every special skin unlocked";
  Room same({3, 9, 9, 15, 15});
  for (const auto& reward : same.room.GetRewards())
    if (auto* d = std::get_if<DiamondsReward>(&reward)) {
      EXPECT_EQ(d->Amount, 15);
    }
}

TEST(ChestRoom, OpeningGivesThePrizeThenTakesAKey) {
  Room r({3, 9, 1, 10, 20}, {"gold"});
  r.keys.SetAmount(3);
  r.diamonds.SetAmount(100);
  // Setting the amounts above sends signals of its own, which would otherwise stand before those
  // of the chest.
  r.order.clear();
  const ChestReward fifteen = DiamondsReward{15};
  r.room.OpenChest(&fifteen);
  EXPECT_EQ(r.diamonds.Amount(), 115);
  EXPECT_EQ(r.keys.Amount(), 2);
  EXPECT_EQ(r.order, (std::vector<std::string>{"diamonds", "keys"}));

  // One locked special skin in two chests: both give it, both charge its price.
  const ChestReward gold = SkinReward{*r.catalog.Groups()[1]->TryGetSkinById("gold")};
  r.room.OpenChest(&gold);
  r.room.OpenChest(&gold);
  EXPECT_EQ(r.skins.CurrentSkin().Id(), "gold") << "a won skin is worn at once";
  // Each win costs 7 diamonds, even the second one of a skin already unlocked: 115 - 14 = 101.
  EXPECT_EQ(r.diamonds.Amount(), 115 - 2 * 7);
  EXPECT_EQ(r.keys.Amount(), 0);
  // A null reward gives no prize, and with no keys left the count stays at zero.
  r.room.OpenChest(nullptr);
  EXPECT_EQ(r.keys.Amount(), 0) << "never below zero";
}

TEST(ChestRoom, SettingsThatCannotWorkStopStartUpNamingTheField) {
  const SkinsCatalog withSpecial = Catalog({"gold"}), without = Catalog({});
  const struct {
    const char* text;
    // A reference, so both catalogues above have to outlive the table.
    const SkinsCatalog& skins;
    const char* field;
  } cases[] = {
      {R"({"RequiredKeys":3,"ChestsAmount":2,"SkinsInChestsAmount":1,"MinDiamondsAmount":1,"MaxDiamondsAmount":2})",
       withSpecial, "ChestsAmount"},
      {R"({"RequiredKeys":3,"ChestsAmount":9,"SkinsInChestsAmount":1,"MinDiamondsAmount":1,"MaxDiamondsAmount":2})",
       without, "SkinsInChestsAmount"},
      {R"({"RequiredKeys":3,"ChestsAmount":9,"SkinsInChestsAmount":1,"MinDiamondsAmount":5,"MaxDiamondsAmount":2})",
       withSpecial, "MaxDiamondsAmount"},
      {R"({"RequiredKeys":-1,"ChestsAmount":9,"SkinsInChestsAmount":1,"MinDiamondsAmount":1,"MaxDiamondsAmount":2})",
       withSpecial, "RequiredKeys"},
      // A room needing no key would open after every level and never let the player go.
      {R"({"RequiredKeys":0,"ChestsAmount":9,"SkinsInChestsAmount":1,"MinDiamondsAmount":1,"MaxDiamondsAmount":2})",
       withSpecial, "RequiredKeys"},
  };
  for (const auto& c : cases) {
    Engine::MemoryAssetSource assets;
    assets.Add("settings/chest_room.json", c.text);
    try {
      ChestRoomSettings::Load(assets, "settings/chest_room.json", c.skins);
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << c.text;
    } catch (const AssetError& e) {
      // The field has to follow the file name directly, so a message that mentions it only later
      // does not count.
      EXPECT_NE(std::string(e.what()).find(std::string("settings/chest_room.json: ") + c.field), std::string::npos)
          << e.what();
    }
  }
  // Loading runs the same checks, so it also shows that the shipped settings and the shipped skins
  // fit together.
  const auto shipped =
      ChestRoomSettings::Load(Engine::FolderAssetSource(Testing::AssetsDir()), "settings/chest_room.json",
                              SkinsCatalog::Load(Engine::FolderAssetSource(Testing::AssetsDir()), "skins.json"));
  EXPECT_EQ(shipped.RequiredKeys, 3);
  EXPECT_EQ(shipped.ChestsAmount, 9);
}
