// The user interface's text: baking the font at start-up, and a label laid out again when
// the diamond count changes, which must not allocate once the label has seen the length.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <string>

#include "AllocationCounter.h"
#include "engine/ui/text/LabelLayoutCache.h"
#include "platform/FontBaker.h"

using namespace Tamber::Engine;
using Tamber::Bench::AllocationCounter;
using Tamber::Platform::FontBaker;

namespace {
const FolderAssetSource& BuildAssets() {
  static const FolderAssetSource assets(ZEMROLD_BUILD_ASSETS_DIR);
  return assets;
}

const FontAtlas& Atlas() {
  static const FontAtlas atlas = FontBaker::Bake(BuildAssets(), FontBaker::DefaultFontPath);
  return atlas;
}

void FontAtlasBake(benchmark::State& state) {
  const std::string font = *BuildAssets().Read(FontBaker::DefaultFontPath);
  for (auto _ : state) {
    FontAtlas atlas = FontBaker::BakeFile(font, FontBaker::DefaultFontPath);
    benchmark::DoNotOptimize(atlas.Texels.data());
  }
  state.counters["glyphs"] = static_cast<double>(Atlas().Glyphs.size());
  state.counters["atlas_kib"] = static_cast<double>(Atlas().Texels.size()) / 1024.0;
}
BENCHMARK(FontAtlasBake)->Unit(benchmark::kMillisecond);

// The overlay's count going 12, 13, 12, 13, …: parsed and laid out again every time.
void LabelRelayoutOfChangedCount(benchmark::State& state) {
  const std::array<std::string_view, 2> counts{"12", "13"};
  const TextStyle style{.FontSize = 72.0f, .Horizontal = HorizontalAlignment::Right};
  LabelLayoutCache label;
  std::size_t turn = 0;
  for (int i = 0; i < 4; ++i) label.Get(counts[turn++ % 2], style, {300.0f, 100.0f}, Atlas());
  const std::uint64_t layoutsBefore = label.LayoutCount();
  const std::uint64_t allocationsBefore = AllocationCounter::Count();
  for (auto _ : state) {
    const TextLayout& layout = label.Get(counts[turn++ % 2], style, {300.0f, 100.0f}, Atlas());
    benchmark::DoNotOptimize(layout.Glyphs().data());
  }
  const auto layouts = static_cast<double>(label.LayoutCount() - layoutsBefore);
  state.counters["allocs_per_relayout"] = static_cast<double>(AllocationCounter::Count() - allocationsBefore) / layouts;
  state.counters["relayouts"] = layouts;
}
BENCHMARK(LabelRelayoutOfChangedCount);

// A label asked again with nothing changed: what every other label costs every frame.
void LabelUnchanged(benchmark::State& state) {
  const TextStyle style{.FontSize = 96.0f, .Horizontal = HorizontalAlignment::Center};
  LabelLayoutCache label;
  label.Get("LEVEL 14", style, {1000.0f, 200.0f}, Atlas());
  const std::uint64_t allocationsBefore = AllocationCounter::Count();
  for (auto _ : state) benchmark::DoNotOptimize(label.Get("LEVEL 14", style, {1000.0f, 200.0f}, Atlas()).Size());
  state.counters["allocs_per_frame"] =
      static_cast<double>(AllocationCounter::Count() - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(LabelUnchanged);

// A downloaded policy at the 64 KiB cap, wrapped in a popup: the largest text a label takes.
void LongPolicyLayout(benchmark::State& state) {
  std::string policy;
  while (policy.size() < RichText::MaxTextBytes + 1000)
    policy += "We keep <b>your</b> data only as long as the <link=\"privacy\">policy</link> says. ";
  const TextStyle style{.FontSize = 36.0f};
  for (auto _ : state) {
    RichText text(policy, style);
    TextLayout layout;
    layout.Build(text, Atlas(), style, {900.0f, 1400.0f});
    benchmark::DoNotOptimize(layout.Glyphs().data());
  }
}
BENCHMARK(LongPolicyLayout)->Unit(benchmark::kMillisecond);
}  // namespace
