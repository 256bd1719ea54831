/*
 * Checks how CanvasRuns sorts UI quads into draw runs. A table pairs lists of quads with the runs
 * expected of them; RunsOf turns a list into a DrawList, builds the runs and reads back the quad
 * indices. The comparison is exact, so both the order of the runs and the order inside a run
 * count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Texture.h"
#include "platform/CanvasRuns.h"

using namespace Tamber::Engine;
using namespace Tamber::Platform;

namespace {
struct Quad {
  UiShape Shape;
  Vec2 Min, Max;
  int Sheet = 0;  // 0: none, else which of two textures
};

struct Case {
  const char* Name;
  std::vector<Quad> Quads;
  std::vector<std::vector<std::uint32_t>> Runs;  // each run's quads, in drawing order
};

// Two shader kinds, as a software renderer splits them: glyphs apart from the rest.
std::size_t GlyphsApart(const UiQuad& quad) { return quad.Shape == UiShape::Glyph ? 1 : 0; }

std::vector<std::vector<std::uint32_t>> RunsOf(const std::vector<Quad>& quads) {
  // Both textures have the same format, size and texel, so only their identity can keep their
  // quads apart. Index 0 is the null texture of a plain shape.
  const std::shared_ptr<const Texture> sheets[] = {nullptr, Texture::FromPixels(TextureFormat::Alpha8, {1, 1}, {0}),
                                                   Texture::FromPixels(TextureFormat::Alpha8, {1, 1}, {0})};
  DrawList list;
  // The last two cases depend on this size: a quad that starts at x 1000 lies just outside, and a
  // box up to 1000, 1000 covers everything.
  list.UiScreenSize = {1000, 1000};
  for (const Quad& q : quads) list.AddUiQuad({q.Min, q.Max, {0, 0}, {1, 1}, Color::White(), q.Shape}, sheets[q.Sheet]);
  CanvasRuns runs;
  runs.Build(list, GlyphsApart, [](const Texture* texture) { return texture ? unsigned(texture->Id()) : 0u; });
  std::vector<std::vector<std::uint32_t>> out;
  // Order holds the quad indices of the runs back to back; a run is the slice of Count entries
  // from First.
  for (const CanvasRuns::Run& run : runs.Runs())
    out.emplace_back(runs.Order().begin() + run.First, runs.Order().begin() + run.First + run.Count);
  return out;
}
}  // namespace

TEST(CanvasRuns, QuadsJoinAnEarlierRunOfTheirKindOnlyPastQuadsTheyDoNotOverlap) {
  const UiShape box = UiShape::Box, glyph = UiShape::Glyph, sprite = UiShape::Sprite;
  // In the tiles case badge 2 overlaps caption 1 between 80 and 90, so it cannot go back to the
  // boxes and opens a third run. Tile 3 only touches an edge of tile 0, so it passes the later
  // runs and joins the first.
  const Case cases[] = {
      {"two buttons with captions: the boxes, then the glyphs",
       {{box, {0, 0}, {100, 50}},
        {glyph, {10, 10}, {20, 40}, 1},
        {box, {0, 60}, {100, 110}},
        {glyph, {10, 70}, {20, 100}, 1}},
       {{0, 2}, {1, 3}}},
      {"a box over a glyph stays over it",
       {{box, {0, 0}, {100, 50}}, {glyph, {10, 10}, {20, 40}, 1}, {box, {15, 15}, {30, 30}}},
       {{0}, {1}, {2}}},
      {"edges that only touch share no pixel",
       {{box, {0, 0}, {10, 10}}, {glyph, {10, 0}, {20, 10}, 1}, {box, {20, 0}, {30, 10}}},
       {{0, 2}, {1}}},
      {"sprites of another texture make a run of their own; a shape rides with any",
       {{sprite, {0, 0}, {10, 10}, 1},
        {sprite, {20, 0}, {30, 10}, 2},
        {sprite, {40, 0}, {50, 10}, 1},
        {box, {60, 0}, {70, 10}}},
       {{0, 2, 3}, {1}}},
      {"tiles of a frame, a caption and a badge over it: three draws however many tiles",
       {{box, {0, 0}, {100, 100}},
        {glyph, {10, 10}, {90, 90}, 1},
        {box, {80, 80}, {95, 95}},
        {box, {100, 0}, {200, 100}},
        {glyph, {110, 10}, {190, 90}, 1},
        {box, {180, 80}, {195, 95}}},
       {{0, 3}, {1, 4}, {2, 5}}},
      {"beside the screen, nothing is drawn", {{box, {0, 0}, {10, 10}}, {glyph, {1000, 0}, {1010, 10}, 1}}, {{0}}},
      {"under an opaque box over the whole screen, nothing is drawn",
       {{glyph, {0, 0}, {10, 10}, 1}, {box, {0, 0}, {1000, 1000}}, {glyph, {0, 0}, {10, 10}, 1}},
       {{1}, {2}}},
  };
  for (const Case& c : cases) EXPECT_EQ(RunsOf(c.Quads), c.Runs) << c.Name;
}
