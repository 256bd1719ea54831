#pragma once
// Every canvas of one scene, kept together as the scene's extension (`Canvases::Of`): it
// knows when a canvas's flattened tree no longer holds (a canvas object joined, left or
// changed parent) and when some rectangle waits for layout, so the frame's steps do nothing
// more than compare two counters while the interface stands still.
//   Refresh (frame step 2, and again before drawing): flatten the trees that changed, lay
//   out what is dirty, carry alpha, pointer blocking and interactability down each tree.
//   Draw (frame step 9): every canvas's quads, lowest sort order first, in tree order.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace Tamber::Engine {

class Canvas;
class Scene;
class Texture;
struct UiFont;
struct DrawList;

class Canvases {
 public:
  static Canvases& Of(Scene& scene);

  /// A canvas object joined, left or changed parent, or a canvas's order changed: flatten
  /// again.
  void MarkChanged() { ++_version; }
  /// A rectangle changed: lay out again where dirty.
  void MarkLayoutDirty() { _layoutDirty = true; }
  /// Grows with every flattening; hit areas check theirs against it.
  std::uint64_t TreeStamp() const { return _treeStamp; }

  /// The window's size in pixels, as the pointer sees it; (0, 0) lays out at each canvas's
  /// reference resolution.
  void SetScreenSize(const Vec2& size);
  /// The window's edges the platform keeps (the safe area is the window less these).
  void SetInsets(const SafeInsets& insets);
  const SafeInsets& Insets() const { return _insets; }
  /// A finger's least target: 44 points, in pixels at the display's density.
  void SetDensity(float dpi) { _minTouch = 44.0f * dpi / 160.0f; }
  /// The window's size, its insets and its density, as this frame's input reports them.
  void Follow(const Input& input) {
    SetScreenSize(input.ScreenSize());
    SetInsets(input.Insets());
    SetDensity(input.DpiOrFallback());
  }
  float MinTouch() const { return _minTouch; }
  const Vec2& ScreenSize() const { return _screenSize; }

  /// The font every label of the scene draws with; none (headless): labels draw nothing.
  void SetFont(std::shared_ptr<const UiFont> font) { _font = std::move(font); }
  const UiFont* Font() const { return _font.get(); }

  /// A texture a screen will show later (a drawn skin icon): handed to the renderer ahead,
  /// one per drawn frame after the first two (the whole picture), in the order asked, so
  /// that opening the screen costs no long frame.
  void DrawAhead(std::shared_ptr<const Texture> texture) { _ahead.push_back(std::move(texture)); }
  /// Nothing is handed ahead while `busy` says so (a popup over the game fading in and out
  /// takes most of a frame already); none: whenever one waits.
  void HoldAheadWhile(std::function<bool()> busy) { _holdAhead = std::move(busy); }
  std::size_t WaitingAhead() const { return _ahead.size(); }

  /// `everyNode`: also the nodes of subtrees that stayed closed (whose activity or alpha
  /// the frame's refresh passes over), for a report of every node.
  void Refresh(Scene& scene, bool everyNode = false);
  void Draw(Scene& scene, DrawList& list);
  /// In drawing order (as of the last refresh).
  const std::vector<Canvas*>& InOrder() const { return _ordered; }

 private:
  void Rebuild(Scene& scene);

  std::uint64_t _version = 1;
  std::uint64_t _builtVersion = 0;
  std::uint64_t _treeStamp = 0;
  bool _layoutDirty = true;
  bool _screenChanged = true;
  SafeInsets _insets;
  float _minTouch = 44.0f;
  Vec2 _screenSize{0.0f};
  std::vector<Canvas*> _ordered;
  std::shared_ptr<const UiFont> _font;
  std::deque<std::shared_ptr<const Texture>> _ahead;
  std::function<bool()> _holdAhead;
  std::uint64_t _drawn = 0;  // frames drawn while pictures waited to be handed ahead
};

}  // namespace Tamber::Engine
