#pragma once
// One frame's drawing, as the engine hands it to a renderer: the eye, the sun, and every
// mesh to draw with its world pose, its shared material and its own colours already
// resolved. It holds no scene object, so a renderer (the GL one, a phone's, a test's
// recording one) reads it and writes nothing back. The engine fills it once per frame
// (frame step 9), reusing its storage. The canvases' 2D quads and glyph runs follow the
// meshes, in tree order, grouped into batches that share one texture.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace Tamber::Engine {

class Material;
class Texture;

/// The camera's view as set by the game: a renderer uses these matrices as they are (the
/// game keeps the camera's aspect equal to the picture's).
struct CameraView {
  glm::mat4 View{1.0f};
  glm::mat4 Projection{1.0f};
  Vec3 Eye{0.0f};
  float Aspect = 1.0f;
  Color Background{0.0f, 0.0f, 0.0f, 1.0f};
};

/// The scene's sun and ambient light.
struct LightView {
  Vec3 Direction{0.0f, -1.0f, 0.0f};  ///< unit length, the way the light travels
  Color LightColor = Color::White();
  float Intensity = 0.5f;
  Color Ambient{0.55f, 0.55f, 0.58f, 1.0f};
};

struct MeshDraw {
  std::shared_ptr<const Engine::Mesh> Mesh;
  const Engine::Material* Material = nullptr;  ///< shading, sprinkles, checker shade
  glm::mat4 Model{1.0f};
  Color BaseColor;    ///< the renderer's override, else the material's
  Color AccentColor;  ///< the renderer's override, else the material's
  float ShadowRadius = 0.0f;
  float ShadowHole = 0.0f;  ///< the share of the radius the shadow leaves light (a ring's hole)
  float Shade = 0.0f;       ///< how much darker the colours are drawn (the floor's checker)
};

/// What a canvas quad draws inside its rectangle. Shapes are drawn by the renderer from
/// their outline (crisp at any size); sprites and glyphs read the batch's texture.
enum class UiShape : std::uint8_t {
  Box,      ///< filled rectangle; `Param`: corner radius in pixels (0: sharp corners)
  Circle,   ///< filled disc filling the shorter side
  Sprite,   ///< the texture's colours times the tint
  Glyph,    ///< a signed distance atlas (edge at 0.5); `Param`: bold weight moving the edge out
  Cross,    ///< a close cross; `Param`: stroke width as a share of the side
  Arrow,    ///< an arrow pointing right, turned by `Param` quarter turns anticlockwise
  Restart,  ///< a circular arrow going round anticlockwise; `Param`: stroke width share
  Picture,  ///< a drawn canvas picture (`Texture::OfCanvas`): its premultiplied colours times the tint
};

/// Whether quads of `shape` read their batch's texture (the others are drawn from outlines).
inline bool ReadsTexture(UiShape shape) {
  return shape == UiShape::Sprite || shape == UiShape::Glyph || shape == UiShape::Picture;
}

struct UiQuad {
  Vec2 Min{0.0f};  ///< bottom-left corner, pixels from the screen's bottom-left
  Vec2 Max{0.0f};  ///< top-right corner
  /// Texture coordinates shown at the top-left and bottom-right corners; (0, 0) is the
  /// start of the texture's first row.
  Vec2 UvTopLeft{0.0f, 0.0f};
  Vec2 UvBottomRight{1.0f, 1.0f};
  Color Tint = Color::White();  ///< alpha already multiplied by the fade groups above
  UiShape Shape = UiShape::Box;
  float Param = 0.0f;
};

/// Whether `quad` is a sharp box over the whole of a `screen` of that size (a screen's
/// backdrop or shade, whatever its alpha).
inline bool FillsTheWindow(const UiQuad& quad, Vec2 screen) {
  return quad.Shape == UiShape::Box && quad.Param <= 0.0f && screen.x > 0.0f && screen.y > 0.0f &&
         quad.Min.x <= 0.0f && quad.Min.y <= 0.0f && quad.Max.x >= screen.x && quad.Max.y >= screen.y;
}

/// A run of consecutive quads drawn with one texture (none: shapes only): one draw call.
struct UiBatch {
  std::shared_ptr<const Engine::Texture> Texture;
  std::uint32_t First = 0;
  std::uint32_t Count = 0;
};

struct DrawList {
  /// False when the scene has no active camera: the picture is the plain background (the
  /// default camera's, in `Camera.Background`).
  bool HasCamera = false;
  CameraView Camera;
  LightView Light;
  std::vector<MeshDraw> Meshes;  ///< in the order the renderers joined the scene
  /// The pixel space the canvas quads are laid out in (the window's); (0, 0) when no
  /// canvas drew. The renderer stretches it over the whole picture.
  Vec2 UiScreenSize{0.0f};
  /// The canvas's pixels per unit of its reference layout: a drawn picture, sized for the
  /// reference, is drawn this much smaller on a smaller screen (never larger).
  float UiScale = 1.0f;
  std::vector<UiQuad> UiQuads;  ///< drawn over the meshes, in this order
  std::vector<UiBatch> UiBatches;
  /// The last quad that hides the whole picture (an opaque sharp box over the whole canvas,
  /// a screen's backdrop once faded in), or -1. Nothing drawn before it shows: a renderer may
  /// skip the meshes and the quads under it.
  int UiCover = -1;
  /// A texture no quad shows yet, to be made ready now so that the frame which first shows
  /// it does not pay for it (a drawn picture costs a render of its own).
  std::shared_ptr<const Engine::Texture> Ahead;
  /// Whether a canvas holds a group picture, shown or not: a renderer readies what drawing
  /// one takes only for a game that may show one.
  bool UiPictures = false;

  /// Appends a quad, joining the last batch when it shares the texture or needs none; lays
  /// it out in `UiScreenSize`, which must be set first.
  void AddUiQuad(const UiQuad& quad, const std::shared_ptr<const Engine::Texture>& texture = nullptr);

  /// Whether `quad` hides everything drawn before it.
  bool Covers(const UiQuad& quad) const;

  void Clear() {
    HasCamera = false;
    Camera = {};
    Light = {};
    Meshes.clear();
    UiScreenSize = Vec2(0.0f);
    UiScale = 1.0f;
    UiQuads.clear();
    UiBatches.clear();
    UiCover = -1;
    Ahead.reset();
    UiPictures = false;
  }
};

}  // namespace Tamber::Engine
