#pragma once
// Random 128-bit identifiers, from a source of their own (not the game's `Random`), so that
// shuffles by identifier do not disturb seeded play.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Tamber::Engine {

struct Guid {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  static Guid NewGuid();
  /// The same identifier for the same text, for a thing that may be named twice (an event
  /// reported again after a crash) and must be recognised as one.
  static Guid FromName(std::string_view name);
  /// The usual 8-4-4-4-12 lower-case hex form.
  std::string ToString() const;
  friend auto operator<=>(const Guid&, const Guid&) = default;
};

}  // namespace Tamber::Engine
