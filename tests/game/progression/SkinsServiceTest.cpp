/*
 * Exercises unlocking, buying, randomly picking and selecting skins, then loading the skin
 * catalogue. The service tests run real storage, wallet and signal bus objects over a temporary
 * folder, and a second set opened on the same folder stands for a restart. They compare what the
 * service answers, what the save holds and which signals were heard. The catalogue tests need no
 * service: two read the shipped skins.json, and one writes broken files to see which field the
 * error names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/signals/SignalBus.h"
#include "game/assets/AssetError.h"
#include "game/progression/DiamondsService.h"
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
SkinData SkinNamed(const std::string& id) {
  return SkinData(id, id, {}, std::make_shared<Engine::Material>(id), Engine::Color{0.5f, 0.5f, 0.5f, 1});
}

// The tests count on plain, first in the group priced 50, being the default skin, and on gold
// being alone in a special group with price 0.
SkinsCatalog SmallCatalog() {
  std::vector<std::unique_ptr<SkinsGroupData>> groups;
  groups.push_back(std::make_unique<SkinsGroupData>(
      50, std::vector<SkinData>{SkinNamed("plain"), SkinNamed("pink"), SkinNamed("mint")}));
  groups.push_back(std::make_unique<SpecialSkinsGroupData>(0, std::vector<SkinData>{SkinNamed("gold")}));
  return SkinsCatalog(std::move(groups));
}

// Member order matters: diamonds and skins are constructed from members above them, and the
// subscriptions come last so that they are destroyed before heard and bus. The handlers capture
// this, so an instance must stay where it was built.
struct SkinsRun {
  explicit SkinsRun(const std::filesystem::path& dir) : storage(dir) {
    bus.DeclareSignal<DiaomndsAmountChangedSignal>(Engine::MissingSubscriber::Accepted);
    bus.DeclareSignal<NewSkinSelectedSignal>(Engine::MissingSubscriber::Accepted);
    bus.DeclareSignal<NewSkinUnlockedSignal>(Engine::MissingSubscriber::Accepted);
    storage.Initialize();
    diamonds.Initialize();
    skins.Initialize();
    // Subscribed after the services have started, so heard can hold only what a test does
    // afterwards.
    unlocked = bus.Subscribe<NewSkinUnlockedSignal>(
        [this](const NewSkinUnlockedSignal& s) { heard.push_back("unlocked " + s.Skin->Id()); });
    selected = bus.Subscribe<NewSkinSelectedSignal>(
        [this](const NewSkinSelectedSignal& s) { heard.push_back("selected " + s.Skin->Id()); });
  }
  SkinsService::Save Stored() { return storage.Load(SkinsService::SaveKey, SkinsService::Save{}); }

  Engine::SignalBus bus;
  JsonStorage storage;
  SkinsCatalog catalog = SmallCatalog();
  DiamondsService diamonds{storage, bus};
  SkinsService skins{storage, catalog, diamonds, bus};
  std::vector<std::string> heard;
  Engine::Subscription unlocked, selected;
};
}  // namespace

TEST(Skins, AFreshInstallUnlocksAndWearsTheDefaultSkinWithoutStoringTheSelection) {
  Testing::TempDir dir;
  SkinsRun run(dir.Path());
  EXPECT_EQ(run.skins.CurrentSkin().Id(), "plain");
  // The worn skin falls back to plain while SelectedId stays empty. Each value is JSON text inside
  // a JSON string, hence the escaped quotes, and the wallet adds no record just by starting.
  EXPECT_EQ(*dir.Read("GameSave.save"),
            R"({"Keys":["skins"],"Values":["{\"SelectedId\":\"\",\"UnlockedIds\":[\"plain\"]}"]})");
  EXPECT_TRUE(run.catalog.Groups()[0]->Skins()[0].IsUnlocked());
  EXPECT_FALSE(run.catalog.Groups()[0]->Skins()[1].IsUnlocked());
  EXPECT_EQ(run.catalog.Groups()[1]->Index(), 1);
}

TEST(Skins, APriceOf50IsAffordableFrom50DiamondsAndTheSpecialGroupNever) {
  Testing::TempDir dir;
  SkinsRun run(dir.Path());
  run.diamonds.SetAmount(49);
  EXPECT_FALSE(run.skins.IsUnlockingAvailable(0));
  EXPECT_FALSE(run.skins.IsAnyUnlockingAvailable());
  run.diamonds.SetAmount(50);
  EXPECT_TRUE(run.skins.IsUnlockingAvailable(0));
  // With the balance far above the group's price of 0 and gold still locked, being special is the
  // only reason left to refuse.
  run.diamonds.SetAmount(100000);
  EXPECT_TRUE(run.skins.IsAnyToUnlock(1));
  EXPECT_FALSE(run.skins.IsUnlockingAvailable(1)) << "special skins are won, never bought";
}

TEST(Skins, BuyingTwiceChargesTwiceAndTheLastLockedSkinIsTheOnlyPick) {
  Testing::TempDir dir;
  SkinsRun run(dir.Path());
  // Each purchase costs 50, so 120 - 50 - 50 leaves 20.
  run.diamonds.SetAmount(120);
  run.skins.BuySkin("pink");
  run.skins.BuySkin("pink");
  EXPECT_EQ(run.diamonds.Amount(), 20);
  EXPECT_EQ(run.Stored().UnlockedIds, (std::vector<std::string>{"plain", "pink", "pink"}));
  EXPECT_EQ(run.heard, (std::vector<std::string>{"unlocked pink", "unlocked pink"}));
  EXPECT_EQ(run.skins.CurrentSkin().Id(), "plain") << "buying does not select";
  // The pick is random, so a single draw could hit mint by luck; twenty in a row show that
  // unlocked skins are left out.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(run.skins.GetRandomSkinToUnlock(0).Id(), "mint");
  run.skins.BuySkin("mint");
  EXPECT_FALSE(run.skins.IsAnyToUnlock(0));
  EXPECT_FALSE(run.skins.IsUnlockingAvailable(0)) << "nothing left to buy, whatever the diamonds";
}

TEST(Skins, SelectingSavesAndAnnouncesEvenTheSameSkinAndSurvivesARestart) {
  Testing::TempDir dir;
  {
    // The inner scope destroys the first run before the second opens the folder, so mint can come
    // only from the file.
    SkinsRun run(dir.Path());
    run.skins.SelectSkin("mint");
    run.skins.SelectSkin("mint");
    EXPECT_EQ(run.heard, (std::vector<std::string>{"selected mint", "selected mint"}));
  }
  SkinsRun again(dir.Path());
  EXPECT_EQ(again.skins.CurrentSkin().Id(), "mint");
}

TEST(Skins, AnUnknownSkinIsReportedAndTheDefaultWorn) {
  Testing::TempDir dir;
  dir.Write("GameSave.save",
            R"({"Keys":["skins"],"Values":["{\"SelectedId\":\"retired\",\"UnlockedIds\":[\"plain\"]}"]})");
  // Capturing starts before the run because the stored id is looked up, and its error logged,
  // while the service starts.
  Engine::LogCapture log;
  SkinsRun run(dir.Path());
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"Skin with id retired not found in any group!"});
  EXPECT_EQ(run.skins.CurrentSkin().Id(), "plain");
  log.Clear();
  run.skins.SelectSkin("nope");
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"Skin with id nope not found in any group!"});
  EXPECT_EQ(run.skins.CurrentSkin().Id(), "plain");
  EXPECT_TRUE(run.heard.empty());
}

TEST(Skins, TheShippedCatalogueHasRisingPricesAndASpecialGroup) {
  const SkinsCatalog catalog = SkinsCatalog::Load(Engine::FolderAssetSource(Testing::AssetsDir()), "skins.json");
  // Starting below zero lets a first price of 0 pass; after that each regular price must be
  // strictly higher than the one before.
  int lastPrice = -1;
  int special = 0;
  for (const auto& group : catalog.Groups()) {
    EXPECT_GE(group->Skins().size(), 6u);
    if (group->IsSpecial()) {
      ++special;
      continue;
    }
    EXPECT_GT(group->Price(), lastPrice);
    lastPrice = group->Price();
  }
  EXPECT_EQ(special, 1);
  EXPECT_GE(catalog.Groups().size(), 4u);
}

TEST(Skins, SkinsOfOneShapeShareOneRingAndNoOtherSkinsRing) {
  const SkinsCatalog catalog = SkinsCatalog::Load(Engine::FolderAssetSource(Testing::AssetsDir()), "skins.json");
  std::vector<const SkinData*> skins;
  for (const auto& group : catalog.Groups())
    for (const SkinData& skin : group->Skins()) skins.push_back(&skin);
  int shared = 0;
  for (const SkinData* a : skins)
    for (const SkinData* b : skins) {
      // A skin matches itself, which would make shared positive even with no common shapes. Pairs
      // are visited in both orders, so two skins of one shape add 2.
      if (a == b) continue;
      const bool sameShape = a->Shape() == b->Shape();
      shared += sameShape ? 1 : 0;
      ASSERT_EQ(a->Mesh() == b->Mesh(), sameShape) << a->Id() << " and " << b->Id();
    }
  EXPECT_GT(shared, 0) << "the shipped skins have shapes in common";
  ASSERT_NE(skins.front()->Mesh(), nullptr);
}

TEST(Skins, ABrokenCatalogueNamesTheFileAndTheField) {
  // Each case spoils a single field. The third shading is a list of numbers and is still refused,
  // so having that type is not enough.
  const struct {
    std::string material;
    const char* field;
  } cases[] = {
      {R"({"dough":[1,1,1],"icing":"pink"})", "groups[0].skins[0].material.icing"},
      {R"({"dough":[1,1,1],"icing":[1,1,1],"shading":true})", "groups[0].skins[0].material.shading"},
      {R"({"dough":[1,1,1],"icing":[1,1,1],"shading":[1,0.8,0.3]})", "groups[0].skins[0].material.shading"},
      {R"({"dough":[1,1,1],"icing":[1,1,1],"sprinkles":"yes"})", "groups[0].skins[0].material.sprinkles"},
  };
  for (const auto& c : cases) {
    Testing::TempDir dir;
    dir.Write("skins.json",
              R"({"groups":[{"price":10,"skins":[{"id":"a","material":)" + c.material + R"(,"mainColor":[1,1,1]}]}]})");
    // EXPECT_THROW would not give access to the message, which is checked as well.
    try {
      SkinsCatalog::Load(Engine::FolderAssetSource(dir.Path()), "skins.json");
      ADD_FAILURE() << c.material;
    } catch (const AssetError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("skins.json: ") + c.field), std::string::npos) << e.what();
    }
  }
}
