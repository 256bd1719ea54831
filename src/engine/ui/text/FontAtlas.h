#pragma once
// A font baked into one texture: a signed distance field, one byte per texel, with every
// glyph's metrics and its place in the texture, so text drawn from it stays crisp when
// scaled well above or below the size it was baked at. Plain data: the platform bakes it,
// the layout reads it, the renderer uploads `Texels` as a single-channel texture whose
// first row is v = 0.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Tamber::Engine {

/// One glyph. Lengths are in baked pixels; positions are from the pen on the baseline, y up.
struct FontGlyph {
  char32_t CodePoint = 0;
  float Advance = 0.0f;  ///< how far the pen moves after it
  Vec2 QuadMin{0.0f};    ///< bottom-left of its quad, which includes the field's spread
  Vec2 QuadSize{0.0f};   ///< zero for a glyph with nothing to draw (a space)
  Vec2i AtlasMin{0};     ///< texel of the quad's top-left corner in the atlas
  Vec2i AtlasSize{0};    ///< texels covered, equal to `QuadSize`
};

struct KerningPair {
  char32_t First = 0, Second = 0;
  float Adjust = 0.0f;  ///< added to the pen between them, baked pixels (usually negative)
};

struct FontAtlas {
  int Width = 0, Height = 0;
  std::vector<std::uint8_t> Texels;  ///< Width × Height, row after row
  float BakedSize = 0.0f;            ///< em size in pixels the glyphs were baked at
  float Spread = 0.0f;               ///< pixels of distance the field covers on each side of an outline
  std::uint8_t EdgeValue = 128;      ///< texel value exactly on an outline; inside is larger
  float Ascent = 0.0f;               ///< above the baseline, baked pixels
  float Descent = 0.0f;              ///< below the baseline, baked pixels, negative
  float LineGap = 0.0f;
  std::vector<FontGlyph> Glyphs;     ///< sorted by code point
  std::vector<KerningPair> Kerning;  ///< sorted by (First, Second)

  /// The glyph for `codePoint`, or nullptr when it was not baked.
  const FontGlyph* Find(char32_t codePoint) const;
  /// The kerning between two code points, 0 when the pair has none.
  float KerningBetween(char32_t first, char32_t second) const;
  /// The field's change per pixel of distance, in texel values (255 = 1).
  float ValuePerPixel() const { return Spread > 0.0f ? static_cast<float>(EdgeValue) / Spread : 0.0f; }
  /// Sorts glyphs and kerning pairs so lookups work; the baker calls it once.
  void SortForLookup();
};

}  // namespace Tamber::Engine
