/*
 * Measures, draws and hit-tests a label's text, all from one cached layout. LaidOut fetches that
 * layout in reference units; the other methods multiply by the rectangle's pixel scale and add its
 * Min corner to reach the screen, and LinkAt goes the opposite way. Without a layout they draw
 * nothing or return none.
 */
#include "engine/ui/Label.h"

#include <limits>

#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvases.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/UiFont.h"

namespace Tamber::Engine {

void Label::SetText(std::string_view text) {
  if (text == _text) return;
  _text.assign(text);  // reuses the string's storage: a count changing costs no allocation
}

// Parses the tags anew on each call and needs no font or layout.
std::string Label::PlainText() const { return RichText(_text, _style).PlainText(); }

// Null without a font or when either scale is zero or negative, so a caller holding a layout can
// divide by the scale.
const TextLayout* Label::LaidOut(const RectTransform& rect) const {
  const UiFont* font = Canvases::Of(Owner().GetScene()).Font();
  if (!font) return nullptr;
  const Vec2 scale = rect.PixelScale();
  if (scale.x <= 0.0f || scale.y <= 0.0f) return nullptr;
  // Back to reference units: 300 pixels at scale 1.5 make a box 200 wide.
  const Vec2 box = (rect.Screen().Max - rect.Screen().Min) / scale;
  TextStyle style = _style;
  // Done on a copy, so the graphic's colour overrides the style's own without changing what
  // Style() returns.
  style.TextColor = GetColor();
  style.Fit = style.Fit && !_clip.Get();  // a scrolled text's box grows to it
  return &_layout.Get(_text, style, box, font->Atlas);
}

std::optional<ScreenRect> Label::TextExtent() const {
  const RectTransform* rect = Owner().GetComponent<RectTransform>();
  const TextLayout* layout = rect ? LaidOut(*rect) : nullptr;
  if (!layout || layout->Glyphs().empty()) return std::nullopt;
  // Inverted bounds, so the first glyph sets both corners.
  Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const GlyphQuad& glyph : layout->Glyphs()) {
    low = glm::min(low, glyph.Rect.Min);
    high = glm::max(high, glyph.Rect.Max);
  }
  return ScreenRect{rect->Screen().Min + low * rect->PixelScale(), rect->Screen().Min + high * rect->PixelScale()};
}

std::optional<Vec2> Label::LinkCenter(std::string_view id) const {
  const RectTransform* rect = Owner().GetComponent<RectTransform>();
  const TextLayout* layout = rect ? LaidOut(*rect) : nullptr;
  if (!layout) return std::nullopt;
  // Returns at the first matching box, so a link that has several yields the centre of its first.
  for (const LinkBox& box : layout->LinkBoxes())
    if (layout->LinkId(box.Link) == id)
      return rect->Screen().Min + (box.Rect.Min + box.Rect.Max) * 0.5f * rect->PixelScale();
  return std::nullopt;
}

void Label::SetClip(RectTransform* viewport) { _clip = viewport; }

std::optional<Vec2> Label::TextSize() const {
  const RectTransform* rect = Owner().GetComponent<RectTransform>();
  const TextLayout* layout = rect ? LaidOut(*rect) : nullptr;
  if (!layout) return std::nullopt;
  return layout->Size();
}

void Label::AppendQuads(DrawList& list, const RectTransform& rect, float alpha) const {
  const TextLayout* layout = LaidOut(rect);
  if (!layout) return;
  // Font() is not null here, since LaidOut returned a layout.
  const std::shared_ptr<const Texture>& texture = Canvases::Of(Owner().GetScene()).Font()->AtlasTexture;
  const Vec2 origin = rect.Screen().Min;
  const Vec2 scale = rect.PixelScale();
  const RectTransform* clip = _clip.Get();
  for (const GlyphQuad& glyph : layout->Glyphs()) {
    UiQuad quad;
    quad.Min = origin + glyph.Rect.Min * scale;
    quad.Max = origin + glyph.Rect.Max * scale;
    // Drops a glyph whole when it crosses the viewport's top or bottom edge; nothing is cut, and
    // the sides are not checked.
    if (clip && (quad.Min.y < clip->Screen().Min.y || quad.Max.y > clip->Screen().Max.y)) continue;
    quad.UvTopLeft = glyph.UvMin;
    quad.UvBottomRight = glyph.UvMax;
    const Color& tint = Tint();
    // The glyph's colour was laid out from the graphic's colour, so only the tint is applied;
    // ShownColor would multiply that colour in twice.
    quad.Tint = {glyph.TextColor.r * tint.r, glyph.TextColor.g * tint.g, glyph.TextColor.b * tint.b,
                 glyph.TextColor.a * tint.a * alpha};
    if (quad.Tint.a <= 0.0f) continue;
    quad.Shape = UiShape::Glyph;
    quad.Param = 0.5f - glyph.Edge;  // the renderer's edge sits at 0.5 less the bold weight
    list.AddUiQuad(quad, texture);
  }
}

std::optional<std::string> Label::LinkAt(const Vec2& screenPoint) const {
  const RectTransform* rect = Owner().GetComponent<RectTransform>();
  const TextLayout* layout = rect ? LaidOut(*rect) : nullptr;
  if (!layout) return std::nullopt;
  if (const RectTransform* clip = _clip.Get(); clip && !clip->Screen().Contains(screenPoint)) return std::nullopt;
  // The inverse of the placement in AppendQuads. The namespace is spelled out because the member
  // of the same name hides the free function.
  const auto link = Engine::LinkAt(*layout, (screenPoint - rect->Screen().Min) / rect->PixelScale());
  if (!link) return std::nullopt;
  return std::string(*link);
}

}  // namespace Tamber::Engine
