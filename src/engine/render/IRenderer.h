#pragma once
// Draws a frame's draw list. The frame loop builds the list from the scene and calls Render
// and then Present as the frame's last step; headless runs have no renderer, so nothing is
// built or drawn. A renderer only reads the list: it changes nothing in the scene (the
// game sets the camera's aspect from the window).
namespace Tamber::Engine {

struct DrawList;

/// The frames of a start until the whole picture shows: the board first, then the rest.
/// Whatever those frames do not need (sound, pictures drawn ahead, the remaining shaders)
/// waits until they are shown.
inline constexpr int WholePictureFrames = 2;

class IRenderer {
 public:
  virtual ~IRenderer() = default;
  /// Draws the list's meshes through its camera (none: a plain background).
  virtual void Render(const DrawList& list) = 0;
  /// Shows the drawn frame.
  virtual void Present() = 0;
};

}  // namespace Tamber::Engine
