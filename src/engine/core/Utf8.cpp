/*
 * Turns UTF-8 bytes into code points and back, one at a time. Decoding classifies the first byte,
 * which fixes the length and the range of the second byte, then folds in six bits from each
 * further byte. A caller walks a text by adding each returned length to its offset. The boundary
 * search reuses the decoder to tell a whole character from stray bytes.
 */
#include "engine/core/Utf8.h"

namespace Tamber::Engine {
namespace {
bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

// The allowed range of the second byte after a given lead byte (the rest are always
// 0x80..0xBF); this is what rules out overlong forms, surrogates and values past U+10FFFF.
struct LeadInfo {
  int Length;
  unsigned char SecondMin, SecondMax;
};

LeadInfo Lead(unsigned char byte) {
  // C0 and C1 are left out because they could only spell values below 0x80, which take one byte.
  if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
  // After E0, a second byte below A0 would spell a value under 0x800, which fits in two bytes.
  if (byte == 0xE0) return {3, 0xA0, 0xBF};
  // After ED, a second byte of A0 or more would land in the surrogates D800 to DFFF.
  if (byte == 0xED) return {3, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
  if (byte == 0xF0) return {4, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
  if (byte == 0xF4) return {4, 0x80, 0x8F};
  // Length 0 marks a byte that cannot start a character: 80 to C1, or F5 and above.
  return {0, 0, 0};
}
}  // namespace

DecodedCodePoint DecodeUtf8(std::string_view text, std::size_t offset) {
  // The length is 0 here, so a decoding loop must stop at the end of the text or it would never
  // advance.
  if (offset >= text.size()) return {};
  const auto first = static_cast<unsigned char>(text[offset]);
  if (first < 0x80) return {first, 1};
  const LeadInfo lead = Lead(first);
  if (lead.Length == 0) return {ReplacementCharacter, 1};
  // The mask drops the length bits of the lead byte. For E2 82 AC it keeps 2, and the loop then
  // makes 0x82 and 0x20AC.
  char32_t value = first & (0xFFu >> (lead.Length + 1));
  for (int i = 1; i < lead.Length; ++i) {
    const std::size_t at = offset + static_cast<std::size_t>(i);
    if (at >= text.size()) return {ReplacementCharacter, static_cast<std::size_t>(i)};
    const auto byte = static_cast<unsigned char>(text[at]);
    const bool allowed = i == 1 ? byte >= lead.SecondMin && byte <= lead.SecondMax : IsContinuation(byte);
    // Only the good bytes before this one are consumed, so the offending byte is decoded afresh:
    // E2 82 41 gives one U+FFFD of length 2, then 'A'.
    if (!allowed) return {ReplacementCharacter, static_cast<std::size_t>(i)};
    value = (value << 6) | (byte & 0x3Fu);
  }
  return {value, static_cast<std::size_t>(lead.Length)};
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  // Replacing the value before the size tests lets U+FFFD take the ordinary three-byte branch.
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = ReplacementCharacter;
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

std::size_t Utf8Boundary(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return text.size();
  std::size_t start = offset;
  while (start > 0 && offset - start < 3 && IsContinuation(static_cast<unsigned char>(text[start]))) --start;
  // In E2 82 AC, offset 2 steps back to 0, where length 3 reaches past it, so 0 is returned. In 41
  // 80, offset 1 also steps back to 0, but length 1 stops short and 1 is returned.
  const DecodedCodePoint decoded = DecodeUtf8(text, start);
  // Only step back when the character found really spans `offset`; otherwise cut where asked.
  return start + decoded.Length > offset ? start : offset;
}

}  // namespace Tamber::Engine
