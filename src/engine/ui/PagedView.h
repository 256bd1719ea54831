#pragma once
// Horizontal pages in a viewport (the shop's skin groups): dragged with a finger or the
// mouse, snapping to the nearest page when let go, a quick flick turning one page; arrow
// keys turn pages too while the view catches the pointer. Pages are laid side by side in
// its content node, each as wide as the viewport.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Tamber::Engine {

class EventSystem;
class HitArea;
class Input;
class RectTransform;

class PagedView : public Component {
 public:
  static constexpr float SnapSeconds = 0.25f;
  /// A drag this share of a page long (or a flick of `FlickSpeed` pages per second) turns a page.
  static constexpr float TurnShare = 0.2f;
  static constexpr float FlickSpeed = 1.5f;

  PagedView(const Input& input, EventSystem& events, RectTransform& content)
      : _input(input), _events(events), _content(content) {}

  /// Adds the object as the next page.
  void AddPage(GameObject& page);
  int PageCount() const { return static_cast<int>(_pages.size()); }
  /// The current page's index; -1 when there is none.
  int CurrentPage() const { return _pages.empty() ? -1 : _current; }
  /// Moves to the page (clamped to the pages there are), sliding there.
  void ChangePage(int index);
  /// Called with nothing after the current page changed.
  void AddPageChangedListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  float PageWidth() const;
  void Place();
  void SetCurrent(int index);

  const Input& _input;
  EventSystem& _events;
  RectTransform& _content;
  HitArea* _area = nullptr;
  std::vector<GameObject*> _pages;
  std::vector<std::function<void()>> _listeners;
  int _current = 0;
  float _offset = 0.0f;  ///< content x in reference units (0: first page)
  float _target = 0.0f;
  float _placedWidth = -1.0f;  ///< the page width the pages were last laid out for
  bool _dragging = false;
  float _dragStartX = 0.0f, _dragStartOffset = 0.0f, _dragSeconds = 0.0f;
};

}  // namespace Tamber::Engine
