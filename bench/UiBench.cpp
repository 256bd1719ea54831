// What the canvas costs per frame for a HUD-sized tree (about 30 objects): the event system's
// step (layout when dirty, the gates, the pointer routed) plus the canvas's part of the draw
// list; and what drawing that HUD adds to a frame under Mesa. Steady frames allocate nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "AllocationCounter.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Canvases.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/look/LookLibrary.h"
#include "platform/GlRenderer.h"
#include "platform/SdlWindow.h"
#include "support/SampleStage.h"

using namespace Tamber;
using namespace Tamber::Engine;

namespace {
// Builds a HUD out of nested nodes and times it in two ways. UiStep runs input, the event system
// and the canvas's drawing into a DrawList without a window, while HudRenderFrame sends a whole
// scene through the renderer, with or without the HUD. Both run untimed frames first, so that the
// allocations counted afterwards are those of steady frames. The nodes belong to the Scene, which
// must outlive every reference handed out here.
RectTransform& Node(Scene& scene, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject& object = scene.CreateObject("node", &parent.GetTransform());
  RectTransform& rect = RectTransform::Of(object);
  // One point serves as both anchors and as the pivot, so a node hangs by the matching point of
  // its parent: the bar, at {0.5, 1} with position {0, -40}, sits 40 units below the middle of the
  // top edge.
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(anchor);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

Image& ImageNode(Scene& scene, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
  return Node(scene, parent, anchor, position, size).Owner().AddComponent<Image>();
}

/// The in-game HUD's shape: a top bar with a caption plate, a restart button, a diamond
/// counter with its icon and three key slots; a hidden result panel with its buttons; a
/// main menu strip. 30 objects.
struct Hud {
  // The objects add up as 1 canvas, 9 in the bar (itself, plate, restart button and its glyph,
  // counter and its icon, three slots), 9 in the result panel (itself, four buttons, four arrows)
  // and 11 in the menu (itself and ten items): 30. Changing a loop here changes what the
  // benchmarks measure.
  explicit Hud(Scene& scene) {
    GameObject& root = scene.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    RectTransform& canvas = RectTransform::Of(root);
    // Four bytes for each of the 8 x 8 texels, 256 in all. The counter's icon and the three key
    // slots share this one texture.
    const auto icon = Texture::FromPixels(TextureFormat::Rgba8, {8, 8}, std::vector<std::uint8_t>(8 * 8 * 4, 200));

    RectTransform& bar = Node(scene, canvas, {0.5f, 1}, {0, -40}, {1000, 200});
    bar.Owner().AddComponent<FadeGroup>();
    ImageNode(scene, bar, {0.5f, 0.5f}, {0, 0}, {600, 120}).SetShape(ImageShape::RoundedRect);
    Image& restart = ImageNode(scene, bar, {1, 0.5f}, {-20, 0}, {140, 140});
    restart.SetShape(ImageShape::Circle);
    restart.Owner().AddComponent<Button>();
    ImageNode(scene, RectTransform::Of(restart.Owner()), {0.5f, 0.5f}, {0, 0}, {90, 90}).SetShape(ImageShape::Restart);
    RectTransform& counter = Node(scene, bar, {0, 0.5f}, {20, 0}, {300, 120});
    counter.Owner().AddComponent<Image>().SetShape(ImageShape::RoundedRect);
    ImageNode(scene, counter, {0, 0.5f}, {10, 0}, {100, 100}).SetSprite(icon);
    for (int i = 0; i < 3; ++i) ImageNode(scene, bar, {0.5f, 0}, {-120.0f + 120 * i, -60}, {90, 90}).SetSprite(icon);

    RectTransform& result = Node(scene, canvas, {0.5f, 0.5f}, {0, 0}, {900, 1200});
    FadeGroup& hidden = result.Owner().AddComponent<FadeGroup>();
    // The panel stays in the tree at zero alpha, so its nodes still count towards the cost. It has
    // a HitArea over the middle of the canvas, hence the pointer blocking is turned off as well.
    hidden.SetAlpha(0.0f);
    hidden.SetBlocksPointer(false);
    result.Owner().AddComponent<Image>();
    result.Owner().AddComponent<HitArea>();
    for (int i = 0; i < 4; ++i) {
      Image& button = ImageNode(scene, result, {0.5f, 0}, {-300.0f + 200 * i, 100}, {160, 160});
      button.SetShape(ImageShape::RoundedRect);
      button.Owner().AddComponent<Button>();
      ImageNode(scene, RectTransform::Of(button.Owner()), {0.5f, 0.5f}, {0, 0}, {80, 80}).SetShape(ImageShape::Arrow);
    }
    RectTransform& menu = Node(scene, canvas, {0.5f, 0}, {0, 60}, {1000, 300});
    menu.Owner().AddComponent<FadeGroup>();
    // Kept for UiStep, which shifts the menu. It points into the scene and is valid only while
    // that lives.
    moving = &menu;
    for (int i = 0; i < 10; ++i) {
      // Items are 90 wide and 95 apart, so they never overlap: the first starts at 40, and the
      // last at 895 ends at 985, inside the menu's 1000.
      Image& item = ImageNode(scene, menu, {0, 0.5f}, {40.0f + 95 * i, 0}, {90, 90});
      item.SetShape(i % 2 ? ImageShape::Circle : ImageShape::RoundedRect);
      if (i < 2) item.Owner().AddComponent<Button>();
    }
  }
  RectTransform* moving = nullptr;
};

// The benchmark's argument is cast straight to this enum, so the order here fixes what arguments
// 0, 1 and 2 mean, and a new value needs a wider DenseRange below.
enum class Change { None, OneRectMoves, WindowResizes };

void UiStep(benchmark::State& state) {
  const auto change = static_cast<Change>(state.range(0));
  Scene scene;
  Hud hud(scene);
  EventSystem events(scene);
  Input input;
  input.SetScreenSize({540, 960});
  DrawList list;
  int frame = 0;
  const auto step = [&] {
    ++frame;
    // The height runs from 60 to 109 and wraps round, so it differs from the previous frame's
    // every time and the rect really moves.
    if (change == Change::OneRectMoves) hud.moving->SetAnchoredPosition({0, 60.0f + static_cast<float>(frame % 50)});
    // Odd frames are 1060 high and even ones 960, so each frame sees a new size.
    if (change == Change::WindowResizes) input.SetScreenSize({540, 960.0f + static_cast<float>(frame % 2) * 100});
    input.BeginFrame();
    // x sweeps from 100 to 399, within the 540 width, then jumps back.
    input.SetPointer(true, {100.0f + static_cast<float>(frame % 300), 300});  // a held drag over the screen
    events.Process(input);
    // Emptied each frame, so the quad and batch counters at the end describe the last frame alone.
    list.Clear();
    Canvases::Of(scene).Draw(scene, list);
  };
  // Covers more than two rounds of the 50-frame motion before allocations are counted.
  for (int i = 0; i < 120; ++i) step();
  const std::uint64_t allocationsBefore = Bench::AllocationCounter::Count();
  for (auto _ : state) {
    step();
    benchmark::ClobberMemory();
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] =
      static_cast<double>(Bench::AllocationCounter::Count() - allocationsBefore) / frames;
  state.counters["nodes"] = static_cast<double>(Canvases::Of(scene).InOrder().front()->Tree().Nodes().size());
  state.counters["quads"] = static_cast<double>(list.UiQuads.size());
  state.counters["batches"] = static_cast<double>(list.UiBatches.size());
}
BENCHMARK(UiStep)->ArgName("change")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

/// The sample level drawn at 540 x 960 with and without the HUD over it.
void HudRenderFrame(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // The video driver is chosen before the window is made, and the window is declared before the
  // renderer that uses it, so it also outlives it.
  Platform::SdlWindow window({540, 960, false, true, false, Platform::AutoSamples});
  Platform::GlRenderer renderer(window);
  Scene scene;
  Zemrold::LookLibrary look;
  Testing::SampleStage::Build(scene, look);
  // The Hud object dies at the end of this statement, but the nodes it created stay in the scene.
  if (state.range(0)) Hud hud(scene);
  // No event system runs here, so the canvases are given the window's size directly.
  Canvases::Of(scene).SetScreenSize({540, 960});
  DrawList list;
  const auto draw = [&] {
    // The scene goes into the list first and the canvas adds its part after it; the renderer then
    // gets both in one list.
    DrawListBuilder::Build(scene, list);
    Canvases::Of(scene).Draw(scene, list);
    renderer.Render(list);
  };
  for (int i = 0; i < 5; ++i) draw(), renderer.Finish();
  const std::uint64_t allocationsBefore = Bench::AllocationCounter::Count();
  for (auto _ : state) {
    draw();
    renderer.Finish();
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] =
      static_cast<double>(Bench::AllocationCounter::Count() - allocationsBefore) / frames;
  state.counters["ui_draw_calls"] = renderer.CanvasDrawCalls();
}
// Argument 0 is the bare level and 1 adds the HUD, so the difference between the two times is the
// HUD's share. Wall-clock time also covers work done outside this thread.
BENCHMARK(HudRenderFrame)->ArgName("hud")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
}  // namespace
