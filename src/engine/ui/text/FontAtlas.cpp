/*
 * Finds glyphs and kerning pairs by binary search. Both lookups rely on the order SortForLookup
 * sets up, so it has to run after the vectors are filled or changed.
 */
#include "engine/ui/text/FontAtlas.h"

#include <algorithm>

namespace Tamber::Engine {

const FontGlyph* FontAtlas::Find(char32_t codePoint) const {
  const auto found = std::lower_bound(Glyphs.begin(), Glyphs.end(), codePoint,
                                      [](const FontGlyph& glyph, char32_t wanted) { return glyph.CodePoint < wanted; });
  // The search stops at the first glyph not below the wanted one, so equality is still to be
  // checked: looking for 66 among 65 and 67 lands on 67. The pointer holds only while Glyphs is
  // unchanged.
  return found != Glyphs.end() && found->CodePoint == codePoint ? &*found : nullptr;
}

float FontAtlas::KerningBetween(char32_t first, char32_t second) const {
  const auto before = [](const KerningPair& pair, std::pair<char32_t, char32_t> wanted) {
    // Compares First, then Second, as the sort does.
    return std::pair(pair.First, pair.Second) < wanted;
  };
  const auto found = std::lower_bound(Kerning.begin(), Kerning.end(), std::pair(first, second), before);
  return found != Kerning.end() && found->First == first && found->Second == second ? found->Adjust : 0.0f;
}

void FontAtlas::SortForLookup() {
  std::sort(Glyphs.begin(), Glyphs.end(),
            [](const FontGlyph& a, const FontGlyph& b) { return a.CodePoint < b.CodePoint; });
  std::sort(Kerning.begin(), Kerning.end(), [](const KerningPair& a, const KerningPair& b) {
    return std::pair(a.First, a.Second) < std::pair(b.First, b.Second);
  });
}

}  // namespace Tamber::Engine
