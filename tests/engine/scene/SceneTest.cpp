/*
 * Exercises the scene's object model with real scenes: transform parenting, component lifecycle,
 * weak references, signal subscriptions owned by components, and object pools. Lifecycle tests
 * step the scene with Frame and compare what Probe components wrote to a shared journal.
 * Destruction has two stages that several tests depend on: Destroy takes an object out of use at
 * once, and FreeDestroyed later releases it. The pool tests use a small pool whose hooks record
 * their calls and switch the items on and off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Scene.h"
#include "engine/signals/SignalBus.h"

using namespace Tamber::Engine;

namespace {

struct Journal {
  std::vector<std::string> lines;
};

// Writes its lifecycle callbacks to the journal under its own name, but counts updates apart so
// that journal comparisons do not depend on the number of frames. The journal is held by
// reference, so tests declare it before the scene and it outlives the probes.
class Probe : public Component {
 public:
  Probe(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
  int updates = 0;

 protected:
  void Awake() override { _journal.lines.push_back(_name + " awake"); }
  void Start() override { _journal.lines.push_back(_name + " start"); }
  void Update() override { ++updates; }
  void OnDestroy() override { _journal.lines.push_back(_name + " destroy"); }

 private:
  Journal& _journal;
  std::string _name;
};

// Steps the scene's phases without moving the clock. Starts run before updates, so a component has
// had its Start by its first Update, and freeing comes last so that nothing destroyed in the frame
// is released while the phases still run.
void Frame(Scene& scene) {
  scene.RunStarts();
  scene.UpdateComponents();
  scene.ResumeRoutines();
  scene.FreeDestroyed();
}

}  // namespace

TEST(Transform, SetParentKeepsTheWorldPose) {
  Scene scene;
  Transform& parent = scene.CreateObject("parent").GetTransform();
  parent.SetPosition({3, 1, 2});
  parent.SetRotation(Quat::Euler(0, 90, 0));
  parent.SetLocalScale({2, 2, 2});
  Transform& child = scene.CreateObject("child").GetTransform();
  child.SetPosition({4, 0, 5});
  child.SetRotation(Quat::Euler(90, 0, 0));

  // The world pose stays, so the local values must change: under a parent of scale 2 a world scale
  // of 1 needs a local scale of 0.5.
  child.SetParent(&parent);
  EXPECT_TRUE(Approximately(child.Position(), {4, 0, 5}, 1e-4f));
  EXPECT_TRUE(Approximately(child.Rotation(), Quat::Euler(90, 0, 0), 1e-4f));
  EXPECT_TRUE(Approximately(child.LossyScale(), {1, 1, 1}));
  EXPECT_TRUE(Approximately(child.LocalScale(), {0.5f, 0.5f, 0.5f}));

  // Moving the parent carries the child along.
  parent.SetPosition({0, 0, 0});
  // The child stood at (4, 0, 5) with the parent at (3, 1, 2), an offset of (1, -1, 3). The
  // parent's rotation and scale have not changed, so with the parent at the origin that offset is
  // the child's world position.
  EXPECT_TRUE(Approximately(child.Position(), {1, -1, 3}, 1e-4f));

  child.SetParent(nullptr);
  EXPECT_TRUE(Approximately(child.Position(), {1, -1, 3}, 1e-4f));
  EXPECT_TRUE(parent.Children().empty());
}

TEST(Transform, WorldSettersUnderARotatedParent) {
  Scene scene;
  Transform& parent = scene.CreateObject("parent").GetTransform();
  parent.SetPosition({1, 0, 1});
  parent.SetRotation(Quat::Euler(0, 0, 90));
  Transform& child = scene.CreateObject("child", &parent).GetTransform();
  child.SetLocalPosition({1, 0, 0});
  // A turn of 90 degrees about Z takes the local (1, 0, 0) to (0, 1, 0), and adding the parent's
  // (1, 0, 1) gives (1, 1, 1).
  EXPECT_TRUE(Approximately(child.Position(), {1, 1, 1}, 1e-5f));
  child.SetPosition({5, 5, 5});
  EXPECT_TRUE(Approximately(child.Position(), {5, 5, 5}, 1e-4f));
  child.SetRotation(Quat::Identity());
  // The local rotation has to cancel the parent's 90 degrees to leave the identity in the world.
  EXPECT_TRUE(Approximately(child.LocalRotation(), Quat::Euler(0, 0, -90), 1e-5f));
}

TEST(Transform, RefusesToParentUnderItsOwnChild) {
  Scene scene;
  Transform& a = scene.CreateObject("a").GetTransform();
  Transform& b = scene.CreateObject("b", &a).GetTransform();
  // This would close a loop in the hierarchy. The call leaves both parent links as they were.
  a.SetParent(&b);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(b.Parent(), &a);
}

TEST(Lifecycle, StartRunsOnceOnTheFirstActiveFrame) {
  Journal journal;
  Scene scene;
  GameObject& object = scene.CreateObject("o");
  object.SetActive(false);
  // Awake runs inside AddComponent even on an inactive object, while Start waits for a frame in
  // which the object is active.
  Probe& probe = object.AddComponent<Probe>(journal, "p");
  EXPECT_EQ(journal.lines, std::vector<std::string>{"p awake"});
  Frame(scene);
  EXPECT_EQ(journal.lines.size(), 1u) << "an inactive object does not start";
  object.SetActive(true);
  Frame(scene);
  Frame(scene);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"p awake", "p start"}));
  // Three frames ran, but the object was inactive in the first.
  EXPECT_EQ(probe.updates, 2);
}

TEST(Lifecycle, InactiveParentHidesTheWholeSubtree) {
  Journal journal;
  Scene scene;
  GameObject& parent = scene.CreateObject("parent");
  GameObject& child = scene.CreateObject("child", &parent.GetTransform());
  Probe& probe = child.AddComponent<Probe>(journal, "c");
  parent.SetActive(false);
  // ActiveSelf is the object's own flag and ignores its parents; ActiveInHierarchy also needs the
  // parents to be active.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  Frame(scene);
  EXPECT_EQ(probe.updates, 0);
  EXPECT_EQ(parent.GetComponentInChildren<Probe>(), nullptr);
  // Passing true makes the search include inactive objects, which it skips by default.
  EXPECT_EQ(parent.GetComponentInChildren<Probe>(true), &probe);
}

TEST(Lifecycle, ObjectsMadeDuringAFrameJoinTheNextOne) {
  Journal journal;
  Scene scene;
  struct Spawner : Component {
    Journal* journal;
    explicit Spawner(Journal& j) : journal(&j) {}
    void Update() override {
      // The spawner itself counts as one, so this creates a single object and the second frame
      // adds none.
      if (Owner().GetScene().ObjectCount() < 2)
        Owner().GetScene().CreateObject("late").AddComponent<Probe>(*journal, "late");
    }
  };
  scene.CreateObject("spawner").AddComponent<Spawner>(journal);
  Frame(scene);
  Probe* late = scene.Find("late")->GetComponent<Probe>();
  // The object was added while the updates of this frame were running, so it is left out of them.
  EXPECT_EQ(late->updates, 0);
  Frame(scene);
  EXPECT_EQ(late->updates, 1);
}

TEST(Lifecycle, ADestroyedObjectIsGoneAtOnceAndFreedAtFrameEnd) {
  Journal journal;
  Scene scene;
  GameObject& parent = scene.CreateObject("parent");
  GameObject& child = scene.CreateObject("child", &parent.GetTransform());
  child.AddComponent<Probe>(journal, "c");
  ObjectRef<GameObject> parentRef = parent;
  ObjectRef<Probe> probeRef = *child.GetComponent<Probe>();
  Frame(scene);

  scene.Destroy(parent);
  // The references empty on Destroy, before the memory is released. The object count drops at the
  // same moment.
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(probeRef) << "children go with their parent";
  EXPECT_EQ(journal.lines.back(), "c destroy");
  EXPECT_EQ(scene.ObjectCount(), 0u);
  scene.FreeDestroyed();

  // The freed slot is reused; old handles stay empty.
  GameObject& next = scene.CreateObject("next");
  EXPECT_FALSE(parentRef);
  EXPECT_TRUE(ObjectRef<GameObject>(next));
}

TEST(Lifecycle, ADestroyedComponentStopsReceivingSignalsAtOnce) {
  SignalBus bus;
  struct Ping {};
  bus.DeclareSignal<Ping>(MissingSubscriber::Accepted);
  Scene scene;
  GameObject& finish = scene.CreateObject("finish");
  struct Listener : Component {
    int heard = 0;
  };
  Listener& listener = finish.AddComponent<Listener>();
  // Own ties the subscription to the component, so destroying the component also ends it.
  listener.Own(bus.Subscribe<Ping>([&listener] { ++listener.heard; }));
  bus.Fire<Ping>();
  scene.Destroy(finish);
  bus.Fire<Ping>();  // same frame, object not yet freed
  // The listener can still be read here because FreeDestroyed has not run since the Destroy.
  EXPECT_EQ(listener.heard, 1);
  EXPECT_EQ(bus.SubscriberCount<Ping>(), 0u);
}

namespace {
struct Item : Component {};

// Builds each item as a new scene object and records the order of the pool's hooks. A created item
// is switched off first, so OnSpawned is what activates both new and reused items. The factory and
// the hooks use the scene and the call list by reference, so both must outlive the pool.
class ItemPool : public ObjectPool<Item> {
 public:
  ItemPool(Scene& scene, std::vector<std::string>& calls)
      : ObjectPool([&scene]() -> Item& { return scene.CreateObject("item").AddComponent<Item>(); }),
        _calls(calls) {}

 protected:
  void OnCreated(Item& item) override {
    _calls.push_back("created");
    item.Owner().SetActive(false);
  }
  void OnSpawned(Item& item) override {
    _calls.push_back("spawned");
    item.Owner().SetActive(true);
  }
  void OnDespawned(Item& item) override {
    _calls.push_back("despawned");
    item.Owner().SetActive(false);
  }

 private:
  std::vector<std::string>& _calls;
};
}  // namespace

TEST(ObjectPool, GrowsOnDemandReusesAndNeverShrinks) {
  Scene scene;
  std::vector<std::string> calls;
  ItemPool pool(scene, calls);
  Item& a = pool.Spawn();
  Item& b = pool.Spawn();
  // Nothing was inactive at either call, so each Spawn had to create an item before handing it
  // out.
  EXPECT_EQ(calls, (std::vector<std::string>{"created", "spawned", "created", "spawned"}));
  EXPECT_TRUE(a.Owner().ActiveInHierarchy());
  pool.Despawn(a);
  pool.Despawn(b);
  EXPECT_FALSE(a.Owner().ActiveSelf());
  EXPECT_EQ(pool.NumInactive(), 2u);

  calls.clear();
  Item& c = pool.Spawn();
  Item& d = pool.Spawn();
  EXPECT_EQ(calls, (std::vector<std::string>{"spawned", "spawned"}));
  // Either order of reuse is accepted; what matters is that both old items come back and no third
  // is made.
  EXPECT_TRUE((&c == &a && &d == &b) || (&c == &b && &d == &a));
  EXPECT_EQ(pool.NumTotal(), 2u);
  EXPECT_EQ(pool.NumActive(), 2u);
}

TEST(ObjectPool, DespawningTwiceIsRefusedWithAnErrorLine) {
  Scene scene;
  std::vector<std::string> calls;
  ItemPool pool(scene, calls);
  Item& a = pool.Spawn();
  pool.Despawn(a);
  // Capturing starts after the first, valid despawn, so the one expected line can come only from
  // the second.
  LogCapture log;
  pool.Despawn(a);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"Despawned an object that is already back in its pool"});
  EXPECT_EQ(pool.NumInactive(), 1u);
  // Had the second despawn listed the item again, this Spawn and the next would both hand out the
  // same object to two users.
  EXPECT_EQ(&pool.Spawn(), &a);
  EXPECT_NE(&pool.Spawn(), &a) << "handed out once only";
}

TEST(ObjectPool, AMemberDestroyedBehindThePoolsBackIsReplaced) {
  Scene scene;
  std::vector<std::string> calls;
  ItemPool pool(scene, calls);
  Item& a = pool.Spawn();
  pool.Despawn(a);
  scene.Destroy(a.Owner());
  // From here on the reference a dangles and must not be used, not even to compare contents.
  scene.FreeDestroyed();
  Item& fresh = pool.Spawn();
  EXPECT_TRUE(fresh.Owner().ActiveInHierarchy());
  // The destroyed member no longer counts: the total is 1 for the replacement, not 2.
  EXPECT_EQ(pool.NumTotal(), 1u);
}
