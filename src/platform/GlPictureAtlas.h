#pragma once
// Shares off-screen targets between the pictures the game draws from its meshes (the skins'
// icons, the HUD's diamond and key): each square picture whose side divides a page takes a
// cell of a page of its side's cells, so a screen of icons reads one texture and its icons
// can be drawn together. A page is let go once none of its cells is in use.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace Tamber::Platform {

class GlRenderTexture;

class GlPictureAtlas {
 public:
  /// Sixteen skin icons or sixty-four HUD icons a page.
  static constexpr int PageSide = 1024;

  struct Cell {
    std::size_t Page = 0;
    Engine::Vec2i Origin{0};  ///< texels from the page's first row and column
    int Side = 0;
  };

  GlPictureAtlas();
  ~GlPictureAtlas();
  GlPictureAtlas(const GlPictureAtlas&) = delete;
  GlPictureAtlas& operator=(const GlPictureAtlas&) = delete;

  /// A free cell for a picture of `size`; none for a size that shares no page (not square,
  /// or not a side that divides the page into at least four cells).
  std::optional<Cell> Take(Engine::Vec2i size);
  /// The cell is free again; its page goes once all of its cells are.
  void Give(const Cell& cell);
  const GlRenderTexture& PageOf(const Cell& cell) const { return *_pages[cell.Page].Target; }

 private:
  struct Page {
    int Side = 0;  // its cells' side
    std::unique_ptr<GlRenderTexture> Target;
    std::vector<Engine::Vec2i> Free;
  };
  static int CellsPerPage(int side) { return (PageSide / side) * (PageSide / side); }
  void Open(Page& page, int side);

  std::vector<Page> _pages;
};

}  // namespace Tamber::Platform
