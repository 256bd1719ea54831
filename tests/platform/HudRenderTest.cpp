/*
 * Draws whole game frames and judges the interface by the pixels inside an element's screen
 * rectangle. One test counts near-white pixels under the level caption before and after the ingame
 * screen is hidden. The other puts two skins' icons on the canvas and compares how much each
 * covers and their mean colours. In both, a rectangle is read only after a frame has been drawn
 * with the element in place.
 */
#include <gtest/gtest.h>

#include "DrawnGame.h"
#include "engine/scene/Scene.h"
#include "engine/storage/AssetSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenLoader.h"
#include "engine/ui/text/UiFont.h"
#include "game/composition/GameScene.h"
#include "game/progression/SkinsCatalog.h"
#include "game/progression/SkinsGroupData.h"
#include "game/ui/UiScreens.h"
#include "platform/FontBaker.h"
#include "support/DataDir.h"
#include "support/TempDir.h"

using namespace Tamber;
using namespace Tamber::Platform;
using namespace Tamber::Platform::Testing;

namespace {
// The game's first frame with its interface drawn in the real font.
class Hud : public DrawnGame {
 protected:
  PixelBuffer Frame() { return Frames(1); }

  // Pixels of the caption's rectangle that are nearly white (the caption's colour).
  int WhiteInCaption(const PixelBuffer& pixels) {
    Engine::GameObject& caption = *Engine::ScreenLoader::Find(*game->Scene().Find("UiCanvas"), "Ingame/LevelText");
    const auto& rect = Engine::RectTransform::Of(caption).Screen();
    int white = 0;
    // Edges are cut to whole pixels and the upper one is left out: a rectangle from 10.6 to 20.9
    // is scanned from 10 to 19.
    for (int y = static_cast<int>(rect.Min.y); y < static_cast<int>(rect.Max.y); ++y)
      for (int x = static_cast<int>(rect.Min.x); x < static_cast<int>(rect.Max.x); ++x) {
        const Rgba8 p = pixels.At(x, y);
        white += p.r > 235 && p.g > 235 && p.b > 235 ? 1 : 0;
      }
    return white;
  }
};
}  // namespace

TEST_F(Hud, TheCaptionDrawsInsideItsRectangleAndAHiddenBarDrawsNothing) {
  const int shown = WhiteInCaption(Frame());
  EXPECT_GT(shown, 300) << "\"LEVEL 1\" in white";
  // The count above is what gives the zero below its meaning: without it, a caption that never
  // drew would pass too. Hiding changes no picture already taken, so a new frame is drawn.
  game->SceneContext().Get<Zemrold::UiIngameScreen>().Hide(true);
  EXPECT_EQ(WhiteInCaption(Frame()), 0);
}

// A skin's icon is its own donut: drawn on a sprite, it covers much of its rectangle, and
// two skins of different icing give different pictures.
TEST_F(Hud, SkinIconsAreTheirOwnDonuts) {
  auto& skins = game->Skins();
  const Zemrold::SkinData& first = skins.Groups()[0]->Skins()[0];
  const Zemrold::SkinData& other = skins.Groups()[1]->Skins()[0];
  ASSERT_EQ(first.Icon(), first.Icon()) << "made once";
  Engine::GameObject& canvas = *game->Scene().Find("UiCanvas");
  Engine::RectTransform* rects[2] = {};
  const Zemrold::SkinData* both[2] = {&first, &other};
  for (int i = 0; i < 2; ++i) {
    Engine::GameObject& node = game->Scene().CreateObject("Icon" + std::to_string(i), &canvas.GetTransform());
    rects[i] = &Engine::RectTransform::Of(node);
    rects[i]->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The icons stand 500 units apart and are 400 wide, which leaves a gap of 100 units. The
    // background sample just left of the second icon therefore misses the first.
    rects[i]->SetAnchoredPosition({i == 0 ? -250.0f : 250.0f, 0.0f});
    rects[i]->SetSizeDelta({400, 400});
    node.AddComponent<Engine::Image>().SetSprite(both[i]->Icon());
  }
  Frame();
  const PixelBuffer pixels = Frame();
  long sums[2][3] = {};
  int covered[2] = {};
  for (int i = 0; i < 2; ++i) {
    const auto& r = rects[i]->Screen();
    for (int y = static_cast<int>(r.Min.y); y < static_cast<int>(r.Max.y); ++y)
      for (int x = static_cast<int>(r.Min.x); x < static_cast<int>(r.Max.x); ++x) {
        const Rgba8 p = pixels.At(x, y);
        // The background is taken from the same row, two pixels left of the rectangle, so a
        // backdrop that changes from top to bottom is not mistaken for icon.
        const Rgba8 behind = pixels.At(static_cast<int>(r.Min.x) - 2, y);
        // The three channel differences are added up: 10 + 10 + 9 = 29 still counts as background,
        // 30 as icon.
        if (std::abs(p.r - behind.r) + std::abs(p.g - behind.g) + std::abs(p.b - behind.b) < 30) continue;
        ++covered[i];
        sums[i][0] += p.r, sums[i][1] += p.g, sums[i][2] += p.b;
      }
  }
  // Both icons have the same size, so the first one's area serves for both. At 200 x 200 pixels it
  // is 40000, and each icon must cover more than 8000.
  const int area = static_cast<int>((rects[0]->Screen().Max.x - rects[0]->Screen().Min.x) *
                                    (rects[0]->Screen().Max.y - rects[0]->Screen().Min.y));
  for (int i = 0; i < 2; ++i) EXPECT_GT(covered[i], area / 5) << "icon " << i;
  long difference = 0;
  // Means are compared, not sums, so covering more pixels does not pass for a different colour.
  // Means of (200, 120, 90) and (190, 110, 85) differ by 10 + 10 + 5 = 25, enough to pass.
  for (int c = 0; c < 3; ++c) difference += std::abs(sums[0][c] / covered[0] - sums[1][c] / covered[1]);
  EXPECT_GT(difference, 20) << "two skins, two pictures";
}
