#pragma once
// Random 128-bit identifiers, from a source of their own (not the game's `Random`), so that
// shuffles by identifier do not disturb seeded play.
#include <algorithm>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

/// Puts `items` in a random order by giving each a fresh identifier as its sort key: a
/// shuffle apart from the game's seeded generator (chest prizes, the shop's bouncing tiles).
template <class T>
void ShuffleByGuid(std::vector<T>& items) {
  std::vector<std::pair<Guid, T>> keyed;
  keyed.reserve(items.size());
  for (T& item : items) keyed.emplace_back(Guid::NewGuid(), std::move(item));
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < items.size(); ++i) items[i] = std::move(keyed[i].second);
}

}  // namespace Tamber::Engine
