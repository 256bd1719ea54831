#pragma once
// The authored template of one kind of map element, as plain data: what the element is
// (its kind decides how the grid and the donut treat it) and how it looks. The scene
// object is made from it when a level is built.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "game/rules/DonutOrientation.h"

namespace Tamber::Zemrold {

enum class ElementKind : std::int32_t { Wall, Floor, Meta, Spawn, Diamond, Key };

std::string_view ElementKindName(ElementKind kind);
std::optional<ElementKind> ElementKindFromName(std::string_view name);

/// Walls and the finish stop the donut; everything else is passed over.
inline bool IsBlockingKind(ElementKind kind) { return kind == ElementKind::Wall || kind == ElementKind::Meta; }

struct ElementCollider {
  std::string Shape;           ///< "box" or "sphere"
  Engine::Vec3 Size{1, 1, 1};  ///< box extents, or the sphere's diameter in x
  bool IsTrigger = false;      ///< collected by touch rather than a solid body
};

struct ElementTemplate {
  ElementKind Kind = ElementKind::Floor;
  std::string Mesh;
  std::string Material;
  Engine::Color Color = Engine::Color::White();
  std::optional<ElementCollider> Collider;
  DonutOrientation SpawnOrientation = DonutOrientation::Laying;  ///< read for a `Spawn` only
};

}  // namespace Tamber::Zemrold
