#include <gtest/gtest.h>

#include "OffscreenRender.h"
#include "engine/scene/Scene.h"
#include "engine/storage/AssetSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenLoader.h"
#include "engine/ui/text/UiFont.h"
#include "game/composition/GameScene.h"
#include "game/ui/UiScreens.h"
#include "platform/FontBaker.h"
#include "support/DataDir.h"
#include "support/TempDir.h"

using namespace Tamber;
using namespace Tamber::Platform;
using namespace Tamber::Platform::Testing;

namespace {
// The game's first frame with its interface drawn in the real font.
class Hud : public OffscreenRender {
 protected:
  void SetUp() override {
    OffscreenRender::SetUp();
    const Engine::FolderAssetSource built(ZEMROLD_BUILD_ASSETS_DIR);
    options.Font = Engine::UiFont::From(FontBaker::Bake(built, FontBaker::DefaultFontPath));
    game = std::make_unique<Zemrold::GameScene>(options);
    game->Loop().SetRenderer(renderer.get());
    game->Start();
  }

  PixelBuffer Frame() {
    PixelBuffer pixels;
    renderer->CaptureNextPresent(&pixels);
    game->Step(1.0f / 60.0f);
    return pixels;
  }

  // Pixels of the caption's rectangle that are nearly white (the caption's colour).
  int WhiteInCaption(const PixelBuffer& pixels) {
    Engine::GameObject& caption = *Engine::ScreenLoader::Find(*game->Scene().Find("UiCanvas"), "Ingame/LevelText");
    const auto& rect = Engine::RectTransform::Of(caption).Screen();
    int white = 0;
    for (int y = static_cast<int>(rect.Min.y); y < static_cast<int>(rect.Max.y); ++y)
      for (int x = static_cast<int>(rect.Min.x); x < static_cast<int>(rect.Max.x); ++x) {
        const Rgba8 p = pixels.At(x, y);
        white += p.r > 235 && p.g > 235 && p.b > 235 ? 1 : 0;
      }
    return white;
  }

  Tamber::Testing::TempDir dir;
  Zemrold::GameScene::Options options{dir.Path(), false, Tamber::Testing::Assets()};
  std::unique_ptr<Zemrold::GameScene> game;
};
}  // namespace

TEST_F(Hud, TheCaptionDrawsInsideItsRectangleAndAHiddenBarDrawsNothing) {
  const int shown = WhiteInCaption(Frame());
  EXPECT_GT(shown, 300) << "\"LEVEL 1\" in white";
  game->SceneContext().Get<Zemrold::UiIngameScreen>().Hide(true);
  EXPECT_EQ(WhiteInCaption(Frame()), 0);
}
