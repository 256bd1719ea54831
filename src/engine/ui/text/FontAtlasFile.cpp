/*
 * Turns a font atlas into bytes and back. Write sends the fields through AtlasWriter in a fixed
 * order, and Read takes them through AtlasReader in the same order, so a change to one must be
 * made in the other. The reader keeps a position that only moves forward, and anything it cannot
 * accept ends in Fail, which throws. Read checks sizes and counts before it allocates for them,
 * and sorts the finished atlas for lookup.
 */
#include "engine/ui/text/FontAtlasFile.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Tamber::Engine {
namespace {
constexpr std::string_view AtlasTag = "ZFA1";
constexpr std::uint32_t LargestAtlasSide = 4096;
// 1,048,576, the most glyphs and also the most kerning pairs a file may claim.
constexpr std::uint32_t MostAtlasEntries = 1u << 20;

// A float's bits and back (the browser build's library has no std::bit_cast).
std::uint32_t AtlasBits(float value) {
  std::uint32_t bits = 0;
  // Copying the bytes is the defined way to see a float's bits; a pointer cast would break the
  // aliasing rules.
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
float AtlasFloat(std::uint32_t bits) {
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

class AtlasWriter {
 public:
  void U32(std::uint32_t value) {
    // Lowest byte first, whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) _bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
  }
  void I32(int value) { U32(static_cast<std::uint32_t>(value)); }
  void F32(float value) { U32(AtlasBits(value)); }
  void Bytes(std::string_view bytes) { _bytes.append(bytes); }
  // Moves the bytes out, so it is the writer's last call.
  std::string Take() { return std::move(_bytes); }

 private:
  std::string _bytes;
};

// Reads from a view and keeps the name by reference, so both must outlive the reader.
class AtlasReader {
 public:
  AtlasReader(std::string_view bytes, const std::string& name) : _bytes(bytes), _name(name) {}
  [[noreturn]] void Fail(const std::string& what) const { throw FontAtlasFileError(_name, what); }
  std::string_view Take(std::size_t count) {
    // _at never passes the size, so this subtraction cannot wrap, whereas _at + count could.
    if (_bytes.size() - _at < count) Fail("is cut short (a font atlas of " + std::to_string(_bytes.size()) + " bytes)");
    const std::string_view taken = _bytes.substr(_at, count);
    _at += count;
    return taken;
  }
  std::uint32_t U32() {
    const std::string_view b = Take(4);
    std::uint32_t value = 0;
    // Goes from the last byte to the first, undoing the writer's order. The unsigned cast keeps a
    // byte of 0x80 or more from being sign-extended over the others.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(b[static_cast<std::size_t>(i)]);
    return value;
  }
  int I32() { return static_cast<int>(U32()); }
  float F32() {
    const float value = AtlasFloat(U32());
    // Refuses NaN and infinities here, so no caller has to.
    if (!std::isfinite(value)) Fail("holds a number that is not finite");
    return value;
  }
  // Bounds a count before it is used to size a vector, so a damaged file cannot ask for billions
  // of entries.
  std::uint32_t Count(std::uint32_t most, const char* what) {
    const std::uint32_t count = U32();
    if (count > most) Fail(std::string("claims ") + std::to_string(count) + " " + what);
    return count;
  }
  bool AtEnd() const { return _at == _bytes.size(); }

 private:
  std::string_view _bytes;
  const std::string& _name;
  std::size_t _at = 0;
};
}  // namespace

std::string FontAtlasFile::Write(const FontAtlas& atlas) {
  AtlasWriter out;
  out.Bytes(AtlasTag);
  out.U32(static_cast<std::uint32_t>(atlas.Width));
  out.U32(static_cast<std::uint32_t>(atlas.Height));
  for (float value : {atlas.BakedSize, atlas.Spread, atlas.Ascent, atlas.Descent, atlas.LineGap}) out.F32(value);
  // The edge value is a single byte, so what follows it is not aligned to four; the reader goes
  // byte by byte and does not mind.
  out.Bytes(std::string_view(reinterpret_cast<const char*>(&atlas.EdgeValue), 1));
  out.U32(static_cast<std::uint32_t>(atlas.Glyphs.size()));
  out.U32(static_cast<std::uint32_t>(atlas.Kerning.size()));
  for (const FontGlyph& g : atlas.Glyphs) {
    out.U32(g.CodePoint);
    for (float value : {g.Advance, g.QuadMin.x, g.QuadMin.y, g.QuadSize.x, g.QuadSize.y}) out.F32(value);
    for (int value : {g.AtlasMin.x, g.AtlasMin.y, g.AtlasSize.x, g.AtlasSize.y}) out.I32(value);
  }
  for (const KerningPair& k : atlas.Kerning) {
    out.U32(k.First);
    out.U32(k.Second);
    out.F32(k.Adjust);
  }
  out.Bytes(std::string_view(reinterpret_cast<const char*>(atlas.Texels.data()), atlas.Texels.size()));
  return out.Take();
}

FontAtlas FontAtlasFile::Read(std::string_view bytes, const std::string& name) {
  AtlasReader in(bytes, name);
  if (in.Take(AtlasTag.size()) != AtlasTag) in.Fail("is not a font atlas (no \"ZFA1\" tag)");
  FontAtlas atlas;
  // Read as unsigned, so a negative size turns into a huge one and fails the upper limit. Passing
  // both tests also makes the casts to int lossless.
  const std::uint32_t width = in.U32(), height = in.U32();
  if (width == 0 || height == 0 || width > LargestAtlasSide || height > LargestAtlasSide)
    in.Fail("has an atlas of " + std::to_string(width) + " x " + std::to_string(height) + " texels");
  atlas.Width = static_cast<int>(width);
  atlas.Height = static_cast<int>(height);
  for (float* value : {&atlas.BakedSize, &atlas.Spread, &atlas.Ascent, &atlas.Descent, &atlas.LineGap})
    *value = in.F32();
  // Written as negated comparisons so that zero and negative values are both refused.
  if (!(atlas.BakedSize > 0.0f) || !(atlas.Spread > 0.0f)) in.Fail("has no baked size or spread");
  atlas.EdgeValue = static_cast<std::uint8_t>(in.Take(1)[0]);
  atlas.Glyphs.resize(in.Count(MostAtlasEntries, "glyphs"));
  // Both counts stand before the first glyph record, so both are read before either loop.
  atlas.Kerning.resize(in.Count(MostAtlasEntries, "kerning pairs"));
  for (FontGlyph& g : atlas.Glyphs) {
    g.CodePoint = in.U32();
    for (float* value : {&g.Advance, &g.QuadMin.x, &g.QuadMin.y, &g.QuadSize.x, &g.QuadSize.y}) *value = in.F32();
    for (int* value : {&g.AtlasMin.x, &g.AtlasMin.y, &g.AtlasSize.x, &g.AtlasSize.y}) *value = in.I32();
    // Compares the size with the room left instead of adding, which could overflow an int: in an
    // atlas 4096 wide, a glyph at x 4090 and 10 wide fails because 10 exceeds 6. The tests for
    // negatives come first, so the subtraction cannot overflow either.
    const bool inside = g.AtlasMin.x >= 0 && g.AtlasMin.y >= 0 && g.AtlasSize.x >= 0 && g.AtlasSize.y >= 0 &&
                        g.AtlasSize.x <= atlas.Width - g.AtlasMin.x && g.AtlasSize.y <= atlas.Height - g.AtlasMin.y;
    if (!inside) in.Fail("places the glyph of code point " + std::to_string(g.CodePoint) + " outside its atlas");
  }
  for (KerningPair& k : atlas.Kerning) {
    k.First = in.U32();
    k.Second = in.U32();
    k.Adjust = in.F32();
  }
  // Widened before multiplying; with both sides at 4096 this is 16,777,216 bytes.
  const std::string_view texels = in.Take(static_cast<std::size_t>(width) * height);
  atlas.Texels.assign(texels.begin(), texels.end());
  // The texels come last, so leftover bytes mean the counts and the contents disagree.
  if (!in.AtEnd()) in.Fail("runs on past its texels");
  // Lookups work whatever order the file's entries were in.
  atlas.SortForLookup();
  return atlas;
}

}  // namespace Tamber::Engine
