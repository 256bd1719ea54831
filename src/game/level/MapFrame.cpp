#include "game/level/MapFrame.h"

#include "engine/scene/Transform.h"
#include "engine/signals/SignalBus.h"
#include "game/level/LevelSignals.h"
#include "game/map/MapController.h"

namespace Tamber::Zemrold {

void MapFrame::Start() {
  Own(_signalBus.Subscribe<LevelStateChangedSignal>([this](const LevelStateChangedSignal& s) {
    if (s.CurrentState() == LevelState::Created) PositionWalls();
  }));
  PositionWalls();
}

void MapFrame::PositionWalls() {
  const Engine::Vec2i size = _mapController.MapSize();
  const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
  // The inner faces trace the cells' outline, from -0.5 to w - 0.5 and -0.5 to h - 0.5.
  _leftWall.SetLocalScale({10, 2, 8 * h});
  _rightWall.SetLocalScale({10, 2, 8 * h});
  const float side = _leftWall.LocalScale().x;
  _leftWall.SetPosition({-0.5f - side / 2, 0, h * 0.5f});
  _rightWall.SetPosition({side / 2 + w - 0.5f, 0, h * 0.5f});
  _topWall.SetLocalScale({w, 2, 2 * h});
  _bottomWall.SetLocalScale({w, 2, 2 * h});
  const float depth = _topWall.LocalScale().z;
  _bottomWall.SetPosition({w * 0.5f - 0.5f, 0, -0.5f - depth / 2});
  _topWall.SetPosition({w * 0.5f - 0.5f, 0, depth / 2 + h - 0.5f});
}

}  // namespace Tamber::Zemrold
