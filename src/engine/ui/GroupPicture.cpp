#include "engine/ui/GroupPicture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Texture.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/RectTransform.h"

namespace Tamber::Engine {

namespace {
// How far two frames' quads may lie apart (pixels, or alpha) and still be the same: taking
// the object's scale out again leaves a rounding error that changes as the scale moves.
constexpr float Near = 1.0f / 256.0f;

bool Close(float a, float b) { return std::abs(a - b) <= Near; }
bool Close(Vec2 a, Vec2 b) { return Close(a.x, b.x) && Close(a.y, b.y); }
bool Close(const Color& a, const Color& b) {
  return Close(a.r, b.r) && Close(a.g, b.g) && Close(a.b, b.b) && Close(a.a, b.a);
}

bool SameQuad(const UiQuad& a, const UiQuad& b) {
  return a.Shape == b.Shape && Close(a.Min, b.Min) && Close(a.Max, b.Max) && a.UvTopLeft == b.UvTopLeft &&
         a.UvBottomRight == b.UvBottomRight && Close(a.Tint, b.Tint) && Close(a.Param, b.Param);
}

bool SameQuads(const DrawList& a, const DrawList& b) {
  if (a.UiScreenSize != b.UiScreenSize || a.UiScale != b.UiScale || a.UiQuads.size() != b.UiQuads.size() ||
      a.UiBatches.size() != b.UiBatches.size())
    return false;
  for (std::size_t i = 0; i < a.UiBatches.size(); ++i) {
    const UiBatch &x = a.UiBatches[i], &y = b.UiBatches[i];
    if (x.Texture != y.Texture || x.First != y.First || x.Count != y.Count) return false;
  }
  for (std::size_t i = 0; i < a.UiQuads.size(); ++i)
    if (!SameQuad(a.UiQuads[i], b.UiQuads[i])) return false;
  return true;
}

// Each quad of `list` with the texture it reads (none for a shape).
template <class Visit>
void EachQuad(const DrawList& list, Visit&& visit) {
  static const std::shared_ptr<const Texture> none;
  for (const UiBatch& batch : list.UiBatches)
    for (std::uint32_t i = batch.First; i < batch.First + batch.Count; ++i) {
      const UiQuad& quad = list.UiQuads[i];
      visit(quad, ReadsTexture(quad.Shape) ? batch.Texture : none);
    }
}

// A box's corner radius is in pixels, so it scales with the rectangle.
float RadiusScale(Vec2 scale) { return std::min(scale.x, scale.y); }
}  // namespace

void GroupPicture::AppendDraw(DrawList& list, const CanvasTree& tree, std::size_t index) {
  const CanvasNode& group = tree.Nodes()[index];
  Gather(tree, index, list);
  _showed = false;
  const bool pictured = _picture && SameQuads(_now, _pictured);
  // A group shown anew (a popup opening, its contents in place) is pictured at once; one
  // whose contents changed is drawn as it is until they stand still for a frame.
  if (!pictured && _picture && !SameQuads(_now, _last)) {
    ShowQuads(list, _now, group.Alpha);  // still changing
  } else {
    if (!pictured) Paint();
    ShowPicture(list, group.Alpha);
  }
  tree.AppendButtons(list, index);
  std::swap(_now, _last);
}

void GroupPicture::Forget() {
  if (!_picture && _last.UiQuads.empty()) return;
  _picture.reset();
  _last.Clear();
  _showed = false;
}

void GroupPicture::Gather(const CanvasTree& tree, std::size_t index, const DrawList& list) {
  const RectTransform& rect = *tree.Nodes()[index].Rect;
  const Vec2 scale = rect.LocalScale();
  // A scale that folds the rectangle up or over stays in the quads: they lie as they show.
  _scale = scale.x > 0.0f && scale.y > 0.0f ? scale : Vec2(1.0f);
  _centre = rect.ScaleCentre();
  _now.Clear();
  _now.UiScreenSize = list.UiScreenSize;
  _now.UiScale = list.UiScale;
  tree.AppendSubtree(_now, index);
  for (UiQuad& quad : _now.UiQuads) {
    quad.Min = _centre + (quad.Min - _centre) / _scale;
    quad.Max = _centre + (quad.Max - _centre) / _scale;
    if (quad.Shape == UiShape::Box) quad.Param /= RadiusScale(_scale);
  }
}

void GroupPicture::Paint() {
  _pictured = _now;
  Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const UiQuad& quad : _now.UiQuads) {
    low = glm::min(low, quad.Min);
    high = glm::max(high, quad.Max);
  }
  // Whole pixels, so that at rest each texel lies on its pixel; nothing beside the screen.
  // From an even pixel: a renderer measures how fast a glyph's edge changes over blocks of
  // two by two pixels, which then fall on the same pixels in the picture as on the screen.
  low = glm::max(2.0f * glm::floor((low + Near) * 0.5f), Vec2(0.0f));
  high = glm::min(glm::ceil(high - Near), _now.UiScreenSize);
  _area = {low, high};
  if (!(high.x > low.x && high.y > low.y)) {
    _picture.reset();
    return;
  }
  const Vec2i size(static_cast<int>(high.x - low.x), static_cast<int>(high.y - low.y));
  DrawList picture;
  picture.Camera.Background = {0.0f, 0.0f, 0.0f, 0.0f};
  picture.UiScreenSize = Vec2(size);
  picture.UiScale = _now.UiScale;
  EachQuad(_now, [&](UiQuad quad, const std::shared_ptr<const Texture>& texture) {
    quad.Min -= low;
    quad.Max -= low;
    picture.AddUiQuad(quad, texture);
  });
  if (!_picture || _picture->Size() != size || !_picture->Redraw(std::move(picture)))
    _picture = Texture::OfCanvas(size, std::move(picture));
}

Vec2 GroupPicture::Placed(Vec2 point) const { return _centre + (point - _centre) * _scale; }

void GroupPicture::ShowPicture(DrawList& list, float alpha) {
  if (!_picture) return;  // nothing of it lies on the screen
  UiQuad quad;
  quad.Min = Placed(_area.Min);
  quad.Max = Placed(_area.Max);
  quad.UvTopLeft = {0.0f, 1.0f};  // a drawn picture's first row is its bottom one
  quad.UvBottomRight = {1.0f, 0.0f};
  quad.Tint = {1.0f, 1.0f, 1.0f, alpha};
  quad.Shape = UiShape::Picture;
  list.AddUiQuad(quad, _picture);
  // An opaque backdrop over the whole window within it still hides what lies beneath.
  if (_pictured.UiCover >= 0 && alpha >= 1.0f && _scale == Vec2(1.0f))
    list.UiCover = static_cast<int>(list.UiQuads.size()) - 1;
  _showed = true;
}

void GroupPicture::ShowQuads(DrawList& list, const DrawList& quads, float alpha) const {
  EachQuad(quads, [&](UiQuad quad, const std::shared_ptr<const Texture>& texture) {
    quad.Min = Placed(quad.Min);
    quad.Max = Placed(quad.Max);
    if (quad.Shape == UiShape::Box) quad.Param *= RadiusScale(_scale);
    quad.Tint.a *= alpha;
    list.AddUiQuad(quad, texture);
  });
}

}  // namespace Tamber::Engine
