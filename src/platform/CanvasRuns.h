#pragma once
// Groups a frame's canvas quads into runs that one draw call each can draw: quads of one
// shader kind that read the same texture. A quad may move back to join an earlier run of its
// kind when it overlaps nothing drawn in between, so the picture stays what the painter's
// order gives, while a screen's boxes, glyphs and pictures take a handful of draws instead of
// one per change of kind or texture. Needs no GL: the canvas pass draws what it says.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace Tamber::Platform {

class CanvasRuns {
 public:
  struct Run {
    std::size_t Kind = 0;
    unsigned Texture = 0;     ///< the renderer's texture its sprites and glyphs read
    bool Textured = false;    ///< false while it holds shapes only, which read none
    std::uint32_t First = 0;  ///< into Order()
    std::uint32_t Count = 0;
    Engine::Vec2 Min{0.0f}, Max{0.0f};  ///< the rectangle around its quads
    std::uint32_t Last = UINT32_MAX;    ///< its last quad while it is built
  };
  /// The shader kind a quad is drawn with.
  using KindOf = std::function<std::size_t(const Engine::UiQuad&)>;
  /// The renderer's texture that holds a texture.
  using TextureOf = std::function<unsigned(const Engine::Texture*)>;

  /// How many runs back a quad looks for one to join: enough for a screen's panels and
  /// their labels, while a long list of glyphs costs a bounded look each.
  static constexpr std::size_t LookBack = 32;
  /// Runs of up to this many quads are looked at quad by quad; a longer one (a page of text)
  /// by the rectangle around it.
  static constexpr std::uint32_t LookWithin = 64;

  /// Reuses its storage from frame to frame.
  void Build(const Engine::DrawList& list, const KindOf& kindOf, const TextureOf& textureOf);
  const std::vector<Run>& Runs() const { return _runs; }
  /// The list's quad indices in drawing order: each run's quads together, runs in order.
  const std::vector<std::uint32_t>& Order() const { return _order; }

 private:
  /// The run quad `index` joins (a new one at the end when none may take it).
  std::uint32_t Join(std::uint32_t index, std::size_t kind, unsigned texture, const Engine::DrawList& list);
  bool Overlaps(const Run& run, const Engine::UiQuad& quad, const Engine::DrawList& list) const;

  static constexpr std::uint32_t Unseen = UINT32_MAX;  // a quad no run draws

  std::vector<Run> _runs;
  std::vector<std::uint32_t> _runOf;
  std::vector<std::uint32_t> _previous;  // per quad: the one before it in its run
  std::vector<std::uint32_t> _order;
};

}  // namespace Tamber::Platform
