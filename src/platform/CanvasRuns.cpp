#include "platform/CanvasRuns.h"

#include <algorithm>

namespace Tamber::Platform {

using namespace Engine;

namespace {
bool ReadsTexture(UiShape shape) { return shape == UiShape::Sprite || shape == UiShape::Glyph; }

// Quads that only touch share no pixel.
bool Overlaps(const CanvasRuns::Run& run, const UiQuad& quad) {
  return quad.Min.x < run.Max.x && run.Min.x < quad.Max.x && quad.Min.y < run.Max.y && run.Min.y < quad.Max.y;
}

bool Takes(const CanvasRuns::Run& run, std::size_t kind, unsigned texture, bool readsTexture) {
  return run.Kind == kind && (!readsTexture || !run.Textured || run.Texture == texture);
}
}  // namespace

std::uint32_t CanvasRuns::Join(const UiQuad& quad, std::size_t kind, unsigned texture) {
  const bool readsTexture = ReadsTexture(quad.Shape);
  const std::size_t oldest = _runs.size() > LookBack ? _runs.size() - LookBack : 0;
  for (std::size_t r = _runs.size(); r-- > oldest;) {
    Run& run = _runs[r];
    if (Takes(run, kind, texture, readsTexture)) {
      run.Min = glm::min(run.Min, quad.Min);
      run.Max = glm::max(run.Max, quad.Max);
      if (readsTexture && !run.Textured) {
        run.Texture = texture;
        run.Textured = true;
      }
      ++run.Count;
      return static_cast<std::uint32_t>(r);
    }
    if (Overlaps(run, quad)) break;  // it must stay drawn over this run
  }
  _runs.push_back({kind, readsTexture ? texture : 0u, readsTexture, 0, 1, quad.Min, quad.Max});
  return static_cast<std::uint32_t>(_runs.size() - 1);
}

void CanvasRuns::Build(const DrawList& list, const KindOf& kindOf, const TextureOf& textureOf) {
  _runs.clear();
  _runOf.assign(list.UiQuads.size(), Unseen);
  _textures.assign(list.UiQuads.size(), nullptr);
  // What lies under a quad that hides the whole picture is not drawn, nor what lies beside
  // the screen (a paged view's other pages).
  const auto shown = static_cast<std::uint32_t>(std::max(list.UiCover, 0));
  const Run screen{0, 0, false, 0, 0, Vec2(0.0f), list.UiScreenSize};
  for (const UiBatch& batch : list.UiBatches) {
    const unsigned texture = textureOf(batch.Texture.get());
    for (std::uint32_t q = std::max(batch.First, shown); q < batch.First + batch.Count; ++q) {
      const UiQuad& quad = list.UiQuads[q];
      if (!Overlaps(screen, quad)) continue;
      _runOf[q] = Join(quad, kindOf(quad.Shape), texture);
      _textures[q] = batch.Texture.get();
    }
  }
  // Each run's quads together, in their own order: a counting sort by run.
  std::uint32_t first = 0;
  for (Run& run : _runs) {
    run.First = first;
    first += run.Count;
    run.Count = 0;
  }
  _order.resize(first);
  for (std::uint32_t q = 0; q < _runOf.size(); ++q) {
    if (_runOf[q] == Unseen) continue;
    Run& run = _runs[_runOf[q]];
    _order[run.First + run.Count++] = q;
  }
}

}  // namespace Tamber::Platform
