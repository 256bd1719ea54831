/*
 * Stores each list over the one before, so only the newest remains.
 */
#include "engine/render/RecordingRenderer.h"

namespace Tamber::Engine {

void RecordingRenderer::Render(const DrawList& list) {
  _last = list;
  ++_rendered;
}

}  // namespace Tamber::Engine
