#pragma once
// A baked font atlas as a file: the build bakes the interface's font once and ships the
// result among the assets, so that a start reads it instead of baking it (tens of
// milliseconds). Little-endian, in order: the tag "ZFA1"; width, height (u32); baked size,
// spread, ascent, descent, line gap (f32); the edge value (u8); the glyph and kerning counts
// (u32); each glyph (code point u32, advance and quad min/size f32, atlas min/size i32); each
// kerning pair (two code points u32, the adjustment f32); the texels, row after row.
// A file that is cut short, too long or inconsistent is refused with an error naming it.
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/ui/text/FontAtlas.h"

namespace Tamber::Engine {

class FontAtlasFileError : public std::runtime_error {
 public:
  FontAtlasFileError(const std::string& file, const std::string& what) : std::runtime_error(file + ": " + what) {}
};

struct FontAtlasFile {
  static std::string Write(const FontAtlas& atlas);
  /// The atlas in `bytes`, ready for lookups; `name` is what an error calls the file.
  static FontAtlas Read(std::string_view bytes, const std::string& name);
};

}  // namespace Tamber::Engine
