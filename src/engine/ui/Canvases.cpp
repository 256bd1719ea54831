#include "engine/ui/Canvases.h"

#include <utility>

#include "engine/render/DrawList.h"
#include "engine/render/IRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace Tamber::Engine {

Canvases& Canvases::Of(Scene& scene) { return scene.Extension<Canvases>(); }

void Canvases::SetScreenSize(const Vec2& size) {
  if (size == _screenSize) return;
  _screenSize = size;
  _screenChanged = true;
}

void Canvases::SetInsets(const SafeInsets& insets) {
  if (insets == _insets) return;
  _insets = insets;
  _screenChanged = true;
}

void Canvases::Refresh(Scene& scene, bool everyNode) {
  if (_builtVersion != _version) Rebuild(scene);
  const bool layout = _layoutDirty || _screenChanged;
  _layoutDirty = _screenChanged = false;
  for (Canvas* canvas : _ordered) canvas->Refresh(_screenSize, _insets, layout, _minTouch, everyNode);
}

void Canvases::Draw(Scene& scene, DrawList& list) {
  Refresh(scene);
  for (Canvas* canvas : _ordered) canvas->AppendDraw(list);
  // Not before the whole picture has shown (the board's frame, then the rest's): those frames
  // should show as soon as they can.
  if (!_ahead.empty() && _drawn++ >= WholePictureFrames && !(_holdAhead && _holdAhead())) {
    list.Ahead = std::move(_ahead.front());
    _ahead.pop_front();
  }
}

void Canvases::Rebuild(Scene& scene) {
  _builtVersion = _version;
  ++_treeStamp;
  _ordered.clear();
  scene.Registry<Canvas>().ForEach([this](Canvas& canvas) { _ordered.push_back(&canvas); });
  // Lowest sort order first, equal ones in joining order; an insertion sort, since there are
  // few canvases and std::stable_sort may allocate.
  for (std::size_t i = 1; i < _ordered.size(); ++i)
    for (std::size_t j = i; j > 0 && _ordered[j - 1]->SortOrder() > _ordered[j]->SortOrder(); --j)
      std::swap(_ordered[j - 1], _ordered[j]);
  for (std::size_t i = 0; i < _ordered.size(); ++i) _ordered[i]->Rebuild(_treeStamp, static_cast<std::uint32_t>(i));
  _screenChanged = true;  // every tree is new: lay each out whole
}

}  // namespace Tamber::Engine
