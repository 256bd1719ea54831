#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestAtlas.h"
#include "engine/ui/text/LabelLayoutCache.h"
#include "engine/ui/text/TextLayout.h"

using namespace Tamber::Engine;
using Tamber::Engine::Testing::MonospaceAtlas;

namespace {
const FontAtlas Atlas = MonospaceAtlas();
const Vec2 Box{100.0f, 50.0f};

TextStyle Style(HorizontalAlignment h = HorizontalAlignment::Left, VerticalAlignment v = VerticalAlignment::Top,
                bool wrap = true) {
  // The size equals the atlas's baked size, so its measures apply unscaled. Fit keeps its default,
  // on which the fitting tests rely.
  return {.FontSize = 10.0f, .TextColor = Color::White(), .Horizontal = h, .Vertical = v, .Wrap = wrap};
}

TextLayout LayOut(const std::string& markup, const TextStyle& style = Style(), Vec2 box = Box,
                  const FontAtlas& atlas = Atlas) {
  TextLayout layout;
  // The parsed text is a temporary that ends with this statement, so whatever tests read later,
  // such as link ids and the plain text, has to live in the layout.
  layout.Build(RichText(markup, style), atlas, style, box);
  return layout;
}

// Each glyph's bottom-left corner, to read lines and columns from.
std::vector<Vec2> Corners(const TextLayout& layout) {
  std::vector<Vec2> corners;
  // Spaces and line breaks have no quad, so they show only as gaps between corners: in "ab cd" the
  // third corner is at 18, not 12.
  for (const GlyphQuad& quad : layout.Glyphs()) corners.push_back(quad.Rect.Min);
  return corners;
}
}  // namespace

TEST(TextLayout, AlignsTheTextInsideItsBox) {
  // "ab" is 12 wide and one line of 10 high; the glyph quads reach 2 below the baseline.
  const struct {
    HorizontalAlignment H;
    VerticalAlignment V;
    Vec2 FirstCorner;
  } cases[] = {
      {HorizontalAlignment::Left, VerticalAlignment::Top, {0, 40}},
      {HorizontalAlignment::Center, VerticalAlignment::Middle, {44, 20}},
      {HorizontalAlignment::Right, VerticalAlignment::Bottom, {88, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.H));
    const TextLayout layout = LayOut("ab", Style(c.H, c.V));
    ASSERT_EQ(layout.Glyphs().size(), 2u);
    EXPECT_EQ(Corners(layout), (std::vector<Vec2>{c.FirstCorner, c.FirstCorner + Vec2(6, 0)}));
    EXPECT_EQ(layout.Glyphs()[0].Rect.Size(), Vec2(6, 10));
    EXPECT_EQ(layout.Size(), Vec2(12, 10));
  }
}

