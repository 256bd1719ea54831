/*
 * Raises an event whose listeners add and remove listeners during the call, then checks how long a
 * connection lasts relative to its event.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/ActionEvent.h"

using Tamber::Engine::ActionEvent;

TEST(ActionEvent, ListenersRunInJoiningOrderAndOneRemovedWhileRaisingIsNotCalledAfter) {
  ActionEvent event;
  std::vector<int> calls;
  // Declared ahead of the listener that captures it by reference; it is assigned only after that
  // listener has been added.
  ActionEvent::Connection second;
  ActionEvent::Connection first = event.Add([&] {
    calls.push_back(1);
    second.Remove();
  });
  second = event.Add([&] { calls.push_back(2); });
  ActionEvent::Connection joined;
  ActionEvent::Connection third = event.Add([&] {
    calls.push_back(3);
    joined = event.Add([&] { calls.push_back(4); });
  });
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 3})) << "the removed one is skipped, the one joining waits";
  calls.clear();
  third.Remove();
  // The first listener removes the second again here, so a repeated Remove has to be harmless.
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 4}));
}

TEST(ActionEvent, AConnectionMayOutliveItsEventAndADestroyedOneLeavesIt) {
  ActionEvent::Connection outliving;
  {
    ActionEvent event;
    int calls = 0;
    {
      // Leaving this scope destroys the connection, which must unsubscribe it: only one call is
      // counted below.
      ActionEvent::Connection gone = event.Add([&] { ++calls; });
    }
    outliving = event.Add([&] { ++calls; });
    event.Invoke();
    EXPECT_EQ(calls, 1);
  }
  outliving.Remove();  // the event is gone: nothing to leave
}
