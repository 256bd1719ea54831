/*
 * Checks how a context builds, shares and tears down the services bound to it. Small service types
 * write a line to a shared journal on construction and in each hook, so the order of events can be
 * compared as a list. Further tests cover lookup from a child context to its parent, the errors
 * for wrong bindings, and the constness of bound instances.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context/Context.h"

using namespace Tamber::Engine;

namespace {
using Journal = std::vector<std::string>;

// Carries no hooks, so the context can hand out a Greeter under this interface only because the
// binding names it.
class IGreeter {
 public:
  virtual ~IGreeter() = default;
  virtual std::string Greet() = 0;
};

struct Storage : IInitializable {
  explicit Storage(Journal& j) : journal(j) { journal.push_back("Storage()"); }
  void Initialize() override { journal.push_back("Storage.Initialize"); }
  Journal& journal;
};

// Takes a Storage it never uses, purely so that building it forces the dependency to be built
// first.
struct Greeter : IGreeter, IInitializable, ITickable, IDisposable {
  Greeter(Journal& j, Storage&) : journal(j) { journal.push_back("Greeter()"); }
  std::string Greet() override { return "hi"; }
  void Initialize() override { journal.push_back("Greeter.Initialize"); }
  void Tick() override { journal.push_back("Greeter.Tick"); }
  void Dispose() override { journal.push_back("Greeter.Dispose"); }
  ~Greeter() override { journal.push_back("~Greeter"); }
  Journal& journal;
};

struct Lazy : IInitializable {
  explicit Lazy(Journal& j) : journal(j) { journal.push_back("Lazy()"); }
  void Initialize() override { journal.push_back("Lazy.Initialize"); }
  Journal& journal;
};

// Initialize fails the test, which proves that a type bound with BindSelf is created without its
// hooks being called.
struct SelfOnly : IInitializable {
  void Initialize() override { ADD_FAILURE() << "bound under its own type only: no hooks"; }
};
}  // namespace

TEST(Context, CreatesEagerlyInBindingOrderWithDependenciesFirstAndRunsHooksInBindingOrder) {
  // Lives outside the block because ~Greeter still writes to it while the context is being
  // destroyed.
  Journal journal;
  {
    Context app("app");
    // Bound before the Storage it needs; the Get in its factory creates Storage on demand, hence
    // "Storage()" comes first in the journal.
    app.Bind<Greeter>([&](Context& c) { return std::make_unique<Greeter>(journal, c.Get<Storage>()); })
        .As<IGreeter>()
        .Eager();
    app.Bind<Lazy>([&](Context&) { return std::make_unique<Lazy>(journal); });
    app.Bind<Storage>([&](Context&) { return std::make_unique<Storage>(journal); }).Eager();
    app.BindSelf<SelfOnly>([](Context&) { return std::make_unique<SelfOnly>(); }).Eager();
    app.Compose();
    // Lazy is missing because Compose creates only the eager bindings.
    EXPECT_EQ(journal, (Journal{"Storage()", "Greeter()"}));
    // Hooks follow binding order (Greeter, Lazy, Storage), and Lazy is created only when its turn
    // comes.
    app.Initialize();
    app.Tick();
    app.Dispose();
    // Dispose runs the hooks but destroys nothing; the services live until the context itself
    // goes.
    EXPECT_EQ(app.Get<IGreeter>().Greet(), "hi");
  }
  EXPECT_EQ(journal, (Journal{"Storage()", "Greeter()", "Greeter.Initialize", "Lazy()", "Lazy.Initialize",
                              "Storage.Initialize", "Greeter.Tick", "Greeter.Dispose", "~Greeter"}));
}

TEST(Context, AChildSeesItsParentsServicesAndInstancesById) {
  Journal journal;
  Context app("app");
  app.Bind<Storage>([&](Context&) { return std::make_unique<Storage>(journal); });
  int diamondTarget = 1, keyTarget = 2;
  Context scene("scene", &app);
  // Both instances are ints, so only the id tells them apart.
  scene.BindInstance(diamondTarget, "diamond_target");
  scene.BindInstance(keyTarget, "key_target");
  // Equal addresses show that parent and child share one object instead of each running the
  // factory.
  EXPECT_EQ(&scene.Get<Storage>(), &app.Get<Storage>());
  EXPECT_EQ(&scene.Get<int>("key_target"), &keyTarget);
  EXPECT_EQ(&scene.Get<int>("diamond_target"), &diamondTarget);
  EXPECT_EQ(app.TryGet<int>("key_target"), nullptr) << "a parent does not see its child";
}

TEST(Context, CompositionMistakesAreReportedByName) {
  Context app("app");
  try {
    app.Get<Storage>();
    FAIL();
  } catch (const CompositionError& e) {
    EXPECT_NE(std::string(e.what()).find("nothing is bound for"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Storage"), std::string::npos) << e.what();
  }
  struct A;
  // The factory asks for the very type it is building. The inner Get must throw rather than
  // recurse without end, so the return is not reached.
  app.Bind<Lazy>([](Context& c) -> std::unique_ptr<Lazy> {
    c.Get<Lazy>();
    return nullptr;
  });
  EXPECT_THROW(app.Get<Lazy>(), CompositionError);
  int value = 0;
  app.BindInstance(value);
  // A second binding of the same type without an id is refused, not silently replaced.
  EXPECT_THROW(app.BindInstance(value), CompositionError);
}

TEST(Context, AConstInstanceIsHandedOutAsConstOnly) {
  Context app("app");
  Context scene("scene", &app);
  const int catalogue = 7;
  int counter = 0;
  app.BindInstance(catalogue, "catalogue");
  scene.BindInstance(counter, "counter");
  EXPECT_EQ(&scene.Get<const int>("catalogue"), &catalogue);
  EXPECT_EQ(&scene.Get<const int>("counter"), &counter) << "a writable instance may be read";
  EXPECT_THROW(scene.Get<int>("catalogue"), CompositionError);
  // TryGet returns null for something absent, but asking for write access to a const instance is a
  // mistake and throws here too.
  EXPECT_THROW(scene.TryGet<int>("catalogue"), CompositionError);
}
