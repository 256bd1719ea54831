#pragma once
// Bakes the user interface's font (a TrueType file among the assets) into a `FontAtlas`:
// every character the game can show (printable ASCII, Latin-1, the typographic marks of
// downloaded texts, "…" and U+FFFD) as a signed distance field, with metrics and kerning.
// It runs once at start-up. A font file that is missing or broken stops start-up with a
// `FontBakeError` naming the file.
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/storage/AssetSource.h"
#include "engine/ui/text/FontAtlas.h"

namespace Tamber::Platform {

class FontBakeError : public std::runtime_error {
 public:
  FontBakeError(const std::string& file, const std::string& what)
      : std::runtime_error(file + ": " + what), _file(file) {}
  const std::string& File() const { return _file; }

 private:
  std::string _file;
};

struct FontBakeOptions {
  /// Em size in pixels; with the field's spread this keeps text crisp from half to twice
  /// the largest size a label uses on the reference canvas.
  float PixelSize = 48.0f;
  /// Distance in pixels the field covers on each side of an outline.
  int Spread = 6;
  /// Computes the field from the outlines themselves instead of from their coverage:
  /// exact but several times slower; used to check the fast field.
  bool ExactField = false;
};

class FontBaker {
 public:
  /// The asset UI text is drawn with.
  static constexpr const char* DefaultFontPath = "fonts/DejaVuSans.ttf";
  /// The same font baked with the default options by the build (zemrold-fontbake), which a
  /// start reads instead of baking the font (engine/ui/text/FontAtlasFile).
  static constexpr const char* DefaultAtlasPath = "fonts/DejaVuSans.atlas";

  static Engine::FontAtlas Bake(const Engine::AssetSource& assets, const std::string& path,
                                const FontBakeOptions& options = {});
  /// Bakes the font file's bytes; `name` is what errors call it.
  static Engine::FontAtlas BakeFile(std::string_view fontFile, const std::string& name,
                                    const FontBakeOptions& options = {});
  /// The characters baked when the font has them.
  static std::span<const char32_t> Characters();
};

}  // namespace Tamber::Platform
