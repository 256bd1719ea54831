/*
 * Checks that ScreenLoader turns a JSON text into a tree of objects with rectangles and
 * components, and that it refuses a faulty text with a message saying where the fault lies. The
 * texts sit in a MemoryAssetSource, so no file on disk is needed. Load returns the root, and Find
 * walks down from it by names joined with slashes.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/storage/AssetSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenLoader.h"

using namespace Tamber::Engine;

TEST(ScreenLoader, BuildsTheTreeWithItsRectsAndComponents) {
  MemoryAssetSource assets;
  assets.Add("ui/bar.json", R"({
    "name": "Bar", "canvas": {"match": 1},
    "fade": {"alpha": 0.5, "blocksPointer": false},
    "children": [
      {"name": "Caption", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 100], "position": [0, -50]},
       "label": {"text": "LEVEL 1", "size": 80, "align": "center", "color": "#FF000080"}},
      {"name": "Close", "active": false, "button": {}, "children": [{"name": "Icon", "image": {"shape": "cross"}}]}
    ]})");
  Scene scene;
  GameObject& root = ScreenLoader::Load(scene, assets, "ui/bar.json");
  ASSERT_NE(root.GetComponent<Canvas>(), nullptr);
  EXPECT_EQ(root.GetComponent<Canvas>()->MatchWidthOrHeight(), 1.0f);
  EXPECT_EQ(root.GetComponent<FadeGroup>()->Alpha(), 0.5f);
  EXPECT_FALSE(root.GetComponent<FadeGroup>()->BlocksPointer());
  GameObject* caption = ScreenLoader::Find(root, "Caption");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->GetComponent<Label>()->Text(), "LEVEL 1");
  EXPECT_EQ(caption->GetComponent<Label>()->Style().Horizontal, HorizontalAlignment::Center);
  // The colour is written as hex pairs for red, green, blue and alpha; 80 in hex is 128, so alpha
  // is 128 / 255.
  EXPECT_EQ(caption->GetComponent<Label>()->GetColor(), (Color{1, 0, 0, 128.0f / 255.0f}));
  EXPECT_EQ(RectTransform::Of(*caption).SizeDelta(), Vec2(0, 100));
  // Close is inactive, yet the lookup still passes through it to its child.
  GameObject* icon = ScreenLoader::Find(root, "Close/Icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->GetComponent<Image>()->Shape(), ImageShape::Cross);
  EXPECT_EQ(RectTransform::Of(*icon).AnchorMax(), Vec2(1.0f)) << "a node fills its parent unless told otherwise";
  EXPECT_FALSE(ScreenLoader::Find(root, "Close")->ActiveSelf());
  EXPECT_NE(ScreenLoader::Find(root, "Close")->GetComponent<Button>(), nullptr);
  EXPECT_EQ(ScreenLoader::Find(root, "Close/Nothing"), nullptr);
}

TEST(ScreenLoader, ABrokenScreenNamesTheFileTheNodeAndTheField) {
  // Messages run from file to node path to field. A top node whose own name is missing or holds a
  // slash cannot stand in a path, so it appears as (top). The number 1e400 is too large for a
  // double and the whole text is refused, whereas -3 is read and then refused by its field.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"{", "ui/s.json: not a screen"},
      {R"({"children": []})", "ui/s.json: (top): name"},
      {R"({"name": "A", "children": [{"name": "B", "image": {"color": "red"}}]})", "ui/s.json: A/B: color"},
      {R"({"name": "A", "image": {"shape": "star"}})", "ui/s.json: A: shape: expected one of rect, rounded"},
      {R"({"name": "A", "image": {"shape": "sprite", "sprite": "ghost"}})", "ui/s.json: A: sprite"},
      {R"({"name": "A", "rect": {"size": [1, "x"]}})", "ui/s.json: A: size: expected [x, y]"},
      {R"({"name": "A", "label": {"size": -3}})", "ui/s.json: A: size"},
      {R"({"name": "A", "fade": {"alpha": 1e400}})", "ui/s.json: not a screen"},
      {R"({"name": "A", "children": {"name": "B"}})", "ui/s.json: A: children"},
      {R"({"name": "A/B"})", "ui/s.json: (top): name"},
  };
  for (const auto& c : cases) {
    MemoryAssetSource assets;
    assets.Add("ui/s.json", c.text);
    Scene scene;
    try {
      ScreenLoader::Load(scene, assets, "ui/s.json");
      // Reached only when Load accepted the text.
      ADD_FAILURE() << c.text;
    } catch (const ScreenFileError& e) {
      // A search with rfind from position 0 can match only at the start, so this compares a prefix
      // and leaves the rest of the wording free.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}
