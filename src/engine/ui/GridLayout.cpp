/*
 * Sizes and places the owner's children as a centred grid, overwriting each child's anchors,
 * pivot, size and position.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Tamber::Engine {

void GridLayout::Arrange() {
  const auto& children = Owner().GetTransform().Children();
  const int count = static_cast<int>(children.size());
  if (count == 0) return;
  // Fewer children than columns narrow the grid, so a short single row is still centred.
  const int columns = std::max(1, std::min(Columns, count));
  const int rows = (count + columns - 1) / columns;
  const Vec2 step = Cell + Spacing;
  // Centre of the top-left cell: three columns at a step of 110 start at x = -110.
  const Vec2 first{-0.5f * step.x * static_cast<float>(columns - 1), 0.5f * step.y * static_cast<float>(rows - 1)};
  for (int i = 0; i < count; ++i) {
    RectTransform& rect = RectTransform::Of(children[static_cast<std::size_t>(i)]->Owner());
    rect.SetAnchors(Vec2(0.5f), Vec2(0.5f));
    rect.SetPivot(Vec2(0.5f));
    rect.SetSizeDelta(Cell);
    rect.SetAnchoredPosition(first +
                             Vec2(step.x * static_cast<float>(i % columns), -step.y * static_cast<float>(i / columns)));
  }
}

}  // namespace Tamber::Engine
