#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "game/storage/JsonStorage.h"
#include "support/TempDir.h"
#include "SaveRecords.h"

using namespace Tamber::Zemrold;
using namespace Tamber::Testing;
using Tamber::Engine::LogCapture;
using testing::Each;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

struct CounterRecord {
  std::int32_t Counter = -1;
  void Fields(Tamber::Engine::RecordFields& f) { f("Counter", Counter); }
};

// What the saving child has got to, shared with the parent across the fork.
struct SharedProgress {
  std::atomic<bool> Running{false};         ///< the child is past the fork and about to start
  std::atomic<std::int32_t> Attempted{-1};  ///< the counter value a Save has been started for
  std::atomic<std::int32_t> Completed{-1};  ///< the last counter value whose Save returned
};

// A few kilobytes of skins, so a write spans several pages and has room to be torn.
SkinsRecord Bulky() {
  SkinsRecord skins{"skin_000", {}};
  for (int i = 0; i < 300; ++i) skins.UnlockedIds.push_back("skin_" + std::to_string(i));
  return skins;
}

[[noreturn]] void SaveForever(const std::filesystem::path& dataDirectory, SharedProgress& progress) {
  progress.Running.store(true);
  try {
    JsonStorage storage(dataDirectory);
    storage.Initialize();
    SkinsRecord skins = Bulky();
    storage.Save("skins", skins);
    for (CounterRecord record = storage.Load("counter", CounterRecord{});;) {
      ++record.Counter;
      progress.Attempted.store(record.Counter);
      storage.Save("counter", record);
      progress.Completed.store(record.Counter);
    }
  } catch (...) {
    ::_exit(3);
  }
}

// How long a save takes here; the kills are spread over a few saves' time so that they land
// mid-save on fast and slow disks alike, and the saver still gets ahead between kills.
std::chrono::microseconds TimeOfOneSave() {
  constexpr int Samples = 5;
  TempDir dir;
  JsonStorage storage(dir.Path());
  storage.Initialize();
  SkinsRecord skins = Bulky();
  storage.Save("skins", skins);
  const auto start = std::chrono::steady_clock::now();
  for (CounterRecord record{0}; record.Counter < Samples; ++record.Counter) storage.Save("counter", record);
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / Samples;
}

}  // namespace

// The game may be killed at any instant, also in the middle of a save. Whenever that
// happens, the next start must find a whole save file holding a value that was really saved.
TEST(JsonStorageCrash, KilledMidSaveLeavesAWholeFileWithARealValue) {
  constexpr int Kills = 200;
  TempDir dir;
  auto* progress = static_cast<SharedProgress*>(
      ::mmap(nullptr, sizeof(SharedProgress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(progress, MAP_FAILED);
  std::mt19937 random(std::random_device{}());
  const auto longestDelay = std::max<std::chrono::microseconds::rep>(1000, 4 * TimeOfOneSave().count());
  std::uniform_int_distribution<std::chrono::microseconds::rep> delayMicroseconds(0, longestDelay);
  std::int32_t lastSeen = -1;

  for (int kill = 0; kill < Kills; ++kill) {
    new (progress) SharedProgress{};
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(dir.Path(), *progress);
    // Forking is slow under the sanitizers; the kill window only opens once the child runs.
    while (!progress->Running.load()) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saver stopped on its own";

    LogCapture capture;
    JsonStorage storage(dir.Path());
    storage.Initialize();
    ASSERT_THAT(capture.Errors(), IsEmpty()) << "after kill " << kill;
    ASSERT_THAT(dir.Names(), Each(Not(HasSubstr(".tmp-")))) << "after kill " << kill;
    const std::int32_t counter = storage.Load("counter", CounterRecord{}).Counter;
    ASSERT_GE(counter, lastSeen) << "after kill " << kill;
    ASSERT_GE(counter, progress->Completed.load()) << "a save that returned was lost, kill " << kill;
    ASSERT_LE(counter, std::max(progress->Attempted.load(), lastSeen)) << "never saved, kill " << kill;
    if (counter >= 0) {
      ASSERT_EQ(storage.Load("skins", SkinsRecord{}), Bulky()) << "after kill " << kill;
    }
    lastSeen = counter;
  }
  ::munmap(progress, sizeof(SharedProgress));
  EXPECT_GT(lastSeen, 0) << "the saver never got far enough to be interrupted mid-save";
}
