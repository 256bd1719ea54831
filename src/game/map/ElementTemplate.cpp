#include "game/map/ElementTemplate.h"

#include <array>

namespace Tamber::Zemrold {

namespace {
constexpr std::array<std::string_view, 6> KindNames{"Wall", "Floor", "Meta", "Spawn", "Diamond", "Key"};
}

std::string_view ElementKindName(ElementKind kind) { return KindNames.at(static_cast<std::size_t>(kind)); }

std::optional<ElementKind> ElementKindFromName(std::string_view name) {
  for (std::size_t i = 0; i < KindNames.size(); ++i)
    if (KindNames[i] == name) return static_cast<ElementKind>(i);
  return std::nullopt;
}

}  // namespace Tamber::Zemrold
