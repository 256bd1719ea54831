/*
 * Turns a TrueType file's bytes into a distance-field atlas. The `Bakery` constructor checks the
 * options and the file and opens the font; its `Bake` then measures the glyphs, packs their boxes,
 * draws each into its place and adds kerning. The measured glyphs and their packed places are
 * matched by position, so neither list may be reordered in between. One scale turns font units
 * into pixels throughout.
 */
#include "platform/FontBaker.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/DistanceField.h"

// The font library and its rectangle packer are compiled here and nowhere else.
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace Tamber::Platform {
namespace {
using Engine::FontAtlas;
using Engine::FontGlyph;

constexpr std::uint8_t EdgeValue = 128;
constexpr int LargestAtlas = 4096;
constexpr int GlyphGap = 1;  // texels between neighbours, so sampling never bleeds

constexpr auto CharacterList = [] {
  // The size is the sum of the three groups: 0x20 to 0x7E is 95, 0xA0 to 0xFF is 96, and 12 are
  // listed singly. A larger size would leave zero entries at the end.
  std::array<char32_t, 95 + 96 + 12> list{};
  std::size_t n = 0;
  for (char32_t c = 0x20; c <= 0x7E; ++c) list[n++] = c;  // printable ASCII
  for (char32_t c = 0xA0; c <= 0xFF; ++c) list[n++] = c;  // Latin-1, "×" among them
  // Dashes, quotes, bullet, "…", euro and trade mark of downloaded texts; the play mark of
  // the skip button's video; the replacement mark.
  for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122, 0x25B6, 0xFFFD})
    list[n++] = c;
  return list;
}();

// The caller checks that the bytes exist. Going through unsigned char keeps a byte such as 0xFF
// from being sign-extended over the higher bits.
std::uint32_t ReadBigEndian(std::string_view data, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i)
    value = (value << 8) | static_cast<unsigned char>(data[at + static_cast<std::size_t>(i)]);
  return value;
}

// The font library trusts the file's table directory; a cut or foreign file is refused
// here before it reads past the end.
void CheckTables(std::string_view data, const std::string& name) {
  if (data.size() < 12) throw FontBakeError(name, "is not a TrueType font (too short)");
  const std::uint32_t version = ReadBigEndian(data, 0, 4);
  if (version != 0x00010000u && version != 0x74727565u /* "true" */)
    throw FontBakeError(name, "is not a TrueType font (unknown version tag)");
  const std::size_t tables = ReadBigEndian(data, 4, 2);
  if (12 + 16 * tables > data.size()) throw FontBakeError(name, "is truncated (table directory cut short)");
  for (std::size_t i = 0; i < tables; ++i) {
    // Sixty-four bits, so that the sum below cannot wrap: 0xFFFFFFFF + 2 in 32 bits would be 1 and
    // pass.
    const std::uint64_t offset = ReadBigEndian(data, 12 + 16 * i + 8, 4);
    const std::uint64_t length = ReadBigEndian(data, 12 + 16 * i + 12, 4);
    if (offset + length > data.size())
      throw FontBakeError(name, "is truncated (a table lies past the end of the file)");
  }
}

struct PendingGlyph {
  char32_t CodePoint = 0;
  int Index = 0;
  int X0 = 0, Y0 = 0;         // the outline's box, pixels, y down
  int Width = 0, Height = 0;  // with the spread on every side; 0 when nothing is drawn
  float Advance = 0.0f;
};

// Places the glyphs in the smallest atlas of power-of-two sides that holds them all.
std::vector<stbrp_rect> Pack(const std::vector<PendingGlyph>& glyphs, int& width, int& height) {
  std::vector<stbrp_rect> rects(glyphs.size());
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    rects[i].id = static_cast<int>(i);
    // The gap is added once, to the right and below, so a 35-texel glyph takes 36. Empty glyphs
    // stay at 0 and take no room.
    rects[i].w = glyphs[i].Width > 0 ? glyphs[i].Width + GlyphGap : 0;
    rects[i].h = glyphs[i].Height > 0 ? glyphs[i].Height + GlyphGap : 0;
  }
  // The sides double in turn, width first: 256 × 256, 512 × 256, 512 × 512, up to 4096 × 4096.
  for (width = 256, height = 256; width <= LargestAtlas;) {
    // One node a column of the atlas lets the packer work with exact widths instead of rounding
    // them up.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
    stbrp_context context;
    stbrp_init_target(&context, width, height, nodes.data(), static_cast<int>(nodes.size()));
    // The packer hands the rectangles back in the order given, so `rects[i]` still belongs to
    // `glyphs[i]`; a failed try's positions are overwritten by the next.
    if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 1) return rects;
    if (height < width)
      height *= 2;
    else
      width *= 2;
  }
  throw std::length_error("the font's glyphs do not fit a 4096 × 4096 atlas");
}

