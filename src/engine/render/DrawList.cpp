#include "engine/render/DrawList.h"

#include "engine/render/Texture.h"

namespace Tamber::Engine {

bool DrawList::Covers(const UiQuad& quad) const { return quad.Tint.a >= 1.0f && FillsTheWindow(quad, UiScreenSize); }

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
