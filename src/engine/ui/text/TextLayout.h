#pragma once
// Places a label's rich text in its box: one quad per visible glyph, ready for the canvas
// to draw from the font atlas, plus the boxes of its links for pointer look-ups. Lines break
// at "\n" and, when wrapping, at spaces before the box's right edge (a word wider than the
// box breaks between glyphs). Everything is in box-local canvas units with y up from the
// box's bottom-left corner. Building again reuses the storage already held.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/ui/text/FontAtlas.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/TextStyle.h"

namespace Tamber::Engine {

struct TextRect {
  Vec2 Min{0.0f};  ///< bottom-left
  Vec2 Max{0.0f};  ///< top-right
  bool Contains(const Vec2& point) const {
    return point.x >= Min.x && point.x <= Max.x && point.y >= Min.y && point.y <= Max.y;
  }
  Vec2 Size() const { return Max - Min; }
};

struct GlyphQuad {
  TextRect Rect;
  Vec2 UvMin{0.0f};  ///< atlas coordinates at the quad's top-left corner
  Vec2 UvMax{0.0f};  ///< atlas coordinates at its bottom-right corner
  Color TextColor;
  /// The field value (0 … 1) where the glyph's outline lies: lower for bold, which thickens it.
  /// Drawn opaque above it and clear below, smoothed over about one screen pixel.
  float Edge = 0.5f;
};

/// Where one link's text lies on one line (a link broken over two lines has two boxes).
struct LinkBox {
  TextRect Rect;
  int Link = -1;  ///< index into the layout's link ids
};

class TextLayout {
 public:
  /// How much bold thickens strokes, as a fraction of the em on each side.
  static constexpr float BoldDilation = 0.025f;

  void Build(const RichText& text, const FontAtlas& atlas, const TextStyle& style, Vec2 boxSize);

  std::span<const GlyphQuad> Glyphs() const { return _glyphs; }
  std::span<const LinkBox> LinkBoxes() const { return _linkBoxes; }
  std::string_view LinkId(int index) const;
  /// The width of the widest line and the height of all lines.
  Vec2 Size() const { return _size; }
  int LineCount() const { return static_cast<int>(_lines.size()); }
  /// The text without its tags, as the player reads it (UTF-8).
  const std::string& PlainText() const { return _plainText; }

 private:
  struct Item {
    char32_t CodePoint = 0;
    const FontGlyph* Glyph = nullptr;  ///< the baked glyph, or the one shown in place of a missing one
    float Scale = 1.0f;
    float X = 0.0f;  ///< pen position from the line's start
    float Advance = 0.0f;
    int Run = 0;
    bool Space = false;
  };
  struct Line {
    std::size_t First = 0, End = 0;
    std::size_t VisibleEnd = 0;  ///< after the last item that is not a space
    float Width = 0.0f;
    float Scale = 0.0f;  ///< the largest glyph scale on it, which sets its height
  };
  class Builder;

  void Place(const RichText& text, const FontAtlas& atlas, const TextStyle& style, Vec2 boxSize);
  /// The widest line's width and the lines' height, as laid out now.
  Vec2 Measure(const FontAtlas& atlas) const;
  /// Shrinks a text that spills out of its box, then balances its wrapped lines; `lay`
  /// lays it out again at a width and a shrink.
  template <class Lay>
  void Fit(const Lay& lay, const FontAtlas& atlas, Vec2 boxSize);

  std::vector<Item> _items;
  std::vector<Line> _lines;
  std::vector<GlyphQuad> _glyphs;
  std::vector<LinkBox> _linkBoxes;
  std::vector<std::string> _linkIds;
  std::string _plainText;
  Vec2 _size{0.0f};
};

/// The id of the link under `localPoint` (box-local units, as the layout's rects), if any.
std::optional<std::string_view> LinkAt(const TextLayout& layout, Vec2 localPoint);

}  // namespace Tamber::Engine