class Bakery {
 public:
  Bakery(std::string_view file, const std::string& name, const FontBakeOptions& options)
      : _data(reinterpret_cast<const unsigned char*>(file.data())), _options(options) {
    // Written as a negated range so that a NaN size is refused as well.
    if (!(options.PixelSize > 0.0f && options.PixelSize <= 256.0f) || options.Spread < 1 || options.Spread > 64)
      throw std::invalid_argument("font bake options out of range");
    CheckTables(file, name);
    const int offset = stbtt_GetFontOffsetForIndex(_data, 0);
    if (offset < 0 || !stbtt_InitFont(&_font, _data, offset))
      throw FontBakeError(name, "is not a TrueType font the baker can read");
    if (stbtt_FindGlyphIndex(&_font, '?') == 0) throw FontBakeError(name, "has no glyph for '?'");
    // Pixels per font unit: 48 pixels with 2048 units to the em give 0.0234375.
    _scale = stbtt_ScaleForMappingEmToPixels(&_font, options.PixelSize);
  }

  FontAtlas Bake() {
    FontAtlas atlas;
    atlas.BakedSize = _options.PixelSize;
    atlas.Spread = static_cast<float>(_options.Spread);
    atlas.EdgeValue = EdgeValue;
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&_font, &ascent, &descent, &lineGap);
    atlas.Ascent = static_cast<float>(ascent) * _scale;
    atlas.Descent = static_cast<float>(descent) * _scale;
    atlas.LineGap = static_cast<float>(lineGap) * _scale;

