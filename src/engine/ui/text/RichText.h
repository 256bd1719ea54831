#pragma once
// A label's markup turned into styled runs of code points. Tags: <color=#RRGGBB>,
// <color=#RRGGBBAA>, <size=N> (canvas units), <size=N%> (of the base size), <b>,
// <link="id">, each closed by </color>, </size>, </b>, </link>; a closing tag ends the
// innermost open tag of its kind. Texts from outside (a downloaded policy) go in unchanged,
// so the parser is bounded: anything it cannot read as a tag is shown as literal text,
// never dropped and never a failure. Parsing again reuses the storage already held, so a
// label whose text changes to one of the same length allocates nothing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/text/TextStyle.h"

namespace Tamber::Engine {

/// Consecutive code points drawn in one style.
struct TextRun {
  std::uint32_t First = 0;  ///< index of the first code point in `RichText::CodePoints()`
  std::uint32_t Count = 0;
  Color TextColor;
  float Size = 0.0f;  ///< em size in canvas units
  bool Bold = false;
  int Link = -1;  ///< index of the link it belongs to, or -1

  bool SameStyle(const TextRun& other) const {
    return TextColor == other.TextColor && Size == other.Size && Bold == other.Bold && Link == other.Link;
  }
};

class RichText {
 public:
  /// Bytes of markup read; past this the text is cut (at a character boundary) and ends in "…".
  static constexpr std::size_t MaxTextBytes = 64 * 1024;
  /// Longest tag in bytes, from "<" to ">" inclusive; a longer one is literal text.
  static constexpr std::size_t MaxTagLength = 128;
  /// Tags open at once; one more is literal text.
  static constexpr int MaxNesting = 16;
  /// Largest size a tag may ask for, in multiples of the base size.
  static constexpr float MaxSizeFactor = 2.0f;

  RichText() = default;
  RichText(std::string_view markup, const TextStyle& base) { Parse(markup, base); }

  /// Replaces the content with `markup` read against the base size and colour of `base`.
  void Parse(std::string_view markup, const TextStyle& base);

  std::span<const char32_t> CodePoints() const { return _codePoints; }
  std::span<const TextRun> Runs() const { return _runs; }
  int LinkCount() const { return static_cast<int>(_links.size()); }
  /// The id written in the link's markup; empty for an index out of range.
  std::string_view LinkId(int index) const;
  /// The text without its tags, UTF-8 (ill-formed input appears as U+FFFD).
  const std::string& PlainText() const { return _plainText; }
  /// Whether the markup was longer than `MaxTextBytes`.
  bool Truncated() const { return _truncated; }

 private:
  struct LinkSpan {
    std::uint32_t Offset = 0, Length = 0;
  };
  class Parser;

  std::vector<char32_t> _codePoints;
  std::vector<TextRun> _runs;
  std::vector<LinkSpan> _links;
  std::string _linkChars;
  std::string _plainText;
  bool _truncated = false;
};

}  // namespace Tamber::Engine
