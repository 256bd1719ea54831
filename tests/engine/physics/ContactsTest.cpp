/*
 * Moves a box through a scene one step at a time and records which trigger volumes report being
 * touched. A step covers the whole path since the previous one, so most tests begin with a step at
 * the origin to fix where the path starts. Items are placed after that step and the recorder lists
 * their names in the order of contact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Contacts.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/scene/Scene.h"

using namespace Tamber::Engine;

namespace {
// With switchOff set it disables the touched volume from inside the callback, so contacts must
// tolerate changes while they are being reported.
struct Recorder : Component, ITriggerListener {
  std::vector<std::string> touched;
  bool switchOff = false;
  void OnTriggerEnter(TriggerVolume& other) override {
    touched.push_back(other.Owner().Name());
    if (switchOff) other.SetEnabled(false);
  }
};

class ContactsTest : public testing::Test {
 protected:
  // The recorder sits on the same object as the reporting volume and hears of its contacts there.
  // Both pointers refer to components owned by the scene.
  ContactsTest() {
    GameObject& object = scene.CreateObject("mover");
    mover = &object.AddComponent<TriggerVolume>(TriggerVolume::Shape::Box, Vec3(0.8f, 0.4f, 0.8f));
    mover->SetReportsContacts(true);
    recorder = &object.AddComponent<Recorder>();
  }
  TriggerVolume& Item(const std::string& name, Vec3 at) {
    GameObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(at);
    return object.AddComponent<TriggerVolume>(TriggerVolume::Shape::Sphere, Vec3(0.3f));
  }
  // One call stands for one frame: the position is set first, then a single step looks at the path
  // to it.
  void MoveTo(Vec3 at) {
    mover->GetTransform().SetPosition(at);
    Contacts::Of(scene).Step();
  }
  Scene scene;
  TriggerVolume* mover;
  Recorder* recorder;
};
}  // namespace

TEST_F(ContactsTest, AFastMoveTouchesEverythingOnItsPathInOrder) {
  MoveTo({0, 0, 0});
  // The farther item is created first, so the expected order can come only from the path and not
  // from creation.
  Item("b", {4, 0, 0});
  Item("a", {2, 0, 0});
  Item("off the path", {3, 0, 2});
  MoveTo({6, 0, 0});  // one frame, six units
  EXPECT_EQ(recorder->touched, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ContactsTest, AContactIsReportedOnceUntilTheVolumesPartAndMeetAgain) {
  MoveTo({0, 0, 0});
  Item("item", {0.5f, 0, 0});
  MoveTo({0.2f, 0, 0});
  MoveTo({0.4f, 0, 0});
  EXPECT_EQ(recorder->touched.size(), 1u);
  MoveTo({5, 0, 0});
  // The move to 5 began on top of the item. This short step is the first whose whole path is clear
  // of it, so the contact has ended before the return.
  MoveTo({5.1f, 0, 0});
  MoveTo({0.5f, 0, 0});
  EXPECT_EQ(recorder->touched.size(), 2u) << "left, then passed over it again on the way back";
}

TEST_F(ContactsTest, SwitchedOffHiddenAndDestroyedVolumesAreNotTouched) {
  MoveTo({0, 0, 0});
  Item("disabled", {1, 0, 0}).SetEnabled(false);
  Item("hidden", {2, 0, 0}).Owner().SetActive(false);
  scene.Destroy(Item("destroyed", {3, 0, 0}).Owner());
  recorder->switchOff = true;
  Item("collected once", {4, 0, 0});
  MoveTo({5, 0, 0});
  // The way back crosses the item again, but it was switched off at its first touch and adds no
  // second entry.
  MoveTo({0, 0, 0});
  EXPECT_EQ(recorder->touched, std::vector<std::string>{"collected once"});
}

TEST_F(ContactsTest, ARotatedBoxCoversTheCellsItsShapeNowSpans) {
  mover->GetTransform().SetRotation(Quat::Euler(0, 90, 0));  // 0.8 x 0.8 in the floor plane: unchanged
  GameObject& standing = scene.CreateObject("standing");
  // Sizes are full lengths, 3 by 1 in the floor plane. A quarter turn swaps them, giving half
  // extents of 0.5 in x and 1.5 in z.
  auto& wide = standing.AddComponent<TriggerVolume>(TriggerVolume::Shape::Box, Vec3(3, 0.2f, 1));
  standing.GetTransform().SetRotation(Quat::Euler(0, 90, 0));  // now long along z
  const Bounds bounds = wide.WorldBounds();
  EXPECT_NEAR(bounds.HalfExtents.x, 0.5f, 1e-5f);
  EXPECT_NEAR(bounds.HalfExtents.z, 1.5f, 1e-5f);
}

TEST_F(ContactsTest, APlacedVolumeTouchesOnlyWhereItLandsNotOnTheWay) {
  MoveTo({0, 0, 0});
  Item("on the way", {3, 0, 0});
  Item("where it lands", {6, 0, 0});
  // Forgets the start at the origin; without this the step would sweep from 0 to 6 and touch the
  // item at 3.
  mover->ResetPath();
  MoveTo({6, 0, 0});
  EXPECT_EQ(recorder->touched, std::vector<std::string>{"where it lands"});
}