    const std::vector<PendingGlyph> pending = Measure();
    const std::vector<stbrp_rect> places = Pack(pending, atlas.Width, atlas.Height);
    // Zero is the value far outside an outline, so gaps and unused space read as empty. Draw
    // writes straight into this storage, so it must have its full size first.
    atlas.Texels.assign(static_cast<std::size_t>(atlas.Width) * static_cast<std::size_t>(atlas.Height), 0);
    for (std::size_t i = 0; i < pending.size(); ++i) atlas.Glyphs.push_back(Draw(pending[i], places[i], atlas));
    AddKerning(pending, atlas);
    atlas.SortForLookup();
    return atlas;
  }

 private:
  std::vector<PendingGlyph> Measure() {
    std::vector<PendingGlyph> pending;
    for (char32_t c : CharacterList) {
      const int index = stbtt_FindGlyphIndex(&_font, static_cast<int>(c));
      // Glyph 0 means the font lacks the character, which is then left out; the space is kept
      // regardless.
      if (index == 0 && c != U' ') continue;
      PendingGlyph glyph;
      glyph.CodePoint = c;
      glyph.Index = index;
      int advance = 0, bearing = 0;
      stbtt_GetGlyphHMetrics(&_font, index, &advance, &bearing);
      glyph.Advance = static_cast<float>(advance) * _scale;
      int x1 = 0, y1 = 0;
      stbtt_GetGlyphBitmapBox(&_font, index, _scale, _scale, &glyph.X0, &glyph.Y0, &x1, &y1);
      if (x1 > glyph.X0 && y1 > glyph.Y0 && !stbtt_IsGlyphEmpty(&_font, index)) {
        // A box from x 2 to 25 and y -35 to 0 (y down from the baseline) with a spread of 6
        // becomes 35 × 47.
        glyph.Width = x1 - glyph.X0 + 2 * _options.Spread;
        glyph.Height = y1 - glyph.Y0 + 2 * _options.Spread;
      }
      pending.push_back(glyph);
    }
    return pending;
  }

  FontGlyph Draw(const PendingGlyph& pending, const stbrp_rect& place, FontAtlas& atlas) {
    FontGlyph glyph;
    glyph.CodePoint = pending.CodePoint;
    glyph.Advance = pending.Advance;
    if (pending.Width == 0) return glyph;
    const int pad = _options.Spread;
    // The quad's y points up, so its lower edge is the negated bottom of the padded box: Y0 -35,
    // spread 6 and height 47 give -(-35 - 6 + 47) = -6, six pixels below the baseline.
    glyph.QuadMin = {static_cast<float>(pending.X0 - pad), -static_cast<float>(pending.Y0 - pad + pending.Height)};
    glyph.QuadSize = {static_cast<float>(pending.Width), static_cast<float>(pending.Height)};
    glyph.AtlasMin = {place.x, place.y};
    glyph.AtlasSize = {pending.Width, pending.Height};
    std::uint8_t* target = atlas.Texels.data() + static_cast<std::size_t>(place.y) * atlas.Width + place.x;
    if (_options.ExactField)
      DrawExact(pending, target, atlas.Width);
    else
      DrawFromCoverage(pending, target, atlas.Width);
    return glyph;
  }

  void DrawFromCoverage(const PendingGlyph& glyph, std::uint8_t* target, int stride) {
    const int pad = _options.Spread;
    // The buffer is reused from glyph to glyph; clearing it wipes the last one and leaves the
    // border of the spread empty.
    _coverage.assign(static_cast<std::size_t>(glyph.Width) * static_cast<std::size_t>(glyph.Height), 0);
    // Starts `pad` rows down and `pad` columns in, with the padded width as stride, so the outline
    // lands inside the border.
    stbtt_MakeGlyphBitmap(&_font, _coverage.data() + static_cast<std::size_t>(pad) * glyph.Width + pad,
                          glyph.Width - 2 * pad, glyph.Height - 2 * pad, glyph.Width, _scale, _scale, glyph.Index);
    _field.FromCoverage(_coverage.data(), glyph.Width, glyph.Height, static_cast<float>(pad), EdgeValue, target,
                        stride);
  }

  void DrawExact(const PendingGlyph& glyph, std::uint8_t* target, int stride) {
    const int pad = _options.Spread;
    int width = 0, height = 0, x = 0, y = 0;
    // With a spread of 6 each pixel of distance is worth 128 / 6, about 21.3, so the field reaches
    // 0 six pixels outside the outline.
    unsigned char* field =
        stbtt_GetGlyphSDF(&_font, _scale, glyph.Index, pad, EdgeValue,
                          static_cast<float>(EdgeValue) / static_cast<float>(pad), &width, &height, &x, &y);
    if (!field) return;
    // The library's box is the same one measured above; copy only where both overlap.
    const int dx = x - (glyph.X0 - pad), dy = y - (glyph.Y0 - pad);
    for (int row = 0; row < height; ++row)
      for (int column = 0; column < width; ++column) {
        const int tx = column + dx, ty = row + dy;
        // Without this a differing box would write into a neighbour's texels or past the atlas.
        if (tx < 0 || ty < 0 || tx >= glyph.Width || ty >= glyph.Height) continue;
        target[static_cast<std::size_t>(ty) * stride + tx] = field[row * width + column];
      }
    stbtt_FreeSDF(field, nullptr);
  }

  // Tries each ordered pair, since A before V and V before A are separate entries, and stores only
  // nonzero adjustments, in pixels: -152 units at a scale of 0.0234375 are -3.5625.
  void AddKerning(const std::vector<PendingGlyph>& glyphs, FontAtlas& atlas) {
    for (const PendingGlyph& first : glyphs)
      for (const PendingGlyph& second : glyphs) {
        const int adjust = stbtt_GetGlyphKernAdvance(&_font, first.Index, second.Index);
        if (adjust != 0)
          atlas.Kerning.push_back({first.CodePoint, second.CodePoint, static_cast<float>(adjust) * _scale});
      }
  }

  const unsigned char* _data;
  // Borrowed, like the font's bytes: both must outlive the bakery.
  const FontBakeOptions& _options;
  stbtt_fontinfo _font{};
  float _scale = 1.0f;
  std::vector<std::uint8_t> _coverage;
  DistanceField _field;
};
}  // namespace

Engine::FontAtlas FontBaker::BakeFile(std::string_view fontFile, const std::string& name,
                                      const FontBakeOptions& options) {
  return Bakery(fontFile, name, options).Bake();
}

Engine::FontAtlas FontBaker::Bake(const Engine::AssetSource& assets, const std::string& path,
                                  const FontBakeOptions& options) {
  const std::optional<std::string> file = assets.Read(path);
  if (!file) throw FontBakeError(assets.Locate(path), "the font file is missing or cannot be read");
  return BakeFile(*file, assets.Locate(path), options);
}

std::span<const char32_t> FontBaker::Characters() { return CharacterList; }

}  // namespace Tamber::Platform
