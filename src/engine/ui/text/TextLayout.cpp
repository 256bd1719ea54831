#include "engine/ui/text/TextLayout.h"

#include <algorithm>

namespace Tamber::Engine {
namespace {
constexpr float FitTolerance = 1e-3f;  // a line exactly as wide as the box still fits

bool IsBreakingSpace(char32_t c) { return c == U' ' || c == U'\t'; }
// Control characters, the soft hyphen and the zero-width marks are never drawn.
bool TakesNoRoom(char32_t c) {
  return (c < 0x20 && c != U'\t') || (c >= 0x7F && c <= 0x9F) || c == 0xAD || (c >= 0x200B && c <= 0x200F) ||
         c == 0xFEFF;
}

const FontGlyph* GlyphFor(const FontAtlas& atlas, char32_t codePoint) {
  if (codePoint == U'\t') codePoint = U' ';
  if (const FontGlyph* glyph = atlas.Find(codePoint)) return glyph;
  if (const FontGlyph* replacement = atlas.Find(U'\uFFFD')) return replacement;
  return atlas.Find(U'?');
}

float BoldPixels(const FontAtlas& atlas) {
  return std::min(TextLayout::BoldDilation * atlas.BakedSize, atlas.Spread * 0.5f);
}
}  // namespace

// The first pass: every code point becomes an item with its pen position on its line, and
// lines are closed at "\n" or where the next glyph would cross the box's right edge.
class TextLayout::Builder {
 public:
  /// `shrink`: every glyph's size times this (a text fitted to a small box).
  Builder(TextLayout& layout, const FontAtlas& atlas, const TextStyle& style, float boxWidth, float shrink = 1.0f)
      : _items(layout._items),
        _lines(layout._lines),
        _atlas(atlas),
        _style(style),
        _boxWidth(boxWidth),
        _shrink(shrink) {}

  void Add(const RichText& text) {
    const auto runs = text.Runs();
    const auto codePoints = text.CodePoints();
    const float boldExtra = 2.0f * BoldPixels(_atlas);
    for (std::size_t r = 0; r < runs.size(); ++r) {
      const TextRun& run = runs[r];
      const float scale = _atlas.BakedSize > 0.0f ? run.Size / _atlas.BakedSize * _shrink : 0.0f;
      for (std::uint32_t i = run.First; i < run.First + run.Count; ++i) {
        const char32_t c = codePoints[i];
        if (c == U'\n') {
          CloseLine(scale);
          continue;
        }
        if (TakesNoRoom(c)) continue;
        Item item;
        item.CodePoint = c;
        item.Glyph = GlyphFor(_atlas, c);
        item.Scale = scale;
        item.Run = static_cast<int>(r);
        item.Space = IsBreakingSpace(c);
        if (!item.Glyph) continue;
        item.Advance = (item.Glyph->Advance + (run.Bold ? boldExtra : 0.0f)) * scale;
        Append(item);
      }
    }
    if (!_items.empty() || !_lines.empty())
      CloseLine(runs.empty() ? 0.0f : runs.back().Size / _atlas.BakedSize * _shrink);
  }

 private:
  void Append(Item& item) {
    const bool followsSpace = _items.size() > _lineFirst && _items.back().Space;
    const float kerning =
        _items.size() > _lineFirst ? _atlas.KerningBetween(_items.back().CodePoint, item.CodePoint) * item.Scale : 0.0f;
    item.X = _pen + kerning;
    if (!item.Space && followsSpace && _hasWord) _breakAt = _items.size();
    if (_style.Wrap && !item.Space && item.X + item.Advance > _boxWidth + FitTolerance) Wrap(item);
    if (!item.Space) _hasWord = true;
    _pen = item.X + item.Advance;
    _items.push_back(item);
  }

