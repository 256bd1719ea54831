/*
 * Checks a typed signal bus: payload delivery and order, changes to the subscriber list during
 * delivery, the lifetime of subscription tokens, and the errors logged for misuse. Signal types
 * are declared on the bus first; Subscribe then returns a token that keeps the handler registered
 * for as long as it lives. Handlers append to a shared list, so one comparison covers both who was
 * called and in what order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/signals/SignalBus.h"

using namespace Tamber::Engine;

namespace {
struct Scored {
  int Points = 0;
};
struct Tick {};
struct Undeclared {};
}  // namespace

class SignalBusTest : public testing::Test {
 protected:
  void SetUp() override {
    bus.DeclareSignal<Scored>(MissingSubscriber::Accepted);
    // Without the Accepted argument, firing this signal with no subscriber logs an error.
    bus.DeclareSignal<Tick>();
  }
  SignalBus bus;
  std::vector<std::string> heard;
};

TEST_F(SignalBusTest, DeliversPayloadsInSubscriptionOrder) {
  auto a = bus.Subscribe<Scored>([&](const Scored& s) { heard.push_back("a" + std::to_string(s.Points)); });
  auto b = bus.Subscribe<Scored>([&] { heard.push_back("b"); });
  bus.Fire(Scored{3});
  // With no argument a default-built payload is sent, hence Points of 0 and "a0". Handlers may
  // also take no payload, as b does.
  bus.Fire<Scored>();
  EXPECT_EQ(heard, (std::vector<std::string>{"a3", "b", "a0", "b"}));
}

TEST_F(SignalBusTest, HandlersMayFireSubscribeAndUnsubscribe) {
  std::optional<Subscription> late;
  Subscription second;
  auto first = bus.Subscribe<Scored>([&](const Scored& s) {
    heard.push_back("first" + std::to_string(s.Points));
    // The nested signal carries 2, so this branch runs once and the recursion ends.
    if (s.Points == 1) {
      late = bus.Subscribe<Scored>([&] { heard.push_back("late"); });
      // Its turn in the outer delivery has not come yet, and it is skipped there as well as in the
      // nested one.
      second.Unsubscribe();
      bus.Fire(Scored{2});  // re-entrant
    }
  });
  second = bus.Subscribe<Scored>([&] { heard.push_back("second"); });
  bus.Fire(Scored{1});
  // The nested delivery already saw the new subscriber; the outer one did not.
  EXPECT_EQ(heard, (std::vector<std::string>{"first1", "first2", "late"}));
  heard.clear();
  bus.Fire(Scored{5});
  EXPECT_EQ(heard, (std::vector<std::string>{"first5", "late"}));
}

TEST_F(SignalBusTest, SubscriptionEndsWithItsToken) {
  {
    auto token = bus.Subscribe<Scored>([&] { heard.push_back("x"); });
    EXPECT_EQ(bus.SubscriberCount<Scored>(), 1u);
    // The move hands the subscription over, so it stays active until moved goes out of scope, and
    // the emptied token does not end it.
    Subscription moved = std::move(token);
    bus.Fire<Scored>();
  }
  bus.Fire<Scored>();
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(bus.SubscriberCount<Scored>(), 0u);
}

TEST_F(SignalBusTest, ATokenMayOutliveItsBus) {
  Subscription token;
  {
    SignalBus shortLived;
    shortLived.DeclareSignal<Tick>();
    token = shortLived.Subscribe<Tick>([] {});
  }
  // The bus's end empties the token, and unsubscribing an empty token does nothing.
  EXPECT_FALSE(token);
  token.Unsubscribe();
}

TEST_F(SignalBusTest, MissingSubscribersAndUndeclaredSignals) {
  LogCapture log;
  bus.Fire<Scored>();
  EXPECT_TRUE(log.Errors().empty()) << "declared as not needing a subscriber";
  bus.Fire<Tick>();
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("Tick with no subscribers"), std::string::npos) << log.Errors()[0];
  log.Clear();
  bus.Fire<Undeclared>();
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("Undeclared that was never declared"), std::string::npos) << log.Errors()[0];
}
