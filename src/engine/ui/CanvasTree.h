#pragma once
// One canvas's objects flattened in tree order (depth first, children in order), with what
// each carries (graphic, fade group, hit area, button) looked up once when the tree is
// flattened. Layout walks it for dirty subtrees only; the gates pass carries alpha, pointer
// blocking, interactability and activity down from parents, passing over subtrees closed
// since the pass before; drawing walks it in order and skips whole hidden subtrees. Internal
// to the canvas.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Tamber::Engine {

class Button;
class FadeGroup;
class Graphic;
class GroupPicture;
class HitArea;
class RectTransform;
struct DrawList;

struct CanvasNode {
  RectTransform* Rect = nullptr;
  Engine::Graphic* Graphic = nullptr;
  FadeGroup* Fade = nullptr;
  HitArea* Hit = nullptr;
  Engine::Button* Button = nullptr;
  GroupPicture* Picture = nullptr;
  std::int32_t Parent = -1;  ///< index; -1 for the canvas's own object
  std::uint32_t End = 0;     ///< one past the last node of its subtree
  // From the last gates pass that reached the node.
  bool Gated = false;  ///< a gates pass has reached it since the tree was flattened
  bool Shown = false;  ///< active, with every parent active
  bool Blocks = true;
  bool Interactable = true;
  float Alpha = 1.0f;

  /// Nothing of its subtree is drawn or catches the pointer.
  bool Closed() const { return !Shown || (Alpha <= 0.0f && !Blocks); }
};

class CanvasTree {
 public:
  /// Flattens the tree under `root`; the hit areas found are stamped with `stamp` and given
  /// draw orders above `orderBase`.
  void Rebuild(RectTransform& root, std::uint64_t stamp, std::uint64_t orderBase);
  /// Places the root at `rootSize` units, `pixelsPerUnit` pixels each, then lays out every
  /// dirty subtree (a dirty root: everything).
  /// The root spans `rootSize` units from `rootMin` (the safe area's corner, in units).
  void Layout(const Vec2& rootMin, const Vec2& rootSize, float pixelsPerUnit);
  /// `minTouch`: the least width and height, in pixels, a button catches the pointer over
  /// (its picture may be smaller: a finger is not).
  /// A subtree closed in this pass and the one before is passed over (its nodes keep what
  /// they were given when it closed) unless `everyNode`.
  void UpdateGates(bool rootActive, float minTouch = 0.0f, bool everyNode = false);
  /// The shown graphics' quads, in tree order, with their alpha; a subtree under a group
  /// picture as that picture shows it.
  void AppendDraw(DrawList& list) const;
  /// The quads of the shown subtree at node `index` (itself included) but its buttons', each
  /// with its alpha over the node's own: what a group picture holds.
  void AppendSubtree(DrawList& list, std::size_t index) const;
  /// The quads of the shown buttons beneath node `index`, as they show: drawn over its group
  /// picture, so that pressing one draws no picture again.
  void AppendButtons(DrawList& list, std::size_t index) const;

  const std::vector<CanvasNode>& Nodes() const { return _nodes; }
  /// Whether a node holds a group picture.
  bool HasPictures() const { return _pictures; }

 private:
  void Visit(RectTransform& rect, std::int32_t parent, Engine::Button* clickTarget, std::uint64_t stamp,
             std::uint64_t orderBase);
  void LayOut(std::size_t index);
  /// Whole: group pictures draw theirs; Plain: every graphic; Picture: every graphic but the
  /// buttons' beneath the first node.
  enum class Walk { Whole, Plain, Picture };
  /// Nodes [from, to), their alphas times `alphaScale`.
  void AppendRange(DrawList& list, std::size_t from, std::size_t to, float alphaScale, Walk walk) const;

  std::vector<CanvasNode> _nodes;
  bool _landscape = false;  ///< the root is wider than tall: landscape placements apply
  bool _pictures = false;
};

}  // namespace Tamber::Engine
