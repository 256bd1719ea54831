/*
 * Hands out square cells of fixed-size pages. Take looks for an open page of the asked side with a
 * free cell, then for a slot whose target was dropped, and appends a page last. Slots are never
 * erased, so the page index in a cell stays right while other pages go.
 */
#include "platform/GlPictureAtlas.h"

#include "platform/GlRenderTexture.h"

namespace Tamber::Platform {

GlPictureAtlas::GlPictureAtlas() = default;
GlPictureAtlas::~GlPictureAtlas() = default;

void GlPictureAtlas::Open(Page& page, int side) {
  page.Side = side;
  page.Target = std::make_unique<GlRenderTexture>(PageSide, PageSide);
  page.Free.clear();
  // Taken from the back: the first cell first.
  for (int y = PageSide - side; y >= 0; y -= side)
    for (int x = PageSide - side; x >= 0; x -= side) page.Free.push_back({x, y});
}

std::optional<GlPictureAtlas::Cell> GlPictureAtlas::Take(Engine::Vec2i size) {
  const int side = size.x;
  // Zero is turned away before the remainder, which would divide by it. A side of 1024 divides the
  // page but is refused: one cell would fill it.
  if (side <= 0 || size.y != side || PageSide % side != 0 || side > PageSide / 2) return std::nullopt;
  Page* chosen = nullptr;
  for (Page& page : _pages)
    if (page.Target && page.Side == side && !page.Free.empty()) chosen = &page;
  if (!chosen)
    for (Page& page : _pages)
      if (!page.Target) chosen = &page;
  if (!chosen) chosen = &_pages.emplace_back();
  if (!chosen->Target) Open(*chosen, side);
  const Engine::Vec2i origin = chosen->Free.back();
  chosen->Free.pop_back();
  return Cell{static_cast<std::size_t>(chosen - _pages.data()), origin, side};
}

void GlPictureAtlas::Give(const Cell& cell) {
  Page& page = _pages[cell.Page];
  page.Free.push_back(cell.Origin);
  // A full free list, 16 origins for a side of 256, means no cell is in use.
  if (static_cast<int>(page.Free.size()) == CellsPerPage(page.Side)) page.Target.reset();
}

}  // namespace Tamber::Platform
