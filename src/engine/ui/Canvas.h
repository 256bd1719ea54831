#pragma once
// The root of a user interface: lays its tree out in reference units (1080 x 1920 by
// default) scaled to the window by matching its width, its height, or a blend of both, so
// the same screen looks right on a 540 x 960 window and a 1080 x 2340 phone. The canvas's
// own object spans the whole window; canvases draw over the 3D scene, lowest sort order
// first, each in tree order.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasTree.h"

namespace Tamber::Engine {

class Canvases;
class RectTransform;
struct DrawList;

class Canvas : public Component {
 public:
  static constexpr Vec2 DefaultReference{1080.0f, 1920.0f};
  static constexpr float MatchWidth = 0.0f;
  static constexpr float MatchHeight = 1.0f;

  const Vec2& ReferenceResolution() const { return _reference; }
  /// Non-positive sides are refused (the default stays).
  void SetReferenceResolution(const Vec2& reference);
  /// 0 scales by the width, 1 by the height, between them a blend (in log space, so 0.5
  /// is the geometric mean of the two factors). Clamped to [0, 1].
  float MatchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float match);
  /// Scales so that the reference fits inside the safe area whatever its shape (by its
  /// smaller side against the reference's), instead of matching the width or the height:
  /// text and buttons keep their size on a wide window.
  bool FitsInside() const { return _fitInside; }
  void SetFitsInside(bool fit);
  int SortOrder() const { return _sortOrder; }
  void SetSortOrder(int order);

  /// Pixels per reference unit, as of the last refresh.
  float ScaleFactor() const { return _scaleFactor; }
  /// The window size it was laid out for (the reference resolution without a window).
  const Vec2& ScreenSize() const { return _screenSize; }
  RectTransform& Rect() const { return *_rect; }
  const CanvasTree& Tree() const { return _tree; }

  // Driven by the scene's `Canvases`.
  void Rebuild(std::uint64_t stamp, std::uint32_t drawIndex);
  /// Lays the tree out in the window less `insets` (the safe area).
  void Refresh(const Vec2& screenSize, const SafeInsets& insets, bool layout, float minTouch = 0.0f,
               bool everyNode = false);
  void AppendDraw(DrawList& list) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  float FactorFor(const Vec2& safeSize) const;

  Vec2 _reference = DefaultReference;
  float _match = MatchWidth;
  bool _fitInside = false;
  int _sortOrder = 0;
  float _scaleFactor = 1.0f;
  Vec2 _screenSize = DefaultReference;
  bool _settingsChanged = true;
  RectTransform* _rect = nullptr;
  Canvases* _canvases = nullptr;
  std::size_t _registrySlot = static_cast<std::size_t>(-1);
  CanvasTree _tree;
};

}  // namespace Tamber::Engine
