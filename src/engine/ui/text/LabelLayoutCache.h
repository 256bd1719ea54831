#pragma once
// What a label holds between frames: its text parsed and laid out, done again only when the
// markup, the style, the box or the atlas changes. A label asks every frame; most frames it
// gets the stored layout back. A changed text of a length already seen (a count going from
// 12 to 13) is parsed and laid out in the storage kept from before, without allocating.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/text/FontAtlas.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/TextLayout.h"
#include "engine/ui/text/TextStyle.h"

namespace Tamber::Engine {

class LabelLayoutCache {
 public:
  /// The layout of `markup` in a box of `boxSize` canvas units.
  const TextLayout& Get(std::string_view markup, const TextStyle& style, Vec2 boxSize, const FontAtlas& atlas);
  /// Forces the next `Get` to lay out again (the atlas was rebaked in place).
  void Invalidate() { _valid = false; }
  /// How many times it has laid out (for tests and the diagnostics).
  std::uint64_t LayoutCount() const { return _layoutCount; }
  /// The text as last parsed (its runs and links).
  const RichText& Text() const { return _richText; }

 private:
  std::string _markup;
  TextStyle _style;
  Vec2 _boxSize{0.0f};
  const FontAtlas* _atlas = nullptr;
  bool _valid = false;
  std::uint64_t _layoutCount = 0;
  RichText _richText;
  TextLayout _layout;
};

}  // namespace Tamber::Engine
