#include "engine/render/DrawList.h"

#include "engine/render/Texture.h"

namespace Tamber::Engine {

void DrawList::AddUiQuad(const UiQuad& quad, const std::shared_ptr<const Engine::Texture>& texture) {
  const auto index = static_cast<std::uint32_t>(UiQuads.size());
  UiQuads.push_back(quad);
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
