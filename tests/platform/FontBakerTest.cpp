/*
 * Tests the baking of the game's font into a distance field atlas, and the file that stores such
 * an atlas. The shipped font is baked once and shared; tests check its metrics and field values,
 * compare the fast field with the exact one, and lay out a caption with it. The file tests compare
 * the atlas made by the build with a fresh bake, and damage copies in different ways to check the
 * error messages. Both the font and the built atlas must already be in the build's assets folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "engine/ui/text/FontAtlasFile.h"
#include "engine/ui/text/LabelLayoutCache.h"
#include "platform/FontBaker.h"

using namespace Tamber::Engine;
using namespace Tamber::Platform;

namespace {
// The font as the build ships it beside the programs.
const FolderAssetSource BuildAssets(ZEMROLD_BUILD_ASSETS_DIR);

// Baked on the first call and then shared by the tests in this process, so it is handed out as
// const; a test that wants to damage an atlas copies it first.
const FontAtlas& ShippedAtlas() {
  static const FontAtlas atlas = FontBaker::Bake(BuildAssets, FontBaker::DefaultFontPath);
  return atlas;
}

// x and y count from the glyph's own corner in the atlas, and rows are stored one after another.
// With a width of 512 and AtlasMin (10, 20), texel (3, 2) is at 22 * 512 + 13 = 11277. Nothing
// checks the range, so stay inside AtlasSize.
std::uint8_t Texel(const FontAtlas& atlas, const FontGlyph& glyph, int x, int y) {
  return atlas.Texels[static_cast<std::size_t>(glyph.AtlasMin.y + y) * atlas.Width + glyph.AtlasMin.x + x];
}
}  // namespace

TEST(FontBaker, BakesEveryCharacterOfTheGameFromTheShippedFont) {
  const FontAtlas& atlas = ShippedAtlas();
  for (char32_t c : FontBaker::Characters())
    EXPECT_NE(atlas.Find(c), nullptr) << std::hex << static_cast<std::uint32_t>(c);
  EXPECT_EQ(atlas.Texels.size(), static_cast<std::size_t>(atlas.Width) * atlas.Height);
  // With one byte per texel this caps the atlas at one mebibyte.
  EXPECT_LE(atlas.Width * atlas.Height, 1024 * 1024);
  // Both are measured from the baseline with up as positive, so the descent is negative.
  EXPECT_GT(atlas.Ascent, 0.0f);
  EXPECT_LT(atlas.Descent, 0.0f);
  EXPECT_LT(atlas.KerningBetween(U'A', U'V'), 0.0f);
  // A space has nothing to draw but still moves the pen on.
  EXPECT_EQ(atlas.Find(U' ')->QuadSize, Vec2(0.0f));
  EXPECT_GT(atlas.Find(U' ')->Advance, 0.0f);
  // A glyph reaching past the atlas would sample the next row or read outside the texels.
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
  // The margins of 40 ask for values well away from the edge, not just on the right side of it.
  EXPECT_GT(Texel(atlas, bar, bar.AtlasSize.x / 2, bar.AtlasSize.y / 2), atlas.EdgeValue + 40) << "inside the stroke";
  EXPECT_LT(Texel(atlas, ring, ring.AtlasSize.x / 2, ring.AtlasSize.y / 2), atlas.EdgeValue - 40) << "the hole";
  EXPECT_EQ(Texel(atlas, ring, 0, 0), 0) << "a full spread away from the outline";
  // Across the ring's left stroke at mid-height the field rises through the edge and falls again.
  const int y = ring.AtlasSize.y / 2;
  // Counts the changes between below the edge value and at or above it: outside, stroke, hole,
  // stroke, outside makes four.
  int crossings = 0;
  for (int x = 1; x < ring.AtlasSize.x; ++x)
    crossings += (Texel(atlas, ring, x - 1, y) < atlas.EdgeValue) != (Texel(atlas, ring, x, y) < atlas.EdgeValue);
  EXPECT_EQ(crossings, 4) << "outer and inner outline, on both sides";
  EXPECT_GT(spread, 0);
}

TEST(FontBaker, TheFastFieldMatchesTheOutlinesWithinAFractionOfAPixel) {
  const FontBakeOptions fast{.PixelSize = 24.0f, .Spread = 4};
  // Only the method differs between the two bakes, so their texels can be compared index by index.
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
    // Far from an outline the exact distance matters little, so only texels close to one are
    // judged.
    if (std::abs(exactValue - a.EdgeValue) > perPixel * 2) continue;  // within two pixels of an outline
    ++near;
    // Dividing by the value step of one pixel turns the difference into pixels: at 32 per pixel, a
    // difference of 8 adds 0.25.
    error += std::abs(fastValue - exactValue) / perPixel;
    // A texel almost on the outline may fall on either side through rounding, so a wrong side
    // counts only from half a pixel away.
    flipped +=
        (fastValue < a.EdgeValue) != (exactValue < a.EdgeValue) && std::abs(exactValue - a.EdgeValue) > perPixel / 2;
  }
  // Also keeps the division below from running on zero or on too few texels to mean anything. At
  // 1000 texels, near / 200 would allow fewer than 5 flips.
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
  // 40 bytes hold the 12-byte header of a TrueType file but not even two of its 16-byte table
  // records.
  assets.Add("fonts/no-directory.ttf", font.substr(0, 40));
  for (const char* path :
       {"fonts/missing.ttf", "fonts/empty.ttf", "fonts/text.ttf", "fonts/cut.ttf", "fonts/no-directory.ttf"}) {
    // Adds the path to each failure message inside the loop, since the checks are the same for
    // every file.
    SCOPED_TRACE(path);
    try {
      FontBaker::Bake(assets, path);
      ADD_FAILURE() << "baked a broken font";
    } catch (const FontBakeError& error) {
      EXPECT_EQ(error.File(), path);
      // rfind with position 0 can only match at the start, so this checks that the message begins
      // with the file's path.
      EXPECT_EQ(std::string(error.what()).rfind(std::string(path) + ": ", 0), 0u) << error.what();
    }
  }
}

TEST(FontBaker, ACaptionLaysOutWithTheShippedFont) {
  LabelLayoutCache cache;
  const TextStyle style{.FontSize = 96.0f, .Horizontal = HorizontalAlignment::Center};
  const TextLayout& layout = cache.Get("LEVEL <b>1</b>", style, {1080.0f, 200.0f}, ShippedAtlas());
  // "LEVEL 1" has seven characters, but the space gets no glyph and the tags are not text, which
  // leaves six.
  ASSERT_EQ(layout.Glyphs().size(), 6u);
  EXPECT_EQ(layout.PlainText(), "LEVEL 1");
  EXPECT_GT(layout.Size().x, 96.0f * 2.5f);
  EXPECT_LT(layout.Size().x, 96.0f * 5.0f);
  // When a line is centred, the left gap equals the right one, so the left and right edges add up
  // to the box width: 340 and 740 give 1080. The tolerance of 40 lets the centre be off by 20.
  EXPECT_NEAR(layout.Glyphs().front().Rect.Min.x + layout.Glyphs().back().Rect.Max.x, 1080.0f, 40.0f) << "centred";
}

// A start reads the atlas the build baked: the very atlas a start would have baked.
TEST(FontAtlasFile, TheBuildsAtlasIsTheShippedFontAsAStartBakesIt) {
  const FontAtlas read = FontAtlasFile::Read(*BuildAssets.Read(FontBaker::DefaultAtlasPath), "atlas");
  const FontAtlas& baked = ShippedAtlas();
  // Compared without tolerance, floats included, so the file has to keep every value without loss.
  EXPECT_EQ(std::tie(read.Width, read.Height, read.BakedSize, read.Spread, read.EdgeValue, read.Ascent, read.Descent,
                     read.LineGap),
            std::tie(baked.Width, baked.Height, baked.BakedSize, baked.Spread, baked.EdgeValue, baked.Ascent,
                     baked.Descent, baked.LineGap));
  EXPECT_TRUE(read.Texels == baked.Texels);
  // Stops before the loop indexes both lists with one counter.
  ASSERT_EQ(read.Glyphs.size(), baked.Glyphs.size());
  for (std::size_t i = 0; i < read.Glyphs.size(); ++i) {
    const FontGlyph &a = read.Glyphs[i], &b = baked.Glyphs[i];
    EXPECT_EQ(std::tie(a.CodePoint, a.Advance, a.QuadMin, a.QuadSize, a.AtlasMin, a.AtlasSize),
              std::tie(b.CodePoint, b.Advance, b.QuadMin, b.QuadSize, b.AtlasMin, b.AtlasSize));
  }
  ASSERT_EQ(read.Kerning.size(), baked.Kerning.size());
  for (std::size_t i = 0; i < read.Kerning.size(); ++i)
    EXPECT_EQ(std::tie(read.Kerning[i].First, read.Kerning[i].Second, read.Kerning[i].Adjust),
              std::tie(baked.Kerning[i].First, baked.Kerning[i].Second, baked.Kerning[i].Adjust));
}

TEST(FontAtlasFile, ABrokenAtlasIsRefusedWithItsNameAndWhatIsWrong) {
  const std::string good = FontAtlasFile::Write(ShippedAtlas());
  FontAtlas outside = ShippedAtlas();
  // Puts the right edge one texel past the atlas: with a width of 512, a glyph 20 wide would start
  // at 493 and end at 513.
  outside.Glyphs[10].AtlasMin.x = outside.Width - outside.Glyphs[10].AtlasSize.x + 1;
  FontAtlas flat = ShippedAtlas();
  // The texels stay in place, so the reader has to object to the height itself before it compares
  // sizes.
  flat.Height = 0;
  FontAtlas huge = ShippedAtlas();
  huge.Glyphs.resize(3);
  std::string claimsTooMany = FontAtlasFile::Write(huge);
  // Offset 33 follows the layout that Write produces, so a change to the header has to move it.
  // Read low byte first, these bytes are 2147483647, far more glyphs than the file can hold.
  claimsTooMany.replace(33, 4, "\xff\xff\xff\x7f");  // the glyph count
  const struct {
    const char* Case;
    std::string Bytes;
    const char* Reason;
  } cases[] = {
      {"empty", "", "cut short"},
      {"a font file", *BuildAssets.Read(FontBaker::DefaultFontPath), "not a font atlas"},
      {"cut in half", good.substr(0, good.size() / 2), "cut short"},
      {"a byte too many", good + "x", "runs on past its texels"},
      {"a glyph outside", FontAtlasFile::Write(outside), "outside its atlas"},
      {"no rows", FontAtlasFile::Write(flat), "x 0 texels"},
      {"too many glyphs", claimsTooMany, "claims"},
  };
  // Every case must fail with its own reason, so a file refused for a different fault does not
  // pass.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    try {
      FontAtlasFile::Read(c.Bytes, "fonts/broken.atlas");
      ADD_FAILURE() << "read a broken atlas";
    } catch (const FontAtlasFileError& error) {
      const std::string what = error.what();
      EXPECT_EQ(what.rfind("fonts/broken.atlas: ", 0), 0u) << what;
      EXPECT_NE(what.find(c.Reason), std::string::npos) << what;
    }
  }
}
