#pragma once
// UTF-8 in and out for the user interface's text. Decoding never fails: each ill-formed
// sequence (stray continuation byte, overlong form, surrogate, beyond U+10FFFF, cut short)
// becomes one U+FFFD per maximal ill-formed part, so hostile or damaged text still shows.
#include <cstddef>
#include <string>
#include <string_view>

namespace Tamber::Engine {

inline constexpr char32_t ReplacementCharacter = U'\uFFFD';

struct DecodedCodePoint {
  char32_t CodePoint = 0;
  std::size_t Length = 0;  ///< bytes consumed, at least 1 unless the input was empty
};

/// Decodes the code point that starts at `text[offset]`.
DecodedCodePoint DecodeUtf8(std::string_view text, std::size_t offset);

/// Appends `codePoint` as UTF-8 (a surrogate or a value past U+10FFFF appends U+FFFD).
void AppendUtf8(std::string& out, char32_t codePoint);

/// The start of the code point holding byte `offset`, stepping back over at most three
/// continuation bytes: a cut there never splits a well-formed character.
std::size_t Utf8Boundary(std::string_view text, std::size_t offset);

}  // namespace Tamber::Engine
