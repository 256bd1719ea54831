#include "engine/storage/BackgroundWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace Tamber::Engine;
using namespace std::chrono_literals;

namespace {

// What reached the "file", write by write.
struct Written {
  std::mutex Mutex;
  std::vector<std::string> Contents;
  std::vector<std::string> Taken() {
    std::lock_guard lock(Mutex);
    return Contents;
  }
};

}  // namespace

// A save after a quiet time is written at once; saves that follow within the spacing wait
// and only the newest is written, at once when someone flushes (a quit does not sit out the
// hour-long spell here), and the destructor writes what is still waiting.
TEST(BackgroundWriter, ABurstWithinTheSpacingIsOneWriteOfTheNewestAndFlushDoesNotWaitItOut) {
  Written written;
  const auto start = std::chrono::steady_clock::now();
  {
    BackgroundWriter writer(
        [&](const std::string& contents) {
          std::lock_guard lock(written.Mutex);
          written.Contents.push_back(contents);
        },
        1h);
    writer.Submit("1");
    while (writer.Status().Written < 1) {
      ASSERT_LT(std::chrono::steady_clock::now() - start, 10s) << "the first save was not written at once";
      std::this_thread::sleep_for(1ms);
    }
    writer.Submit("2");
    writer.Submit("3");
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(written.Taken(), std::vector<std::string>{"1"}) << "written within the spacing";
    writer.Flush();
    EXPECT_EQ(written.Taken(), (std::vector<std::string>{"1", "3"}));
    writer.Submit("4");
  }
  EXPECT_EQ(written.Taken(), (std::vector<std::string>{"1", "3", "4"})) << "the destructor left a save unwritten";
}
