/*
 * Parses a small markup (b, color, size, link) into code points, style runs, link ids and plain
 * text. Parse empties the old output and hands itself to a Parser, whose Run walks the text once:
 * ApplyTag tries each '<' as a tag, and whatever is not an accepted tag goes through Append as
 * visible text. Open and Close change the stacks, and Append reads their tops to style each code
 * point. Bad markup is therefore never an error; it is simply shown.
 */
#include "engine/ui/text/RichText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Utf8.h"

namespace Tamber::Engine {
namespace {
constexpr char32_t Ellipsis = U'\u2026';
// The length of U+2026 in UTF-8.
constexpr std::size_t EllipsisBytes = 3;

// Folds only A to Z, and only in `text`, so `lowerName` must already be lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerName) {
  if (text.size() != lowerName.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != lowerName[i]) return false;
  }
  return true;
}

// A tag's value, with or without surrounding double quotes; none when the quotes are unbalanced.
std::optional<std::string_view> Unquote(std::string_view value) {
  if (!value.empty() && value.front() == '"') {
    // A lone quote is both front and back, hence the length test.
    if (value.size() < 2 || value.back() != '"') return std::nullopt;
    value = value.substr(1, value.size() - 2);
  }
  // Catches a quote left inside or only at the end, such as red".
  if (value.find('"') != std::string_view::npos) return std::nullopt;
  return value;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color> ParseColor(std::string_view value) {
  // Either #RRGGBB or #RRGGBBAA; the short form keeps the alpha of 1 set below.
  if (value.size() != 7 && value.size() != 9) return std::nullopt;
  if (value[0] != '#') return std::nullopt;
  std::array<float, 4> channels{0, 0, 0, 1};
  // i steps over digit pairs after the '#': i = 2 reads characters 3 and 4 into channel 1. In
  // #FF8000 green is 0x80, so 128 / 255, about 0.502.
  for (std::size_t i = 0; i + 1 < value.size(); i += 2) {
    const int high = HexDigit(value[i + 1]), low = HexDigit(value[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

// Digits with at most one point, whole: the standard's float from_chars where the library has
// it; the browser build's does not, and there strtod reads the same (no locale is ever set).
std::optional<double> ParseDigits(std::string_view value) {
  double number = 0;
#if __cpp_lib_to_chars >= 201611L
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // Stopping before the end counts as failure, so no trailing characters slip through.
  if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
#else
  // strtod needs a terminating zero, which a view does not promise, hence the copy.
  const std::string text(value);
  char* end = nullptr;
  number = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
#endif
  return number;
}

// "N" or "N%" with N made of digits and at most one point: no signs, exponents or infinities.
std::optional<float> ParseSize(std::string_view value, float baseSize) {
  const bool percent = !value.empty() && value.back() == '%';
  if (percent) value.remove_suffix(1);
  if (value.empty() || value.size() > 16) return std::nullopt;
  if (std::count(value.begin(), value.end(), '.') > 1) return std::nullopt;
  // Letting through only digits and points is what keeps out signs, exponents, "inf" and "nan",
  // which the number parsers may accept.
  if (!std::all_of(value.begin(), value.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }))
    return std::nullopt;
  if (value == ".") return std::nullopt;
  const std::optional<double> parsed = ParseDigits(value);
  if (!parsed) return std::nullopt;
  const double number = *parsed;
  // With a base size of 40, "150%" gives 60, while "150" is taken as it stands.
  const double size = percent ? baseSize * number / 100.0 : number;
  // Capped relative to the base size, so no tag can ask for glyphs of unbounded size.
  return static_cast<float>(std::min(size, static_cast<double>(baseSize * RichText::MaxSizeFactor)));
}
}  // namespace

// One pass over the markup. Open tags live on small fixed stacks, one per kind, so that a
// hostile text cannot make the parser allocate beyond the output itself.
class RichText::Parser {
 public:
  Parser(RichText& out, const TextStyle& base) : _out(out), _base(base) {}

  void Run(std::string_view markup) {
    std::size_t limit = markup.size();
    if (limit > MaxTextBytes) {
      // Cuts on a character boundary and leaves room for the ellipsis added at the end.
      limit = Utf8Boundary(markup, MaxTextBytes - EllipsisBytes);
      _out._truncated = true;
    }
    const std::string_view text = markup.substr(0, limit);
    std::size_t position = 0;
    while (position < text.size()) {
      if (text[position] == '<') {
        // The piece handed over is at most MaxTagLength long, so a '<' that is never closed costs
        // a short search and not one through the whole text.
        const std::size_t tagLength = ApplyTag(text.substr(position, MaxTagLength));
        if (tagLength > 0) {
          position += tagLength;
          continue;
        }
      }
      // A refused tag gets here with position still on its '<', so only that character is shown
      // and the rest is scanned afresh.
      const DecodedCodePoint decoded = DecodeUtf8(text, position);
      Append(decoded.CodePoint);
      position += decoded.Length;
    }
    // Goes through Append like other text, so it takes the style still open at the cut.
    if (_out._truncated) Append(Ellipsis);
  }

 private:
  template <class T>
  struct Stack {
    std::array<T, MaxNesting> Values{};
    int Depth = 0;
    // Returns a reference that may be to `fallback` itself, so the result has to be copied within
    // the same statement when a temporary such as -1 is passed.
    const T& Top(const T& fallback) const { return Depth > 0 ? Values[static_cast<std::size_t>(Depth - 1)] : fallback; }
    // Has no bounds check of its own; Open's limit on all open tags together keeps Depth below
    // MaxNesting here.
    void Push(const T& value) { Values[static_cast<std::size_t>(Depth++)] = value; }
  };

  // Bold needs no values, so a plain counter stands in for a stack.
  int OpenTags() const { return _colors.Depth + _sizes.Depth + _bold + _linkStack.Depth; }

  // The length of the tag at the start of `candidate` when it is a well-formed tag that was
  // applied; 0 when it is to be shown as text.
  std::size_t ApplyTag(std::string_view candidate) {
    const std::size_t close = candidate.find('>');
    // Also the outcome for a tag longer than the piece or cut off by the text limit.
    if (close == std::string_view::npos) return 0;
    const std::string_view inner = candidate.substr(1, close - 1);
    const bool applied = !inner.empty() && inner.front() == '/' ? Close(inner.substr(1)) : Open(inner);
    return applied ? close + 1 : 0;
  }

  bool Close(std::string_view name) {
    // Each kind is closed on its own, so tags may overlap: in <b><size=20>x</b>y</size> the y is
    // no longer bold but still has size 20. Closing a kind that is not open returns false, and the
    // tag is shown.
    auto pop = [](auto& stack) {
      if (stack.Depth == 0) return false;
      --stack.Depth;
      return true;
    };
    if (EqualsIgnoringCase(name, "color")) return pop(_colors);
    if (EqualsIgnoringCase(name, "size")) return pop(_sizes);
    if (EqualsIgnoringCase(name, "link")) return pop(_linkStack);
    if (EqualsIgnoringCase(name, "b")) {
      if (_bold == 0) return false;
      --_bold;
      return true;
    }
    return false;
  }

  bool Open(std::string_view inner) {
    // Tested before any push, since the stacks rely on it.
    if (OpenTags() >= MaxNesting) return false;
    if (EqualsIgnoringCase(inner, "b")) {
      ++_bold;
      return true;
    }
    const std::size_t equals = inner.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view name = inner.substr(0, equals);
    // Splits at the first '=', so a link's id may contain more of them.
    const std::optional<std::string_view> value = Unquote(inner.substr(equals + 1));
    if (!value) return false;
    if (EqualsIgnoringCase(name, "color")) {
      const std::optional<Color> color = ParseColor(*value);
      if (color) _colors.Push(*color);
      return color.has_value();
    }
    if (EqualsIgnoringCase(name, "size")) {
      const std::optional<float> size = ParseSize(*value, _base.FontSize);
      if (size) _sizes.Push(*size);
      return size.has_value();
    }
    if (EqualsIgnoringCase(name, "link")) {
      if (value->empty()) return false;
      _linkStack.Push(AddLink(*value));
      return true;
    }
    return false;
  }

  int AddLink(std::string_view id) {
    // Ids share one buffer and are kept as offset and length, because the buffer may move as it
    // grows: "home" then "shop" become (0, 4) and (4, 4). The offset is taken before the id is
    // appended.
    _out._links.push_back({static_cast<std::uint32_t>(_out._linkChars.size()), static_cast<std::uint32_t>(id.size())});
    _out._linkChars.append(id);
    return static_cast<int>(_out._links.size() - 1);
  }

  // Adds one code point in the current style. Each one either lengthens the last run or starts a
  // new one at its own index, so the runs cover the code points in order without gaps.
  void Append(char32_t codePoint) {
    TextRun style;
    style.First = static_cast<std::uint32_t>(_out._codePoints.size());
    style.Count = 1;
    style.TextColor = _colors.Top(_base.TextColor);
    style.Size = _sizes.Top(_base.FontSize);
    style.Bold = _bold > 0;
    // -1 marks text outside any link.
    style.Link = _linkStack.Top(-1);
    if (!_out._runs.empty() && _out._runs.back().SameStyle(style))
      ++_out._runs.back().Count;
    else
      _out._runs.push_back(style);
    _out._codePoints.push_back(codePoint);
    AppendUtf8(_out._plainText, codePoint);
  }

  RichText& _out;
  const TextStyle& _base;
  Stack<Color> _colors;
  Stack<float> _sizes;
  Stack<int> _linkStack;
  int _bold = 0;
};

void RichText::Parse(std::string_view markup, const TextStyle& base) {
  // The output is only ever appended to, so leftovers would run into the new text.
  _codePoints.clear();
  _runs.clear();
  _links.clear();
  _linkChars.clear();
  _plainText.clear();
  _truncated = false;
  Parser(*this, base).Run(markup);
}

std::string_view RichText::LinkId(int index) const {
  // Covers the -1 of a run without a link, so a caller can pass a run's Link straight in.
  if (index < 0 || index >= LinkCount()) return {};
  const LinkSpan& span = _links[static_cast<std::size_t>(index)];
  // The view points into _linkChars and holds only until the next Parse.
  return std::string_view(_linkChars).substr(span.Offset, span.Length);
}

}  // namespace Tamber::Engine
