// Markup as a download could bring it: parsed, laid out in a box with the tests' atlas,
// and looked up under the pointer. The first bytes choose the style and the box.
#include <cmath>

#include "engine/ui/text/RichText.h"
#include "engine/ui/text/TestAtlas.h"
#include "engine/ui/text/TextLayout.h"
#include "fuzz/FuzzSupport.h"

using namespace Tamber;
using namespace Tamber::Engine;

namespace {

constexpr std::size_t StyleBytes = 3;

// Three input bytes are spread over the style and the box: the first gives a font size of 1 to
// 256, never zero, and the second packs both alignments and the wrap flag. With a second byte of
// 0x85 (133), horizontal is 133 % 3 = 1, vertical is 44 % 3 = 2, and the high bit turns wrapping
// on.
TextStyle StyleOf(const std::uint8_t* bytes) {
  TextStyle style;
  style.FontSize = 1.0f + bytes[0];
  style.Horizontal = static_cast<HorizontalAlignment>(bytes[1] % 3);
  style.Vertical = static_cast<VerticalAlignment>((bytes[1] / 3) % 3);
  style.Wrap = (bytes[1] & 0x80) != 0;
  return style;
}

bool Finite(const TextRect& rect) {
  return std::isfinite(rect.Min.x) && std::isfinite(rect.Min.y) && std::isfinite(rect.Max.x) &&
         std::isfinite(rect.Max.y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FontAtlas atlas = Engine::Testing::MonospaceAtlas(true);
  // Must come before StyleOf reads its bytes and before the subtraction below, which would wrap
  // around on a shorter input.
  if (size < StyleBytes) return 0;
  const TextStyle style = StyleOf(data);
  // From an empty box at 0 up to 1020 by 510 at 255, and always twice as wide as high.
  const Vec2 box{4.0f * data[2], 2.0f * data[2]};
  const std::string_view markup = Fuzz::Text(data + StyleBytes, size - StyleBytes);

  RichText text(markup, style);
  if (text.PlainText().size() > 4 * RichText::MaxTextBytes) Fuzz::Finding("the plain text outgrew its cap");
  for (const TextRun& run : text.Runs()) {
    if (run.First + run.Count > text.CodePoints().size()) Fuzz::Finding("a run reaches past the text");
    // Written as a negated range so that a NaN size, which fails every comparison, is reported
    // too; the 0.001 allows for float rounding.
    if (!(run.Size >= 0.0f && run.Size <= style.FontSize * RichText::MaxSizeFactor + 0.001f))
      Fuzz::Finding("a run's size is outside the cap");
    if (run.Link >= text.LinkCount()) Fuzz::Finding("a run names a link that does not exist");
  }
  TextLayout layout;
  layout.Build(text, atlas, style, box);
  for (const GlyphQuad& glyph : layout.Glyphs())
    if (!Finite(glyph.Rect)) Fuzz::Finding("a glyph is placed at no finite position");
  for (const LinkBox& link : layout.LinkBoxes()) {
    if (!Finite(link.Rect)) Fuzz::Finding("a link box is at no finite position");
    const Vec2 middle = (link.Rect.Min + link.Rect.Max) * 0.5f;
    if (!LinkAt(layout, middle)) Fuzz::Finding("no link under the middle of a link's box");
  }

  // Parsing and laying out again in the same storage must give the same result.
  const std::string plain = layout.PlainText();
  const std::size_t glyphs = layout.Glyphs().size();
  text.Parse(markup, style);
  layout.Build(text, atlas, style, box);
  // Compares the text and the number of glyphs, not their positions.
  if (layout.PlainText() != plain || layout.Glyphs().size() != glyphs) Fuzz::Finding("a second build differs");
  return 0;
}
