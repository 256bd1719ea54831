#include "platform/CanvasRuns.h"

#include <algorithm>

namespace Tamber::Platform {

using namespace Engine;

namespace {
// Quads that only touch share no pixel.
bool Overlaps(Vec2 min, Vec2 max, const UiQuad& quad) {
  return quad.Min.x < max.x && min.x < quad.Max.x && quad.Min.y < max.y && min.y < quad.Max.y;
}

bool Takes(const CanvasRuns::Run& run, std::size_t kind, unsigned texture, bool readsTexture) {
  return run.Kind == kind && (!readsTexture || !run.Textured || run.Texture == texture);
}
}  // namespace

bool CanvasRuns::Overlaps(const Run& run, const UiQuad& quad, const DrawList& list) const {
  if (!Platform::Overlaps(run.Min, run.Max, quad)) return false;
  if (run.Count > LookWithin) return true;  // a long run of glyphs: its rectangle will do
  for (std::uint32_t q = run.Last; q != Unseen; q = _previous[q])
    if (Platform::Overlaps(list.UiQuads[q].Min, list.UiQuads[q].Max, quad)) return true;
  return false;
}

std::uint32_t CanvasRuns::Join(std::uint32_t index, std::size_t kind, unsigned texture, const DrawList& list) {
  const UiQuad& quad = list.UiQuads[index];
  const bool readsTexture = ReadsTexture(quad.Shape);
  // The earliest run it may join: every run after that one lies apart from it.
  std::size_t chosen = _runs.size();
  const std::size_t oldest = _runs.size() > LookBack ? _runs.size() - LookBack : 0;
  for (std::size_t r = _runs.size(); r-- > oldest;) {
    if (Takes(_runs[r], kind, texture, readsTexture)) chosen = r;
    if (Overlaps(_runs[r], quad, list)) break;  // it must stay drawn over this run
  }
  if (chosen == _runs.size()) _runs.push_back({kind, 0u, false, 0, 0, quad.Min, quad.Max});
  Run& run = _runs[chosen];
  run.Min = glm::min(run.Min, quad.Min);
  run.Max = glm::max(run.Max, quad.Max);
  if (readsTexture && !run.Textured) {
    run.Texture = texture;
    run.Textured = true;
  }
  ++run.Count;
  _previous[index] = run.Last;
  run.Last = index;
  return static_cast<std::uint32_t>(chosen);
}

void CanvasRuns::Build(const DrawList& list, const KindOf& kindOf, const TextureOf& textureOf) {
  _runs.clear();
  _runOf.assign(list.UiQuads.size(), Unseen);
  _previous.resize(list.UiQuads.size());
  // What lies under a quad that hides the whole picture is not drawn, nor what lies beside
  // the screen (a paged view's other pages).
  const auto shown = static_cast<std::uint32_t>(std::max(list.UiCover, 0));
  for (const UiBatch& batch : list.UiBatches) {
    const unsigned texture = textureOf(batch.Texture.get());
    for (std::uint32_t q = std::max(batch.First, shown); q < batch.First + batch.Count; ++q) {
      const UiQuad& quad = list.UiQuads[q];
      if (!Platform::Overlaps(Vec2(0.0f), list.UiScreenSize, quad)) continue;
      _runOf[q] = Join(q, kindOf(quad), texture, list);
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
