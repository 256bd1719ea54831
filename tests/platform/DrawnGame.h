#pragma once
// The real game drawn off screen with its interface in the real font, frame by frame.
#include <memory>

#include "OffscreenRender.h"
#include "engine/storage/AssetSource.h"
#include "engine/ui/text/UiFont.h"
#include "game/composition/GameScene.h"
#include "platform/FontBaker.h"
#include "support/DataDir.h"
#include "support/TempDir.h"

namespace Tamber::Platform::Testing {

class DrawnGame : public OffscreenRender {
 protected:
  void SetUp() override {
    OffscreenRender::SetUp();
    const Engine::FolderAssetSource built(ZEMROLD_BUILD_ASSETS_DIR);
    options.Font = Engine::UiFont::From(FontBaker::Bake(built, FontBaker::DefaultFontPath));
    game = std::make_unique<Zemrold::GameScene>(options);
    game->Loop().SetRenderer(renderer.get());
    game->Start();
  }

  /// Runs `count` frames and returns the last one's picture. Only that one is drawn: the
  /// frames before it move the game on as drawn ones would (drawing is what a picture test
  /// spends its time on).
  PixelBuffer Frames(int count = 1) {
    game->Loop().SetRenderer(nullptr);
    for (int i = 0; i < count - 1; ++i) game->Step(1.0f / 60.0f);
    game->Loop().SetRenderer(renderer.get());
    PixelBuffer pixels;
    renderer->CaptureNextPresent(&pixels);
    game->Step(1.0f / 60.0f);
    return pixels;
  }

  template <class T>
  T& Get() {
    return game->SceneContext().Get<T>();
  }

  Tamber::Testing::TempDir dir;
  Zemrold::GameScene::Options options{dir.Path(), false, Tamber::Testing::Assets()};
  std::unique_ptr<Zemrold::GameScene> game;
};

}  // namespace Tamber::Platform::Testing
