/*
 * Checks how many texels the cache gives a rendered picture at a given scale, and when it draws
 * the picture again. The first test takes one cache through a series of scales, the second checks
 * the size calculation alone.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "OffscreenRender.h"
#include "engine/render/Texture.h"
#include "platform/GlRenderTexture.h"
#include "platform/GlTextureCache.h"

using namespace Tamber;
using namespace Tamber::Engine;
using namespace Tamber::Platform;

namespace {

using PictureTexels = Tamber::Platform::Testing::OffscreenRender;

TEST_F(PictureTexels, APictureIsDrawnAtTheWindowsScaleAndAgainOnlyWhenALargerOneNeedsMore) {
  std::vector<Vec2i> drawn;
  // The callback draws nothing and only notes each target's size, so every drawing adds one entry
  // to the list.
  GlTextureCache cache([&drawn](const DrawList&, GlRenderTexture& target) { drawn.push_back(target.Size()); });
  const auto icon = Texture::RenderedFrom({256, 128}, DrawList{});
  struct Step {
    float scale;
    std::vector<Vec2i> drawn;  // every drawing so far
  };
  // The order matters, as each step starts from the texels the earlier ones left. At 0.3 the
  // picture needs 77 x 39, which the 128 x 64 from the first step still covers.
  const Step steps[] = {
      {0.5f, {{128, 64}}},              // a 540 x 960 window: half the reference
      {0.25f, {{128, 64}}},             // smaller: the texels it has are enough
      {0.3f, {{128, 64}}},              // larger, still within them
      {1.0f, {{128, 64}, {256, 128}}},  // the reference size: drawn again
      {2.0f, {{128, 64}, {256, 128}}},  // never larger than the picture's size
  };
  for (const Step& step : steps) {
    cache.SetPictureScale(step.scale);
    cache.Prepare(*icon);
    EXPECT_EQ(drawn, step.drawn) << "at " << step.scale;
  }
  EXPECT_EQ(cache.Count(), 1u);
  EXPECT_NE(cache.Get(icon.get()), cache.Get(nullptr)) << "drawn, not the white stand-in";
}

TEST(PictureTexelsOf, AScaleRoundsUpToWholeTexelsAndOddScalesKeepThePicturesSize) {
  struct Case {
    Vec2i size;
    float scale;
    Vec2i texels;
  };
  // 256 x 0.37 is 94.72 and becomes 95; 128 x 0.001 is 0.128 and becomes 1, so a tiny scale never
  // gives an empty side.
  for (const Case& c :
       {Case{{256, 256}, 0.5f, {128, 128}}, Case{{256, 256}, 0.37f, {95, 95}}, Case{{128, 64}, 0.001f, {1, 1}},
        Case{{256, 256}, 1.0f, {256, 256}}, Case{{256, 256}, 0.0f, {256, 256}}, Case{{256, 256}, -1.0f, {256, 256}},
        Case{{256, 256}, std::numeric_limits<float>::quiet_NaN(), {256, 256}}})
    EXPECT_EQ(GlTextureCache::PictureTexels(c.size, c.scale), c.texels) << c.scale;
}

}  // namespace
