#pragma once
// Text in a rectangle: rich text (colours, sizes, bold, links) laid out in the rectangle's
// reference units and drawn as glyph quads from the canvas's font. The layout is kept until
// the text, the style, the rectangle or the font changes. Without a font (a headless run)
// a label still knows its text; it draws nothing.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/ObjectRef.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/text/LabelLayoutCache.h"
#include "engine/ui/text/TextStyle.h"

namespace Tamber::Engine {

struct UiFont;

class Label : public Graphic {
 public:
  const std::string& Text() const { return _text; }
  void SetText(std::string_view text);
  /// Size, alignment and wrapping; the colour is the graphic's (tags may change it).
  const TextStyle& Style() const { return _style; }
  void SetStyle(const TextStyle& style) { _style = style; }
  void SetFontSize(float size) { _style.FontSize = size; }

  /// The text without its tags, as a player reads it.
  std::string PlainText() const;
  /// The link under a point of the screen (pixels from the bottom-left), if any. A point
  /// outside the clip (see `SetClip`) finds none.
  std::optional<std::string> LinkAt(const Vec2& screenPoint) const;
  /// The middle of the first words of the link `id` on the screen (where a finger would tap
  /// it); none without a font or when the text has no such link.
  std::optional<Vec2> LinkCenter(std::string_view id) const;
  /// Where the laid-out text's glyphs lie on the screen, in pixels; none without a font or
  /// with nothing drawn.
  std::optional<ScreenRect> TextExtent() const;
  /// The laid-out text's width and height in reference units; none without a font.
  std::optional<Vec2> TextSize() const;
  /// Shows only the lines that lie wholly inside `viewport` (a scroll view's window), so
  /// a long text moved through it does not spill over what lies around it. None: all.
  void SetClip(RectTransform* viewport);

  void AppendQuads(DrawList& list, const RectTransform& rect, float alpha) const override;

 private:
  const TextLayout* LaidOut(const RectTransform& rect) const;

  std::string _text;
  TextStyle _style;
  mutable LabelLayoutCache _layout;
  ObjectRef<RectTransform> _clip;
};

}  // namespace Tamber::Engine