TEST(TextLayout, BreaksLines) {
  // A space at the end of a line may hang over the edge: "abcde" fills 30 exactly and its space
  // forces no earlier break. A word longer than the line is split between glyphs, so "a bcdef" in
  // 25 gives "a", "bcde" and "f". At least one glyph goes on each line even at width 0, or
  // breaking would never advance. Leading spaces are no place to break, as that would leave an
  // empty first line.
  const struct {
    const char* Name;
    std::string Markup;
    float Width;
    bool Wrap;
    std::vector<Vec2> Corners;
    int Lines;
  } cases[] = {
      {"at the last space that fits",
       "ab cd ef",
       33,
       true,
       {{0, 40}, {6, 40}, {18, 40}, {24, 40}, {0, 30}, {6, 30}},
       2},
      {"a space past the edge", "abcde f", 30, true, {{0, 40}, {6, 40}, {12, 40}, {18, 40}, {24, 40}, {0, 30}}, 2},
      {"a long word between glyphs",
       "abcdefg",
       25,
       true,
       {{0, 40}, {6, 40}, {12, 40}, {18, 40}, {0, 30}, {6, 30}, {12, 30}},
       2},
      {"a long word after a short one",
       "a bcdef",
       25,
       true,
       {{0, 40}, {0, 30}, {6, 30}, {12, 30}, {18, 30}, {0, 20}},
       3},
      {"only where asked without wrap",
       "ab cd\nef",
       10,
       false,
       {{0, 40}, {6, 40}, {18, 40}, {24, 40}, {0, 30}, {6, 30}},
       2},
      {"at every line break", "a\n\nb", 100, true, {{0, 40}, {0, 20}}, 3},
      {"not in a box too narrow for one glyph", "ab", 0, true, {{0, 40}, {0, 30}}, 2},
      {"around invisible characters",
       "a\r\n\x01"
       "b\u00ad\u200b\ufeff"
       "c",
       100,
       true,
       {{0, 40}, {0, 30}, {6, 30}},
       2},
      {"not at leading spaces", "  abcdef", 40, true, {{12, 40}, {18, 40}, {24, 40}, {30, 40}, {0, 30}, {6, 30}}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The breaker alone: fitting the box (below) would balance and shrink these.
    TextStyle style = Style(HorizontalAlignment::Left, VerticalAlignment::Top, c.Wrap);
    style.Fit = false;
    const TextLayout layout = LayOut(c.Markup, style, {c.Width, 50.0f});
    EXPECT_EQ(Corners(layout), c.Corners);
    EXPECT_EQ(layout.LineCount(), c.Lines);
    // Blank lines count in full, and the height is that of the text, not of the box.
    EXPECT_EQ(layout.Size().y, 10.0f * static_cast<float>(c.Lines));
    // Characters that are not drawn, and the spaces at breaks, still stay in the plain text.
    EXPECT_EQ(layout.PlainText(), c.Markup);
  }
}

// A text keeps to its box: wrapped lines come out balanced (the last word never alone), and
// a text that would spill out shrinks, a step at a time, down to its floor and no further.
TEST(TextLayout, FitsItsBox) {
  // Each step multiplies the size by 0.9. Three lines are 30 high: 27 is still too tall for 25,
  // and 24.3 fits, hence 0.81. Likewise 48 wide goes by 43.2 to 38.88 for a box of 40. The floor
  // is reached after four steps, at 0.6561, where the text is still about 31.5 wide in a box of 10
  // and is left spilling out.
  const struct {
    const char* name;
    std::string markup;
    Vec2 box;
    bool wrap;
    int lines;
    float widest;  ///< the longest line's width
    float glyphSize;  ///< each glyph's height: 10 at full size
  } cases[] = {
      // Greedy breaking would leave "gh" alone: "ab cd ef" / "gh".
      {"balanced lines", "ab cd ef gh", {50, 50}, true, 2, 30, 10},
      {"one line stays one line", "ab cd", {100, 50}, true, 1, 30, 10},
      {"too tall: smaller", "ab\ncd\nef", {100, 25}, true, 3, 12 * 0.81f, 10 * 0.81f},
      {"too wide without wrapping: smaller", "abcdefgh", {40, 50}, false, 1, 48 * 0.81f, 10 * 0.81f},
      {"never below the floor", "abcdefgh", {10, 50}, false, 1, 48 * 0.6561f, 10 * 0.6561f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TextLayout layout = LayOut(c.markup, Style(HorizontalAlignment::Left, VerticalAlignment::Top, c.wrap), c.box);
    EXPECT_EQ(layout.LineCount(), c.lines);
    EXPECT_NEAR(layout.Size().x, c.widest, 0.01f);
    ASSERT_FALSE(layout.Glyphs().empty());
    const TextRect& first = layout.Glyphs().front().Rect;
    EXPECT_NEAR(first.Max.y - first.Min.y, c.glyphSize, 0.01f);
  }
}

TEST(TextLayout, TrailingSpacesDoNotPushAlignedTextAside) {
  // Counted with its spaces the first line would be 30 wide and start at 70. Only the visible 12
  // count, for the alignment and for the reported width.
  const TextLayout layout = LayOut("ab   \ncd  ", Style(HorizontalAlignment::Right));
  EXPECT_EQ(Corners(layout), (std::vector<Vec2>{{88, 40}, {94, 40}, {88, 30}, {94, 30}}));
  EXPECT_EQ(layout.Size().x, 12.0f);
}

TEST(TextLayout, CentresEachLineOnItsOwn) {
  const TextLayout layout = LayOut("DIAMOND\nRUSH!", Style(HorizontalAlignment::Center));
  EXPECT_EQ(layout.Glyphs()[0].Rect.Min.x, 29.0f);  // 42 wide
  // Index 7 is the "R", because the line break between the words makes no quad.
  EXPECT_EQ(layout.Glyphs()[7].Rect.Min.x, 35.0f);  // 30 wide
}

TEST(TextLayout, SizesColoursKerningAndBoldReachTheQuads) {
  const TextLayout layout = LayOut("<size=20>a</size><color=#ff0000>AV</color><b>b</b>");
  const auto glyphs = layout.Glyphs();
  ASSERT_EQ(glyphs.size(), 4u);
  // Size 20 is twice the baked size, so the 6 by 10 quad doubles.
  EXPECT_EQ(glyphs[0].Rect.Size(), Vec2(12, 20));
  EXPECT_EQ(layout.Size().y, 20.0f) << "the tallest glyph sets the line's height";
  EXPECT_EQ(glyphs[1].TextColor, (Color{1, 0, 0, 1}));
  // The advance of 6 less the atlas's kerning of 2 for this pair.
  EXPECT_EQ(glyphs[2].Rect.Min.x - glyphs[1].Rect.Min.x, 4.0f) << "A and V are kerned";
  EXPECT_EQ(glyphs[0].Edge, 128.0f / 255.0f);
  EXPECT_LT(glyphs[3].Edge, glyphs[0].Edge) << "bold lowers the edge, thickening strokes";
  // The red ended with its closing tag, so the bold letter is back to the style's own colour.
  EXPECT_EQ(glyphs[3].TextColor, Color::White());
}

TEST(TextLayout, MissingGlyphsShowTheReplacementMarkOrAQuestionMark) {
  const FontAtlas withReplacement = MonospaceAtlas(true);
  const struct {
    const char* Name;
    const FontAtlas* Font;
    char32_t Shown;
  } cases[] = {{"question mark", &Atlas, U'?'}, {"replacement mark", &withReplacement, U'\uFFFD'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Neither atlas has a glyph for the accented letter, and the stray byte is parsed into U+FFFD,
    // which only the second atlas holds. So both characters end up on the same fallback glyph.
    const TextLayout layout = LayOut("\u00e9\xff", Style(), Box, *c.Font);
    ASSERT_EQ(layout.Glyphs().size(), 2u);
    // The atlas texture is 100 texels wide and each glyph has its own starting column, so the
    // quad's left texture coordinate times 100 tells which glyph was drawn.
    const float column = static_cast<float>(c.Font->Find(c.Shown)->AtlasMin.x);
    for (const GlyphQuad& quad : layout.Glyphs()) EXPECT_NEAR(quad.UvMin.x * 100.0f, column, 1e-3f);
  }
}

TEST(TextLayout, FindsTheLinkUnderAPoint) {
  // "go here now" with "here" as a link, in a box that breaks "now" onto a second line.
  const TextLayout layout = LayOut("go <link=\"privacy\">here</link> <link=\"terms\">now</link>", Style(), {60, 50});
  const struct {
    Vec2 Point;
    std::optional<std::string_view> Link;
  } cases[] = {
      {{3, 45}, std::nullopt},   // on "go"
      {{20, 45}, "privacy"},     // on "h"
      {{41, 41}, "privacy"},     // on "e", near the line's bottom
      {{50, 45}, std::nullopt},  // past the end of "here"
      {{3, 35}, "terms"},        // "now", wrapped
      {{20, 20}, std::nullopt},  // below the text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Point.x << "," << c.Point.y);
    EXPECT_EQ(LinkAt(layout, c.Point), c.Link);
  }
}

TEST(TextLayout, ALinkBrokenOverTwoLinesHasABoxOnEach) {
  // The link is 30 wide in a box of 20, so it breaks at its space. One box around both lines would
  // also cover space outside the words.
  const TextLayout layout = LayOut("<link=\"terms\">ab cd</link>", Style(), {20, 50});
  ASSERT_EQ(layout.LinkBoxes().size(), 2u);
  EXPECT_EQ(LinkAt(layout, {3, 45}), "terms");
  EXPECT_EQ(LinkAt(layout, {9, 35}), "terms");
}

TEST(LabelLayoutCache, LaysOutAgainOnlyWhenTextStyleOrBoxChange) {
  LabelLayoutCache cache;
  const TextStyle style = Style(HorizontalAlignment::Right);
  EXPECT_EQ(cache.Get("12", style, Box, Atlas).Glyphs()[0].Rect.Min.x, 88.0f);
  // Same text, style, box and atlas as before, so the count stays at 1.
  cache.Get("12", style, Box, Atlas);
  EXPECT_EQ(cache.LayoutCount(), 1u);

  EXPECT_EQ(cache.Get("13", style, Box, Atlas).PlainText(), "13");
  EXPECT_EQ(cache.LayoutCount(), 2u);
  // From here each call changes one thing alone, first the box, then the alignment, then the font
  // size, to show that each of them by itself causes a new layout.
  EXPECT_EQ(cache.Get("13", style, {50, 50}, Atlas).Glyphs()[0].Rect.Min.x, 38.0f);
  EXPECT_EQ(cache.LayoutCount(), 3u);
  EXPECT_EQ(cache.Get("13", Style(HorizontalAlignment::Left), {50, 50}, Atlas).Glyphs()[0].Rect.Min.x, 0.0f);
  EXPECT_EQ(cache.LayoutCount(), 4u);
  TextStyle bigger = Style(HorizontalAlignment::Left);
  bigger.FontSize = 20.0f;
  EXPECT_EQ(cache.Get("13", bigger, {50, 50}, Atlas).Glyphs()[0].Rect.Size(), Vec2(12, 20));
  cache.Invalidate();
  // Nothing differs from the last call, so only the invalidation can cause this layout: the bigger
  // font made the fifth, this is the sixth.
  cache.Get("13", bigger, {50, 50}, Atlas);
  EXPECT_EQ(cache.LayoutCount(), 6u);
}