  // Moves what does not fit onto a new line: the word after the line's last space, or,
  // when the line is one word wider than the box, just the glyph that does not fit.
  void Wrap(Item& item) {
    const std::size_t from = _breakAt > _lineFirst ? _breakAt : _items.size();
    if (from == _lineFirst) return;  // alone on its line, a glyph stays even if too wide
    EndLineAt(from);
    const float shift = from < _items.size() ? _items[from].X : _pen;
    for (std::size_t i = from; i < _items.size(); ++i) _items[i].X -= shift;
    _pen -= shift;
    _hasWord = from < _items.size();
    item.X = _pen + (_hasWord ? _atlas.KerningBetween(_items.back().CodePoint, item.CodePoint) * item.Scale : 0.0f);
    if (_hasWord && item.X + item.Advance > _boxWidth + FitTolerance) {
      EndLineAt(_items.size());
      _pen = 0.0f;
      item.X = 0.0f;
    }
  }

  void EndLineAt(std::size_t end) {
    Line line;
    line.First = _lineFirst;
    line.End = end;
    line.VisibleEnd = end;
    while (line.VisibleEnd > line.First && _items[line.VisibleEnd - 1].Space) --line.VisibleEnd;
    if (line.VisibleEnd > line.First) {
      const Item& last = _items[line.VisibleEnd - 1];
      line.Width = last.X + last.Advance;
    }
    for (std::size_t i = line.First; i < end; ++i) line.Scale = std::max(line.Scale, _items[i].Scale);
    _lines.push_back(line);
    _lineFirst = end;
    _breakAt = end;
    _hasWord = false;
  }

  // Ends the current line where the items end; an empty line takes its height from `scale`.
  void CloseLine(float scale) {
    EndLineAt(_items.size());
    if (_lines.back().Scale == 0.0f) _lines.back().Scale = scale;
    _pen = 0.0f;
  }

