#pragma once
// A renderer with no GPU: it keeps a copy of the last draw list and counts frames, so tests
// can check what would be drawn (which meshes, where, in which colours, through which eye).
#include "engine/render/DrawList.h"
#include "engine/render/IRenderer.h"

namespace Tamber::Engine {

class RecordingRenderer : public IRenderer {
 public:
  void Render(const DrawList& list) override;
  void Present() override { ++_presented; }

  const DrawList& LastFrame() const { return _last; }
  int FramesRendered() const { return _rendered; }
  int FramesPresented() const { return _presented; }

 private:
  DrawList _last;
  int _rendered = 0;
  int _presented = 0;
};

}  // namespace Tamber::Engine
