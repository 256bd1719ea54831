/*
 * Keeps a hierarchy of rectangles as one array in which a parent precedes its children and each
 * node knows where its subtree ends, so a plain forward loop can inherit from parents and jump
 * over whole branches. Rebuild fills the array and marks every rectangle dirty, Layout turns
 * anchors into pixel rectangles, UpdateGates reads those for the hit areas, and the drawing walks
 * read the gates, so they must run in that order. Nodes hold bare pointers, which stay good only
 * until the hierarchy changes.
 */
#include "engine/ui/CanvasTree.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupPicture.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/RectTransform.h"

namespace Tamber::Engine {

void CanvasTree::Rebuild(RectTransform& root, std::uint64_t stamp, std::uint64_t orderBase) {
  _nodes.clear();
  Visit(root, -1, nullptr, stamp, orderBase);
  _pictures = std::any_of(_nodes.begin(), _nodes.end(), [](const CanvasNode& node) { return node.Picture; });
}

void CanvasTree::Visit(RectTransform& rect, std::int32_t parent, Engine::Button* clickTarget, std::uint64_t stamp,
                       std::uint64_t orderBase) {
  GameObject& object = rect.Owner();
  // Kept as an index: the visits to children push more nodes and may move the array, so a
  // reference to this node would not survive them.
  const auto index = static_cast<std::int32_t>(_nodes.size());
  CanvasNode node;
  node.Rect = &rect;
  node.Graphic = object.GetComponent<Engine::Graphic>();
  node.Fade = object.GetComponent<FadeGroup>();
  node.Hit = object.GetComponent<HitArea>();
  node.Button = object.GetComponent<Engine::Button>();
  node.Picture = object.GetComponent<GroupPicture>();
  node.Parent = parent;
  // Passed down by value, so a hit area clicks the nearest button at or above it, and siblings of
  // a button are unaffected.
  if (node.Button) {
    clickTarget = node.Button;
    node.Button->RefreshTint();
  }
  if (node.Hit) {
    node.Hit->_treeStamp = stamp;
    node.Hit->_drawOrder = orderBase + static_cast<std::uint64_t>(index) + 1;
    node.Hit->_clickTarget = clickTarget;
  }
  rect._dirty = true;
  _nodes.push_back(node);
  for (Transform* child : object.GetTransform().Children()) {
    GameObject& owner = child->Owner();
    if (owner.IsDestroyed() || owner.GetComponent<Canvas>()) continue;  // a nested canvas draws on its own
    if (RectTransform* childRect = owner.GetComponent<RectTransform>())
      Visit(*childRect, index, clickTarget, stamp, orderBase);
  }
  // Known only once the children are in. A root with children A and C, and B beneath A, gives
  // indices 0, 1, 3 and 2; A ends at 3 and the root at 4.
  _nodes[static_cast<std::size_t>(index)].End = static_cast<std::uint32_t>(_nodes.size());
}

void CanvasTree::Layout(const Vec2& rootMin, const Vec2& rootSize, float pixelsPerUnit) {
  if (_nodes.empty()) return;
  RectTransform& root = *_nodes[0].Rect;
  if (root._min != rootMin || root._size != rootSize || root._pixelScale != Vec2(pixelsPerUnit)) root._dirty = true;
  // A change of orientation also changes the root's size, so it comes with a full layout and no
  // rectangle keeps its placement for the other shape.
  _landscape = rootSize.x > rootSize.y;
  if (root._dirty) {
    root._min = rootMin;
    root._size = rootSize;
    root._offset = Vec2(0.0f);
    root._pixelScale = Vec2(pixelsPerUnit);
    root._screen = {rootMin * pixelsPerUnit, (rootMin + rootSize) * pixelsPerUnit};
    root._scaleCentre = root._screen.Min;
    root._dirty = false;
    for (std::size_t i = 1; i < _nodes.size(); ++i) LayOut(i);
    return;
  }
  // A clean node is stepped over singly, since something beneath it may be dirty. A dirty one
  // takes its whole subtree along, because each child's place derives from its parent's.
  for (std::size_t i = 1; i < _nodes.size();) {
    if (!_nodes[i].Rect->_dirty) {
      ++i;
      continue;
    }
    const std::size_t end = _nodes[i].End;
    for (std::size_t j = i; j < end; ++j) LayOut(j);
    i = end;
  }
}

void CanvasTree::LayOut(std::size_t index) {
  RectTransform& rect = *_nodes[index].Rect;
  const RectTransform& parent = *_nodes[static_cast<std::size_t>(_nodes[index].Parent)].Rect;
  const bool turned = _landscape && rect._hasLandscape;
  const LandscapePlacement& l = rect._landscape;
  const Vec2& pivot = turned ? l.Pivot : rect._pivot;
  const Vec2 anchorMin = parent._min + (turned ? l.AnchorMin : rect._anchorMin) * parent._size;
  const Vec2 anchorMax = parent._min + (turned ? l.AnchorMax : rect._anchorMax) * parent._size;
  const Vec2 span = anchorMax - anchorMin;
  // In a 1080 x 1920 parent at the origin, both anchors and the pivot at 0.5 give no span and a
  // pivot at (540, 960); a size of 200 x 100 then starts at (440, 910).
  rect._size = span + (turned ? l.Size : rect._sizeDelta);
  const Vec2 pivotAt = anchorMin + span * pivot + (turned ? l.Position : rect._anchoredPosition);
  rect._min = pivotAt - rect._size * pivot;
  // The scale grows the rectangle and everything beneath around the pivot.
  rect._offset = parent._offset + parent._pixelScale * pivotAt * (Vec2(1.0f) - rect._localScale);
  // The pixel the pivot lands on, which the scale leaves in place. Continuing that example with
  // 0.5 pixels per unit and a local scale of 2, it is (270, 480), the offset is (-270, -480) and
  // the rectangle runs from (170, 430) to (370, 530).
  rect._scaleCentre = parent._offset + parent._pixelScale * pivotAt;
  rect._pixelScale = parent._pixelScale * rect._localScale;
  const Vec2 a = rect._offset + rect._pixelScale * rect._min;
  const Vec2 b = rect._offset + rect._pixelScale * (rect._min + rect._size);
  // A negative scale swaps the corners, so they are sorted again.
  rect._screen = {glm::min(a, b), glm::max(a, b)};
  rect._dirty = false;
}

void CanvasTree::UpdateGates(bool rootActive, float minTouch, bool everyNode) {
  for (std::size_t i = 0; i < _nodes.size();) {
    CanvasNode& node = _nodes[i];
    const CanvasNode* parent = node.Parent >= 0 ? &_nodes[static_cast<std::size_t>(node.Parent)] : nullptr;
    const GameObject& object = node.Rect->Owner();
    // Read before the lines below overwrite the last pass's values. A node not gated since the
    // flattening never counts as closed, so its first pass reaches it.
    const bool wasClosed = node.Gated && node.Closed(), wasInteractable = node.Interactable;
    node.Shown = (parent ? parent->Shown : rootActive) && object.ActiveSelf() && !object.IsDestroyed();
    node.Alpha = parent ? parent->Alpha : 1.0f;
    node.Blocks = parent ? parent->Blocks : true;
    node.Interactable = parent ? parent->Interactable : true;
    if (node.Fade) {
      node.Alpha *= node.Fade->Alpha();
      node.Blocks = node.Blocks && node.Fade->BlocksPointer();
      node.Interactable = node.Interactable && node.Fade->Interactable();
    }
    // Closed since the pass before (hidden, or faded out letting the pointer through): its
    // subtree was closed then and stays so until it opens again or the taps it takes change.
    // Most of the screens spend most frames so.
    if (wasClosed && node.Closed() && node.Interactable == wasInteractable && !everyNode) {
      i = node.End;
      continue;
    }
    node.Gated = true;
    if (node.Hit) {
      ScreenRect rect = node.Rect->Screen();
      if (node.Button) {
        // Grows evenly about the centre and never shrinks: with a least size of 44, a 100 x 20
        // button catches the pointer over 100 x 44.
        const Vec2 grow = glm::max(Vec2(minTouch) - rect.Size(), Vec2(0.0f)) * 0.5f;
        rect = {rect.Min - grow, rect.Max + grow};
      }
      node.Hit->SetRect(rect);
      node.Hit->_canvasLetsThrough = node.Shown && node.Blocks;
    }
    if (node.Button) node.Button->SetGroupsAllow(node.Shown && node.Interactable);
    ++i;
  }
}

void CanvasTree::AppendDraw(DrawList& list) const { AppendRange(list, 0, _nodes.size(), 1.0f, Walk::Whole); }

void CanvasTree::AppendSubtree(DrawList& list, std::size_t index) const {
  const CanvasNode& node = _nodes[index];
  // Alphas already include every parent's, so this node's is divided out: 0.4 beneath a node at
  // 0.5 goes in as 0.8. The test also keeps the division from meeting zero.
  if (node.Alpha > 0.0f) AppendRange(list, index, node.End, 1.0f / node.Alpha, Walk::Picture);
}

void CanvasTree::AppendButtons(DrawList& list, std::size_t index) const {
  for (std::size_t i = index + 1; i < _nodes[index].End;) {
    const CanvasNode& node = _nodes[i];
    if (!node.Shown || node.Alpha <= 0.0f || node.Button) {
      if (node.Shown && node.Alpha > 0.0f) AppendRange(list, i, node.End, 1.0f, Walk::Plain);
      // Jumping past the button's subtree keeps a button nested inside it from being added twice.
      i = node.End;
      continue;
    }
    ++i;
  }
}

void CanvasTree::AppendRange(DrawList& list, std::size_t from, std::size_t to, float alphaScale, Walk walk) const {
  for (std::size_t i = from; i < to;) {
    const CanvasNode& node = _nodes[i];
    const bool closed = !node.Shown || node.Alpha <= 0.0f;
    if (closed && walk == Walk::Whole && node.Picture) node.Picture->Forget();
    // Nothing beneath a closed node shows either; a button beneath a picture shows over it.
    if (closed || (walk == Walk::Picture && node.Button && i > from)) {
      i = node.End;
      continue;
    }
    if (walk == Walk::Whole && node.Picture && node.Picture->Enabled()) {
      // The picture answers for its whole subtree. A disabled one falls through, and its graphics
      // are added one by one.
      node.Picture->AppendDraw(list, *this, i);
      i = node.End;
      continue;
    }
    if (node.Graphic && node.Graphic->Enabled())
      node.Graphic->AppendQuads(list, *node.Rect, std::min(node.Alpha * alphaScale, 1.0f));
    ++i;
  }
}

}  // namespace Tamber::Engine
