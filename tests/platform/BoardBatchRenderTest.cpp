#include <gtest/gtest.h>

#include "DrawnGame.h"
#include "engine/render/StaticBatch.h"
#include "engine/scene/Scene.h"

namespace {
using Tamber::Platform::PixelBuffer;
using Tamber::Platform::Testing::Near;

class BoardBatch : public Tamber::Platform::Testing::DrawnGame {
 protected:
  Tamber::Engine::StaticBatch& Batch() {
    return *game->Scene().Find("Frame")->GetComponent<Tamber::Engine::StaticBatch>();
  }

  static int Differing(const PixelBuffer& a, const PixelBuffer& b) {
    int count = 0;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x) count += Near(a.At(x, y), b.At(x, y), 2) ? 0 : 1;
    return count;
  }
};
}  // namespace

TEST_F(BoardBatch, TheMergedBoardLooksAsItsPiecesDrawnOneByOne) {
  PixelBuffer merged;  // the batch merges once it has seen the board stand still in as many lists
  for (int i = 0; i < Tamber::Engine::StaticBatch::SettleLists; ++i) merged = Frames();
  ASSERT_TRUE(Batch().DrawsMerged());
  const int mergedDraws = renderer->SurfaceDrawCalls();

  Batch().SetSources({});
  const PixelBuffer alone = Frames();
  EXPECT_LT(mergedDraws * 3, renderer->SurfaceDrawCalls()) << mergedDraws << " merged";
  // Where two walls' faces meet edge to edge, rounding alone picks which one covers a pixel
  // on the seam: a handful of such pixels may go either way, a wrong colour or shade would
  // change thousands.
  EXPECT_LT(Differing(merged, alone), 50);
}