  std::vector<Item>& _items;
  std::vector<Line>& _lines;
  const FontAtlas& _atlas;
  const TextStyle& _style;
  float _boxWidth;
  float _shrink;
  std::size_t _lineFirst = 0;
  std::size_t _breakAt = 0;  ///< where the current line may break: the first item after a space
  bool _hasWord = false;     ///< whether the current line has a glyph other than a space yet
  float _pen = 0.0f;
};

void TextLayout::Build(const RichText& text, const FontAtlas& atlas, const TextStyle& style, Vec2 boxSize) {
  _items.clear();
  _lines.clear();
  _glyphs.clear();
  _linkBoxes.clear();
  _size = Vec2(0.0f);
  _plainText.assign(text.PlainText());
  _linkIds.resize(static_cast<std::size_t>(text.LinkCount()));
  for (int i = 0; i < text.LinkCount(); ++i) _linkIds[static_cast<std::size_t>(i)].assign(text.LinkId(i));
  if (atlas.BakedSize <= 0.0f) return;
  const auto lay = [&](float width, float shrink) {
    _items.clear();
    _lines.clear();
    Builder(*this, atlas, style, width, shrink).Add(text);
  };
  lay(boxSize.x, 1.0f);
  if (style.Fit && boxSize.x > 0.0f && boxSize.y > 0.0f) Fit(lay, atlas, boxSize);
  Place(text, atlas, style, boxSize);
}

Vec2 TextLayout::Measure(const FontAtlas& atlas) const {
  Vec2 size(0.0f);
  for (std::size_t i = 0; i < _lines.size(); ++i) {
    size.y += _lines[i].Scale * (atlas.Ascent - atlas.Descent + (i + 1 < _lines.size() ? atlas.LineGap : 0.0f));
    size.x = std::max(size.x, _lines[i].Width);
  }
  return size;
}

template <class Lay>
void TextLayout::Fit(const Lay& lay, const FontAtlas& atlas, Vec2 boxSize) {
  // Smaller, a step at a time, while the text spills out of its box.
  float shrink = 1.0f;
  const auto spills = [&] {
    const Vec2 size = Measure(atlas);
    return size.y > boxSize.y + FitTolerance || size.x > boxSize.x + FitTolerance;
  };
  while (spills() && shrink * 0.9f >= TextStyle::FitFloor - 1e-4f) lay(boxSize.x, shrink *= 0.9f);
  // The narrowest width that keeps as many lines: the lines come out about as long as each
  // other, the last word never alone.
  const std::size_t lines = _lines.size();
  if (lines < 2) return;
  float narrow = 0.0f, wide = boxSize.x;
  for (int step = 0; step < 8; ++step) {
    const float middle = (narrow + wide) * 0.5f;
    lay(middle, shrink);
    (_lines.size() == lines ? wide : narrow) = middle;
  }
  lay(wide, shrink);
}

// The second pass: lines are stacked from the top, aligned in the box, and their items
// turned into quads and link boxes.
void TextLayout::Place(const RichText& text, const FontAtlas& atlas, const TextStyle& style, Vec2 boxSize) {
  const float lineHeight = atlas.Ascent - atlas.Descent;
  _size = Measure(atlas);
  const float height = _size.y;
  float top = boxSize.y;
  if (style.Vertical == VerticalAlignment::Middle) top = (boxSize.y + height) * 0.5f;
  if (style.Vertical == VerticalAlignment::Bottom) top = height;

  const Vec2 texel(atlas.Width > 0 ? 1.0f / static_cast<float>(atlas.Width) : 0.0f,
                   atlas.Height > 0 ? 1.0f / static_cast<float>(atlas.Height) : 0.0f);
  const float regularEdge = static_cast<float>(atlas.EdgeValue) / 255.0f;
  const float boldPixels = BoldPixels(atlas);
  const float boldEdge = regularEdge - boldPixels * atlas.ValuePerPixel() / 255.0f;
  const auto runs = text.Runs();

  for (const Line& line : _lines) {
    float left = 0.0f;
    if (style.Horizontal == HorizontalAlignment::Center) left = (boxSize.x - line.Width) * 0.5f;
    if (style.Horizontal == HorizontalAlignment::Right) left = boxSize.x - line.Width;
    const float lineTop = top;
    const float baseline = lineTop - line.Scale * atlas.Ascent;
    const float lineBottom = lineTop - line.Scale * lineHeight;
    top -= line.Scale * (lineHeight + atlas.LineGap);

    for (std::size_t i = line.First; i < line.VisibleEnd; ++i) {
      const Item& item = _items[i];
      const TextRun& run = runs[static_cast<std::size_t>(item.Run)];
      if (run.Link >= 0) {
        const float x0 = left + item.X, x1 = x0 + item.Advance;
        // Items are visited in order, so a link continuing from the previous item owns the last box.
        const bool continues = i > line.First && runs[static_cast<std::size_t>(_items[i - 1].Run)].Link == run.Link;
        if (continues)
          _linkBoxes.back().Rect.Max.x = x1;
        else
          _linkBoxes.push_back({{{x0, lineBottom}, {x1, lineTop}}, run.Link});
      }
      const FontGlyph& glyph = *item.Glyph;
      if (glyph.QuadSize.x <= 0.0f || glyph.QuadSize.y <= 0.0f) continue;
      GlyphQuad quad;
      const float shift = run.Bold ? boldPixels : 0.0f;
      quad.Rect.Min = {left + item.X + (glyph.QuadMin.x + shift) * item.Scale, baseline + glyph.QuadMin.y * item.Scale};
      quad.Rect.Max = quad.Rect.Min + glyph.QuadSize * item.Scale;
      quad.UvMin = Vec2(glyph.AtlasMin) * texel;
      quad.UvMax = Vec2(glyph.AtlasMin + glyph.AtlasSize) * texel;
      quad.TextColor = run.TextColor;
      quad.Edge = run.Bold ? boldEdge : regularEdge;
      _glyphs.push_back(quad);
    }
  }
}

std::string_view TextLayout::LinkId(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= _linkIds.size()) return {};
  return _linkIds[static_cast<std::size_t>(index)];
}

std::optional<std::string_view> LinkAt(const TextLayout& layout, Vec2 localPoint) {
  for (const LinkBox& box : layout.LinkBoxes())
    if (box.Rect.Contains(localPoint)) return layout.LinkId(box.Link);
  return std::nullopt;
}

}  // namespace Tamber::Engine
