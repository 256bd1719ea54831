/*
 * Shrinks and shifts the camera's picture so that the board fits the band the interface leaves
 * free. Fit calls Refit only when the inputs differ from those of the last fit. Refit projects the
 * board's box with neutral framing, derives zoom and shift by comparing it with the band, then
 * projects again to record where the walls land.
 */
#include "game/level/BoardFraming.h"

#include <algorithm>
#include <limits>

#include <glm/mat4x4.hpp>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "engine/scene/Transform.h"
#include "game/map/MapController.h"

namespace Tamber::Zemrold {

namespace {
constexpr Engine::Vec2 Design{1080.0f, 1920.0f};
// Beyond the cells: the walls' slabs, and an upright donut's reach past an edge column.
constexpr float WallMargin = 0.25f;
constexpr float DonutMargin = 0.2f;
constexpr float DonutHeight = 1.3f;

// The box's bounds as the camera shows them, in normalised device units.
Engine::ScreenRect Seen(const glm::mat4& viewProjection, Engine::Vec2 low, Engine::Vec2 high, float top) {
  // Starts inside out, so the first of the eight corners sets both bounds.
  Engine::ScreenRect seen{Engine::Vec2(std::numeric_limits<float>::max()),
                          Engine::Vec2(std::numeric_limits<float>::lowest())};
  for (const float x : {low.x, high.x})
    for (const float z : {low.y, high.y})
      for (const float y : {0.0f, top}) {
        const glm::vec4 clip = viewProjection * glm::vec4(x, y, z, 1.0f);
        const Engine::Vec2 ndc = Engine::Vec2(clip) / clip.w;
        seen.Min = glm::min(seen.Min, ndc);
        seen.Max = glm::max(seen.Max, ndc);
      }
  return seen;
}

Engine::ScreenRect ToPixels(const Engine::ScreenRect& ndc, Engine::Vec2 window) {
  return {(ndc.Min * 0.5f + 0.5f) * window, (ndc.Max * 0.5f + 0.5f) * window};
}
}  // namespace

BoardFraming::Inputs BoardFraming::Now() const {
  const Engine::Transform& eye = _camera.GetTransform();
  return {_input.ScreenSize(),   _map.MapSize(),       _input.Insets(),      eye.Position(),
          eye.Rotation(),        _camera.FieldOfView(), _camera.Aspect(),     _camera.NearPlane(),
          _camera.FarPlane(),    _camera.Zoom(),        _camera.Shift()};
}

void BoardFraming::Fit() {
  const Engine::Vec2 window = _input.ScreenSize();
  const Engine::Vec2i size = _map.MapSize();
  // With no window or no map size the rectangles stay as they were, and the next frame tries
  // again.
  if (window.x <= 0.0f || window.y <= 0.0f || size.x <= 0 || size.y <= 0) return;
  if (const Inputs now = Now(); !_fitted || now != *_fitted) {
    Refit();
    // Read again after Refit, which itself changes the zoom and shift among the inputs; storing
    // the earlier reading could cause a needless refit next frame.
    _fitted = Now();
  }
  // The walls' colour changes with the level, the fit need not.
  if (_walls && _camera.Zoom() < 1.0f) _camera.SetBackground(_walls->GetColor(Engine::MaterialProperty::BaseColor));
}

void BoardFraming::Refit() {
  const Engine::Vec2 window = _input.ScreenSize();
  const Engine::Vec2i size = _map.MapSize();
  const Engine::SafeInsets& insets = _input.Insets();
  _safe = {{insets.Left, insets.Bottom}, {window.x - insets.Right, window.y - insets.Top}};
  if (_safe.Size().x < 1.0f || _safe.Size().y < 1.0f) _safe = {Engine::Vec2(0.0f), window};
  // A 1920 x 1080 window without insets gives min(1.78, 0.5625) = 0.5625, so its landscape band
  // runs from x 382.5 to 1537.5.
  const float scale = std::min(_safe.Size().x / Design.x, _safe.Size().y / Design.y);
  if (_safe.Size().x > _safe.Size().y)
    _band = {_safe.Min + Engine::Vec2(SideBand, EdgeMargin) * scale,
             _safe.Max - Engine::Vec2(SideBand, EdgeMargin) * scale};
  else
    _band = {{_safe.Min.x, _safe.Min.y + BottomBand * scale}, {_safe.Max.x, _safe.Max.y - TopBand * scale}};

  // Measuring with the previous zoom and shift still set would make each fit build on the last.
  _camera.SetFraming(1.0f, Engine::Vec2(0.0f));
  const glm::mat4 plain = _camera.ProjectionMatrix() * _camera.ViewMatrix();
  const Engine::Vec2 cells(static_cast<float>(size.x), static_cast<float>(size.y));
  // Cells centre on whole numbers, so 5 columns have walls from -0.75 to 4.75.
  const Engine::Vec2 wallsLow(-0.5f - WallMargin), wallsHigh = cells - 0.5f + WallMargin;
  const Engine::ScreenRect seen = Seen(plain, wallsLow - DonutMargin, wallsHigh + DonutMargin, DonutHeight);
  const Engine::ScreenRect band{_band.Min / window * 2.0f - 1.0f, _band.Max / window * 2.0f - 1.0f};
  // Never larger than the camera's own framing, which the level's size chose.
  const Engine::Vec2 room = band.Size() / glm::max(seen.Size(), Engine::Vec2(1e-4f));
  // A band 1.0 high and a board seen 2.0 high give 0.5, unless the width leaves less room.
  const float zoom = std::clamp(std::min(room.x, room.y), 0.05f, 1.0f);
  // At that zoom a seen centre of 0.2 shrinks to 0.1, so a band centre of 0.05 needs a shift of
  // -0.05.
  const Engine::Vec2 shift = band.Center() - seen.Center() * zoom;
  _camera.SetFraming(zoom, shift);
  _board = ToPixels(Seen(_camera.ProjectionMatrix() * _camera.ViewMatrix(), wallsLow, wallsHigh, 0.0f), window);
}

}  // namespace Tamber::Zemrold
