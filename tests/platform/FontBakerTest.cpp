#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/text/LabelLayoutCache.h"
#include "platform/FontBaker.h"

using namespace Tamber::Engine;
using namespace Tamber::Platform;

namespace {
// The font as the build ships it beside the programs.
const FolderAssetSource BuildAssets(ZEMROLD_BUILD_ASSETS_DIR);

const FontAtlas& ShippedAtlas() {
  static const FontAtlas atlas = FontBaker::Bake(BuildAssets, FontBaker::DefaultFontPath);
  return atlas;
}

std::uint8_t Texel(const FontAtlas& atlas, const FontGlyph& glyph, int x, int y) {
  return atlas.Texels[static_cast<std::size_t>(glyph.AtlasMin.y + y) * atlas.Width + glyph.AtlasMin.x + x];
}
}  // namespace

TEST(FontBaker, BakesEveryCharacterOfTheGameFromTheShippedFont) {
  const FontAtlas& atlas = ShippedAtlas();
  for (char32_t c : FontBaker::Characters())
    EXPECT_NE(atlas.Find(c), nullptr) << std::hex << static_cast<std::uint32_t>(c);
  EXPECT_EQ(atlas.Texels.size(), static_cast<std::size_t>(atlas.Width) * atlas.Height);
  EXPECT_LE(atlas.Width * atlas.Height, 1024 * 1024);
  EXPECT_GT(atlas.Ascent, 0.0f);
  EXPECT_LT(atlas.Descent, 0.0f);
  EXPECT_LT(atlas.KerningBetween(U'A', U'V'), 0.0f);
  EXPECT_EQ(atlas.Find(U' ')->QuadSize, Vec2(0.0f));
  EXPECT_GT(atlas.Find(U' ')->Advance, 0.0f);
  for (const FontGlyph& glyph : atlas.Glyphs) {
    EXPECT_LE(glyph.AtlasMin.x + glyph.AtlasSize.x, atlas.Width);
    EXPECT_LE(glyph.AtlasMin.y + glyph.AtlasSize.y, atlas.Height);
  }
}

TEST(FontBaker, TheFieldIsHighInsideStrokesAndLowOutside) {
  const FontAtlas& atlas = ShippedAtlas();
  const FontGlyph& bar = *atlas.Find(U'l');
  const FontGlyph& ring = *atlas.Find(U'O');
  const int spread = static_cast<int>(atlas.Spread);
  EXPECT_GT(Texel(atlas, bar, bar.AtlasSize.x / 2, bar.AtlasSize.y / 2), atlas.EdgeValue + 40) << "inside the stroke";
  EXPECT_LT(Texel(atlas, ring, ring.AtlasSize.x / 2, ring.AtlasSize.y / 2), atlas.EdgeValue - 40) << "the hole";
  EXPECT_EQ(Texel(atlas, ring, 0, 0), 0) << "a full spread away from the outline";
  // Across the ring's left stroke at mid-height the field rises through the edge and falls again.
  const int y = ring.AtlasSize.y / 2;
  int crossings = 0;
  for (int x = 1; x < ring.AtlasSize.x; ++x)
    crossings += (Texel(atlas, ring, x - 1, y) < atlas.EdgeValue) != (Texel(atlas, ring, x, y) < atlas.EdgeValue);
  EXPECT_EQ(crossings, 4) << "outer and inner outline, on both sides";
  EXPECT_GT(spread, 0);
}

TEST(FontBaker, TheFastFieldMatchesTheOutlinesWithinAFractionOfAPixel) {
  const FontBakeOptions fast{.PixelSize = 24.0f, .Spread = 4};
  FontBakeOptions exact = fast;
  exact.ExactField = true;
  const FontAtlas a = FontBaker::Bake(BuildAssets, FontBaker::DefaultFontPath, fast);
  const FontAtlas b = FontBaker::Bake(BuildAssets, FontBaker::DefaultFontPath, exact);
  ASSERT_EQ(a.Texels.size(), b.Texels.size());
  const float perPixel = a.ValuePerPixel();
  double error = 0.0;
  int near = 0, flipped = 0;
  for (std::size_t i = 0; i < a.Texels.size(); ++i) {
    const int fastValue = a.Texels[i], exactValue = b.Texels[i];
    if (std::abs(exactValue - a.EdgeValue) > perPixel * 2) continue;  // within two pixels of an outline
    ++near;
    error += std::abs(fastValue - exactValue) / perPixel;
    flipped +=
        (fastValue < a.EdgeValue) != (exactValue < a.EdgeValue) && std::abs(exactValue - a.EdgeValue) > perPixel / 2;
  }
  ASSERT_GT(near, 1000);
  EXPECT_LT(error / near, 0.25) << "mean distance error, pixels";
  EXPECT_LT(flipped, near / 200) << "texels half a pixel or more from an outline on the wrong side";
}

TEST(FontBaker, AMissingOrBrokenFontFileNamesTheFile) {
  MemoryAssetSource assets;
  const std::string font = *BuildAssets.Read(FontBaker::DefaultFontPath);
  assets.Add("fonts/empty.ttf", "");
  assets.Add("fonts/text.ttf", "this is not a font, only a file that says so");
  assets.Add("fonts/cut.ttf", font.substr(0, font.size() / 2));
  assets.Add("fonts/no-directory.ttf", font.substr(0, 40));
  for (const char* path :
       {"fonts/missing.ttf", "fonts/empty.ttf", "fonts/text.ttf", "fonts/cut.ttf", "fonts/no-directory.ttf"}) {
    SCOPED_TRACE(path);
    try {
      FontBaker::Bake(assets, path);
      ADD_FAILURE() << "baked a broken font";
    } catch (const FontBakeError& error) {
      EXPECT_EQ(error.File(), path);
      EXPECT_EQ(std::string(error.what()).rfind(std::string(path) + ": ", 0), 0u) << error.what();
    }
  }
}

TEST(FontBaker, ACaptionLaysOutWithTheShippedFont) {
  LabelLayoutCache cache;
  const TextStyle style{.FontSize = 96.0f, .Horizontal = HorizontalAlignment::Center};
  const TextLayout& layout = cache.Get("LEVEL <b>1</b>", style, {1080.0f, 200.0f}, ShippedAtlas());
  ASSERT_EQ(layout.Glyphs().size(), 6u);
  EXPECT_EQ(layout.PlainText(), "LEVEL 1");
  EXPECT_GT(layout.Size().x, 96.0f * 2.5f);
  EXPECT_LT(layout.Size().x, 96.0f * 5.0f);
  EXPECT_NEAR(layout.Glyphs().front().Rect.Min.x + layout.Glyphs().back().Rect.Max.x, 1080.0f, 40.0f) << "centred";
}
