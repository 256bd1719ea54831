/*
 * Keeps one parsed and laid-out text and redoes only the steps whose inputs differ from the stored
 * ones.
 */
#include "engine/ui/text/LabelLayoutCache.h"

namespace Tamber::Engine {

const TextLayout& LabelLayoutCache::Get(std::string_view markup, const TextStyle& style, Vec2 boxSize,
                                        const FontAtlas& atlas) {
  if (_valid && markup == _markup && style == _style && boxSize == _boxSize && &atlas == _atlas) return _layout;
  // Parsing uses just these inputs, so a new box size only repeats the layout. Compared before the
  // old values are overwritten below.
  const bool textChanged =
      !_valid || markup != _markup || style.FontSize != _style.FontSize || style.TextColor != _style.TextColor;
  _markup.assign(markup);
  _style = style;
  _boxSize = boxSize;
  _atlas = &atlas;
  if (textChanged) _richText.Parse(_markup, _style);
  _layout.Build(_richText, atlas, _style, _boxSize);
  _valid = true;
  ++_layoutCount;
  return _layout;
}

}  // namespace Tamber::Engine
