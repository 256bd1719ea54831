#pragma once
// Fits the board into its band of the window at every shape: the safe area less the bar at
// the top and the menus at the bottom, or, in a landscape window, less the columns beside
// the board where they go there (in the interface's design units, scaled as it is). The board counts with its walls and
// room for an upright donut in an edge column. The camera keeps its place above the grid; its picture is shrunk when
// the board would not fit and centred in the band, and what shows beyond the frame takes the
// walls' colour, so the frame seems to go on. Each frame, so that a resized window, new
// insets and a new level all fit.
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

#include "engine/scene/Component.h"
#include "engine/ui/ScreenRect.h"

namespace Tamber::Engine {
class Camera;
class Input;
class Material;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

class MapController;

class BoardFraming : public Engine::Component {
 public:
  /// The design's bands, in the interface's units (1080 x 1920): the bar with the caption, the
  /// counters and the skip button; the menus with the hint above them.
  static constexpr float TopBand = 380.0f;
  static constexpr float BottomBand = 470.0f;
  /// A window wider than tall puts the bar's caption, the hint and the menus in columns
  /// beside the board instead; the counters sit in the columns' top corners.
  static constexpr float SideBand = 680.0f;
  static constexpr float EdgeMargin = 40.0f;

  /// `walls`: the walls' shared material, whose colour the view beyond the frame takes.
  BoardFraming(Engine::Camera& camera, const Engine::Input& input, const MapController& map,
               std::shared_ptr<const Engine::Material> walls)
      : _camera(camera), _input(input), _map(map), _walls(std::move(walls)) {}

  /// Where the board's walls show, in window pixels from the bottom-left corner.
  const Engine::ScreenRect& Board() const { return _board; }
  /// The safe area and the band the board is fitted into, the same way.
  const Engine::ScreenRect& Safe() const { return _safe; }
  const Engine::ScreenRect& Band() const { return _band; }

  /// Fits the current level now (also run every frame; it works the fit out again only when
  /// the window, its insets, the level's size or the camera have changed).
  void Fit();

 protected:
  void Update() override { Fit(); }

 private:
  Engine::Camera& _camera;
  const Engine::Input& _input;
  const MapController& _map;
  // What the fit depends on, as of the last time it was worked out.
  struct Inputs {
    Engine::Vec2 Window{0.0f};
    Engine::Vec2i Size{0};
    Engine::SafeInsets Insets;
    Engine::Vec3 Position{0.0f};
    Engine::Quat Rotation;
    float FieldOfView = 0.0f, Aspect = 0.0f, Near = 0.0f, Far = 0.0f, Zoom = 0.0f;
    Engine::Vec2 Shift{0.0f};
    bool operator==(const Inputs&) const = default;
  };
  Inputs Now() const;
  void Refit();

  std::shared_ptr<const Engine::Material> _walls;
  Engine::ScreenRect _board, _safe, _band;
  std::optional<Inputs> _fitted;
};

}  // namespace Tamber::Zemrold
