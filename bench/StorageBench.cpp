// What a save costs: the game saves after every level, so this is time spent between levels.
// The device flush dominates; the encoding is measured alone for comparison.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/storage/RecordFields.h"
#include "game/storage/JsonStorage.h"

using namespace Tamber::Zemrold;
using Tamber::Engine::RecordFields;

namespace {

// Times saving, encoding and loading of five small records, each of which lists its fields by name
// through a Fields method. FiveRecords holds one of each and saves them under fixed keys, which
// the loading benchmark has to repeat exactly. The disk benchmarks each work in a BenchDirectory
// of their own and call Initialize on a JsonStorage before using it, while the encoding benchmark
// fills a SaveData by hand and needs no storage.
struct LevelRecord {
  std::int32_t LevelNumber = 12;
  std::int32_t Session = 3;
  void Fields(RecordFields& f) { f("LevelNumber", LevelNumber)("Session", Session); }
};
struct BonusLevelRecord {
  std::int32_t BonusLevelNumber = 2;
  void Fields(RecordFields& f) { f("BonusLevelNumber", BonusLevelNumber); }
};
struct DiamondsRecord {
  std::int32_t Diamonds = 140;
  void Fields(RecordFields& f) { f("Diamonds", Diamonds); }
};
struct KeysRecord {
  std::int32_t Keys = 4;
  void Fields(RecordFields& f) { f("Keys", Keys); }
};
struct SkinsRecord {
  std::string SelectedId = "skin_gold";
  std::vector<std::string> UnlockedIds = {"skin_basic", "skin_gold", "skin_glass", "skin_stone", "skin_moss"};
  void Fields(RecordFields& f) { f("SelectedId", SelectedId)("UnlockedIds", UnlockedIds); }
};

struct FiveRecords {
  LevelRecord Level;
  BonusLevelRecord BonusLevel;
  DiamondsRecord Diamonds;
  KeysRecord Keys;
  SkinsRecord Skins;

  void SaveAll(IStorage& storage) {
    storage.Save("level", Level);
    storage.Save("bonus_level", BonusLevel);
    storage.Save("diamonds", Diamonds);
    storage.Save("keys", Keys);
    storage.Save("skins", Skins);
  }
};

class BenchDirectory {
 public:
  BenchDirectory() {
    // create_directory returns false when the folder already exists, so the loop draws another
    // number until the folder is new and belongs to this run alone. Other failures throw.
    std::random_device entropy;
    do {
      _path = std::filesystem::temp_directory_path() / ("zemrold-bench-" + std::to_string(entropy()));
    } while (!std::filesystem::create_directory(_path));
  }
  ~BenchDirectory() { std::filesystem::remove_all(_path); }
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

void SaveAllFiveRecords(benchmark::State& state) {
  // Declared before the storage, so it is destroyed after it: the folder is removed only once the
  // storage is gone.
  BenchDirectory dir;
  JsonStorage storage(dir.Path());
  storage.Initialize();
  FiveRecords records;
  for (auto _ : state) {
    // The count grows before each round, from 140 to 141 first, so no round saves the same data as
    // the one before.
    ++records.Diamonds.Diamonds;
    records.SaveAll(storage);
  }
  state.SetItemsProcessed(state.iterations() * 5);
}
// Wall-clock time, since CPU time would leave out the wait for the disk.
BENCHMARK(SaveAllFiveRecords)->UseRealTime()->Unit(benchmark::kMicrosecond);

void SaveOneRecordAmongFive(benchmark::State& state) {
  BenchDirectory dir;
  JsonStorage storage(dir.Path());
  storage.Initialize();
  FiveRecords records;
  // All five keys are saved before timing starts, so the loop measures one changed record among
  // stored neighbours.
  records.SaveAll(storage);
  for (auto _ : state) {
    ++records.Diamonds.Diamonds;
    storage.Save("diamonds", records.Diamonds);
  }
}
BENCHMARK(SaveOneRecordAmongFive)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The same file contents as one save of five records, without touching the disk.
void EncodeFiveRecordSaveFile(benchmark::State& state) {
  FiveRecords records;
  SaveData data;
  for (auto _ : state) {
    // Keys and values pair up by position, so both lists must keep the same order.
    data.Keys = {"level", "bonus_level", "diamonds", "keys", "skins"};
    data.Values = {Tamber::Engine::RecordToJson(records.Level), Tamber::Engine::RecordToJson(records.BonusLevel),
                   Tamber::Engine::RecordToJson(records.Diamonds), Tamber::Engine::RecordToJson(records.Keys),
                   Tamber::Engine::RecordToJson(records.Skins)};
    benchmark::DoNotOptimize(Tamber::Engine::RecordToJson(data));
  }
}
BENCHMARK(EncodeFiveRecordSaveFile)->Unit(benchmark::kMicrosecond);

// Start-up: read the file and load every record back.
void StartAndLoadFiveRecords(benchmark::State& state) {
  BenchDirectory dir;
  {
    // The block ends the writing storage's life before the timed loop opens the same folder.
    JsonStorage storage(dir.Path());
    storage.Initialize();
    FiveRecords records;
    records.SaveAll(storage);
  }
  const FiveRecords defaults;
  for (auto _ : state) {
    // A new storage each round, so every round pays for Initialize as a fresh start does.
    JsonStorage storage(dir.Path());
    storage.Initialize();
    benchmark::DoNotOptimize(storage.Load("level", defaults.Level));
    benchmark::DoNotOptimize(storage.Load("bonus_level", defaults.BonusLevel));
    benchmark::DoNotOptimize(storage.Load("diamonds", defaults.Diamonds));
    benchmark::DoNotOptimize(storage.Load("keys", defaults.Keys));
    benchmark::DoNotOptimize(storage.Load("skins", defaults.Skins));
  }
}
BENCHMARK(StartAndLoadFiveRecords)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
