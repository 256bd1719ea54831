#pragma once
// A tiny atlas for layout tests: baked at 10 pixels, every glyph 6 wide with a 6 × 10 quad
// from 2 below the baseline to 8 above it, so positions come out as round numbers. Its
// texture is 100 texels wide with glyph n at texel column n.
#include <string_view>

#include "engine/ui/text/FontAtlas.h"

namespace Tamber::Engine::Testing {

inline FontAtlas MonospaceAtlas(bool withReplacement = false) {
  FontAtlas atlas;
  atlas.Width = 100;
  atlas.Height = 10;
  atlas.Texels.assign(1000, 0);
  atlas.BakedSize = 10.0f;
  atlas.Spread = 2.0f;
  atlas.Ascent = 8.0f;
  atlas.Descent = -2.0f;
  atlas.LineGap = 0.0f;
  auto add = [&](char32_t c) {
    FontGlyph glyph;
    glyph.CodePoint = c;
    glyph.Advance = 6.0f;
    if (c != U' ') {
      glyph.QuadMin = {0.0f, -2.0f};
      glyph.QuadSize = {6.0f, 10.0f};
      glyph.AtlasMin = {static_cast<int>(atlas.Glyphs.size()), 0};
      glyph.AtlasSize = {6, 10};
    }
    atlas.Glyphs.push_back(glyph);
  };
  for (char c : std::string_view(" ?ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,!"))
    add(static_cast<unsigned char>(c));
  if (withReplacement) add(U'\uFFFD');
  atlas.Kerning.push_back({U'A', U'V', -2.0f});
  atlas.SortForLookup();
  return atlas;
}

}  // namespace Tamber::Engine::Testing
