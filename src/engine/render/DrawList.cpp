#include "engine/render/DrawList.h"

#include "engine/render/Texture.h"

namespace Tamber::Engine {

bool DrawList::Covers(const UiQuad& quad) const {
  const bool opaque = quad.Shape == UiShape::Box && quad.Param <= 0.0f && quad.Tint.a >= 1.0f;
  const bool whole = UiScreenSize.x > 0.0f && UiScreenSize.y > 0.0f && quad.Min.x <= 0.0f && quad.Min.y <= 0.0f &&
                     quad.Max.x >= UiScreenSize.x && quad.Max.y >= UiScreenSize.y;
  return opaque && whole;
}

void DrawList::AddUiQuad(const UiQuad& quad, const std::shared_ptr<const Engine::Texture>& texture) {
  const auto index = static_cast<std::uint32_t>(UiQuads.size());
  UiQuads.push_back(quad);
  if (Covers(quad)) UiCover = static_cast<int>(index);
  if (!UiBatches.empty()) {
    UiBatch& last = UiBatches.back();
    // Shapes read no texture, so they ride along with whatever the batch binds.
    if (!texture || !last.Texture || last.Texture == texture) {
      if (!last.Texture) last.Texture = texture;
      ++last.Count;
      return;
    }
  }
  UiBatches.push_back({texture, index, 1});
}

}  // namespace Tamber::Engine
