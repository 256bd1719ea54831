/*
 * Checks how markup becomes plain text plus runs of attributes, and that bad or oversized input
 * stays bounded. Most expectations go through Describe, which flattens a parsed text into one
 * readable string, so a table row can hold markup and result side by side. The later tests probe
 * the limits on tag length, nesting and text size from both sides, reuse of one object, and
 * finally shuffled fragments for which only general rules about runs and encoding are checked.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/Utf8.h"
#include "engine/ui/text/RichText.h"

using namespace Tamber::Engine;

namespace {
// Describe prints only what differs from this style, and the size cap of twice the base comes to
// 40 here.
const TextStyle Base{.FontSize = 20.0f, .TextColor = Color::White()};

std::string Hex(const Color& c) {
  // Ten characters hold the hash, eight digits and the terminating zero. That is enough only while
  // each channel lies between 0 and 1.
  char text[10];
  // Adding a half rounds to the nearest byte instead of cutting off, so a channel read from 80 in
  // hex, 128 / 255, prints as 80 again even if the product lands just below 128.
  auto byte = [](float v) { return static_cast<unsigned>(v * 255.0f + 0.5f); };
  std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return text;
}

// The runs as "text{attributes}" joined by "|", attributes only where they differ from the base.
std::string Describe(const RichText& rich) {
  std::string out;
  for (const TextRun& run : rich.Runs()) {
    if (!out.empty()) out += "|";
    // First and Count are in code points, not bytes, so the run's text is encoded again from
    // CodePoints rather than cut out of PlainText.
    for (std::uint32_t i = run.First; i < run.First + run.Count; ++i) AppendUtf8(out, rich.CodePoints()[i]);
    std::string attributes;
    // Attributes come out in a fixed order, colour, size, bold, link, whatever the order of the
    // tags; the expected strings in the table must follow it.
    auto add = [&](const std::string& a) { attributes += (attributes.empty() ? "" : " ") + a; };
    if (run.TextColor != Base.TextColor) add(Hex(run.TextColor));
    if (run.Size != Base.FontSize) {
      char size[16];
      // The %g format drops trailing zeros, so 30 gives "s30" and 12.5 gives "s12.5".
      std::snprintf(size, sizeof size, "s%g", run.Size);
      add(size);
    }
    if (run.Bold) add("b");
    // A negative Link means the run belongs to no link.
    if (run.Link >= 0) add("@" + std::string(rich.LinkId(run.Link)));
    if (!attributes.empty()) out += "{" + attributes + "}";
  }
  return out;
}

struct Case {
  const char* Name;
  std::string Markup;
  std::string Runs;
};

// A tag that cannot be read stays in the text whole, brackets included, and changes no attribute.
// Literals with raw bytes are split in two where a hex digit follows, because a \x escape would
// otherwise swallow it: "\xff" and "b" must not join. Bad bytes give one replacement mark for a
// sequence cut short, but one for each byte of an overlong form, a surrogate or a value past the
// last code point.
const Case Cases[] = {
    {"plain", "Hello, world", "Hello, world"},
    {"empty", "", ""},
    {"line breaks stay in the text", "DIAMOND\nRUSH!", "DIAMOND\nRUSH!"},
    {"colour of six digits", "a<color=#ff0000>b</color>c", "a|b{#ff0000ff}|c"},
    {"colour of eight digits", "<color=#00FF0080>g</color>", "g{#00ff0080}"},
    {"colour in quotes", "<color=\"#0000ff\">b</color>", "b{#0000ffff}"},
    {"size in canvas units", "<size=30>x</size>y", "x{s30}|y"},
    {"size in percent of the base", "<size=50%>x</size>", "x{s10}"},
    {"size with decimals", "<size=12.5>x</size>", "x{s12.5}"},
    {"size capped at twice the base", "<size=100>x</size>", "x{s40}"},
    {"percent capped at twice the base", "<size=500%>x</size>", "x{s40}"},
    {"bold", "<b>x</b>y", "x{b}|y"},
    {"tag names in capitals", "<B>x</B>", "x{b}"},
    {"links", "<link=\"privacy\">Privacy</link> and <link=\"terms\">Terms</link>",
     "Privacy{@privacy}| and |Terms{@terms}"},
    {"nested tags", "<color=#ff0000>r<b>rb<size=30>rbs</size></b></color>",
     "r{#ff0000ff}|rb{#ff0000ff b}|rbs{#ff0000ff s30 b}"},
    {"a closing tag ends the innermost of its kind", "<b><color=#ff0000>x</b>y</color>z",
     "x{#ff0000ff b}|y{#ff0000ff}|z"},
    {"inner colour wins and the outer one returns", "<color=#ff0000>a<color=#0000ff>b</color>c</color>",
     "a{#ff0000ff}|b{#0000ffff}|c{#ff0000ff}"},
    {"unclosed tag lasts to the end", "a<b>b", "a|b{b}"},
    {"unknown tag is text", "<i>x</i>", "<i>x</i>"},
    {"tag without its bracket is text", "a <b", "a <b"},
    {"closing tag never opened is text", "x</b></color>", "x</b></color>"},
    {"broken colour: too short", "<color=#ff00>x", "<color=#ff00>x"},
    {"broken colour: a name", "<color=red>x", "<color=red>x"},
    {"broken colour: not hex", "<color=#gg0000>x", "<color=#gg0000>x"},
    {"broken colour: open quote", "<color=\"#ff0000>x", "<color=\"#ff0000>x"},
    {"broken size: negative", "<size=-5>x", "<size=-5>x"},
    {"broken size: exponent", "<size=1e9>x", "<size=1e9>x"},
    {"broken size: empty", "<size=>x", "<size=>x"},
    {"broken link: empty id", "<link=\"\">x</link>", "<link=\"\">x</link>"},
    {"tag with attributes it does not take", "<b=1>x", "<b=1>x"},
    {"a lone bracket is text", "1 < 2 > 0", "1 < 2 > 0"},
    {"a bracket before a tag", "a<<b>c", "a<|c{b}"},
    {"stray byte",
     "a\xff"
     "b",
     "a\uFFFD"
     "b"},
    {"cut sequence", "\xe2\x82", "\uFFFD"},
    {"overlong form", "\xc0\xaf", "\uFFFD\uFFFD"},
    {"surrogate", "\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"},
    {"past the last code point", "\xf4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"well-formed characters", "\u00d7 \u2026 \U0001F600", "\u00d7 \u2026 \U0001F600"},
    {"invalid bytes inside a tag",
     "<color=#ff\xff"
     "000>x",
     "<color=#ff\uFFFD"
     "000>x"},
};
}  // namespace

TEST(RichText, ParsesTagsAndShowsWhatItCannotReadAsText) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.Name);
    const RichText rich(c.Markup, Base);
    EXPECT_EQ(Describe(rich), c.Runs);
    std::string plain;
    for (char32_t cp : rich.CodePoints()) AppendUtf8(plain, cp);
    // PlainText and CodePoints are two views of the same result and must agree, also where tags
    // were removed or bytes replaced.
    EXPECT_EQ(rich.PlainText(), plain);
    EXPECT_FALSE(rich.Truncated());
  }
}

TEST(RichText, ATagOfMoreThan128CharactersIsText) {
  // The opening `<link="` takes 7 characters and the closing quote and bracket 2, so 119 in
  // between make exactly 128, the longest tag still read. One more below makes 129, and the whole
  // tag shows as text.
  const std::string longest = "<link=\"" + std::string(119, 'x') + "\">";
  ASSERT_EQ(longest.size(), RichText::MaxTagLength);
  EXPECT_EQ(RichText(longest + "a", Base).PlainText(), "a");
  const std::string tooLong = "<link=\"" + std::string(120, 'x') + "\">";
  EXPECT_EQ(RichText(tooLong + "a", Base).PlainText(), tooLong + "a");
}

TEST(RichText, TheSeventeenthNestedTagIsText) {
  std::string markup;
  // Sixteen tags open, so the seventeenth is kept as text inside the bold run. Of the closing tags
  // sixteen find a partner, and the last one is text after the bold has ended.
  for (int i = 0; i < 17; ++i) markup += "<b>";
  markup += "x";
  for (int i = 0; i < 17; ++i) markup += "</b>";
  const RichText rich(markup + "y", Base);
  // The innermost opening and the outermost closing find no place and stay as text.
  EXPECT_EQ(Describe(rich), "<b>x{b}|</b>y");
}

TEST(RichText, MixedKindsShareTheNestingLimit) {
  std::string markup;
  // Eight pairs fill all sixteen places with two kinds of tag. The colour would be the first of
  // its kind, so it is refused only if the kinds are counted together.
  for (int i = 0; i < 8; ++i) markup += "<b><size=30>";
  markup += "<color=#ff0000>x";
  EXPECT_EQ(RichText(markup, Base).PlainText(), "<color=#ff0000>x");
}

TEST(RichText, TextPast64KiBIsCutAtACharacterAndEndsInAnEllipsis) {
  const struct {
    const char* Name;
    std::string Markup;
    std::string Kept;
  } cases[] = {
      {"single bytes", std::string(70000, 'a'), std::string(RichText::MaxTextBytes - 3, 'a')},
      // "é" is two bytes: the cut steps back rather than split one.
      {"two-byte characters",
       [] {
         std::string s;
         for (int i = 0; i < 40000; ++i) s += "\u00e9";
         return s;
       }(),
       [] {
         // Of the 65533 bytes left beside the ellipsis an odd one cannot hold half a character:
         // 32766 characters take 65532 bytes, and the result is 65535 bytes long.
         std::string s;
         for (int i = 0; i < 32766; ++i) s += "\u00e9";
         return s;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const RichText rich(c.Markup, Base);
    EXPECT_TRUE(rich.Truncated());
    EXPECT_EQ(rich.PlainText(), c.Kept + "\u2026");
    EXPECT_LE(rich.PlainText().size(), RichText::MaxTextBytes);
  }
  // Room for the ellipsis is given up only when something is cut, so a text of exactly the limit
  // comes through unchanged.
  const std::string exactly(RichText::MaxTextBytes, 'a');
  EXPECT_FALSE(RichText(exactly, Base).Truncated());
  EXPECT_EQ(RichText(exactly, Base).PlainText(), exactly);
}

TEST(RichText, HostileMarkupStaysBounded) {
  std::string tags;
  while (tags.size() < 100000) tags += "<b><color=#ff0000><size=999><link=\"x\">";
  // Nothing is ever closed, so four rounds of four tags use up the nesting limit and the rest is
  // plain text, far more than the limit allows.
  const RichText rich(tags + "end", Base);
  EXPECT_TRUE(rich.Truncated());
  EXPECT_LE(rich.PlainText().size(), RichText::MaxTextBytes);
  // The size of 999 is capped to 40, and repeating the tag must not multiply it.
  for (const TextRun& run : rich.Runs()) EXPECT_LE(run.Size, 2 * Base.FontSize);
}

TEST(RichText, ParsingAgainReplacesEverything) {
  RichText rich("<link=\"a\"><b>one</b></link>", Base);
  // Runs, text and links of the first markup must all go. Asking for link 0 when there are none
  // gives an empty id.
  rich.Parse("two", Base);
  EXPECT_EQ(Describe(rich), "two");
  EXPECT_EQ(rich.LinkCount(), 0);
  EXPECT_EQ(rich.LinkId(0), "");
}

TEST(RichText, ScrambledMarkupGivesRunsThatCoverTheTextExactly) {
  // Fragments of tags, brackets and stray bytes, shuffled by a fixed generator.
  const std::string_view pieces[] = {"<",
                                     ">",
                                     "/",
                                     "=",
                                     "\"",
                                     "#",
                                     "%",
                                     "b",
                                     "color",
                                     "size",
                                     "link",
                                     "ff",
                                     "00",
                                     "12",
                                     "\xc3",
                                     "\xa9",
                                     "\xf0",
                                     "\xe2\x80",
                                     "<b>",
                                     "</b>",
                                     "<size=300%>",
                                     "</size>",
                                     "\n",
                                     " ",
                                     "<color=#ff000080>",
                                     "</color>",
                                     "<link=\"p\">",
                                     "</link>",
                                     "x"};
  std::uint32_t state = 12345;
  // Unsigned arithmetic wraps around, so the sequence is the same on every run and a failing
  // markup can be produced again.
  auto next = [&state] { return state = state * 1664525u + 1013904223u; };
  for (int round = 0; round < 300; ++round) {
    std::string markup;
    // A length of 0 is possible and useful: an empty markup must give no code points and no runs.
    const int length = static_cast<int>(next() % 200);
    // The low bits of such a generator repeat after few steps, so the choice of piece is made from
    // the higher ones.
    for (int i = 0; i < length; ++i) markup += pieces[(next() >> 8) % std::size(pieces)];
    const RichText rich(markup, Base);
    std::uint32_t expectedFirst = 0;
    for (const TextRun& run : rich.Runs()) {
      // Each run has to start where the one before ended, with no gap or overlap. Together with
      // the check after the loop, that the last run ends at the text's end, this means each code
      // point belongs to exactly one run.
      ASSERT_EQ(run.First, expectedFirst) << markup;
      ASSERT_GT(run.Count, 0u);
      ASSERT_LE(run.Size, 2 * Base.FontSize);
      ASSERT_LT(run.Link, rich.LinkCount());
      expectedFirst += run.Count;
    }
    ASSERT_EQ(expectedFirst, rich.CodePoints().size());
    for (std::size_t at = 0; at < rich.PlainText().size();) {
      const DecodedCodePoint decoded = DecodeUtf8(rich.PlainText(), at);
      // Decoding gives the replacement character both for a real U+FFFD in the text and for bad
      // bytes. The real one is three bytes long, so a shorter one shows that a malformed byte got
      // through.
      ASSERT_TRUE(decoded.CodePoint != ReplacementCharacter || decoded.Length == 3) << "the plain text is well-formed";
      at += decoded.Length;
    }
  }
}
