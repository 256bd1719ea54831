#pragma once
// A hidden window on SDL's offscreen driver (Mesa's software GL), a renderer, and helpers to
// look at the pixels a player would see. A missing GL context fails the test, never skips it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "platform/GlRenderer.h"
#include "platform/PixelBuffer.h"
#include "platform/SdlWindow.h"

namespace Tamber::Platform::Testing {

inline Rgba8 ToRgba8(const Engine::Color& c) {
  const auto byte = [](float v) { return static_cast<std::uint8_t>(v * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

inline bool Near(const Rgba8& a, const Rgba8& b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

/// Pixels of two pictures of one size that are not Near each other.
inline int PixelsApart(const PixelBuffer& a, const PixelBuffer& b) {
  int apart = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) apart += Near(a.At(x, y), b.At(x, y)) ? 0 : 1;
  return apart;
}

inline std::string Describe(const Rgba8& c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

/// The most frequent colour in the square around `at`: sprinkles and edges do not sway it.
inline Rgba8 DominantNear(const PixelBuffer& pixels, Engine::Vec2i at, int radius = 3) {
  std::map<std::uint32_t, int> counts;
  for (int y = at.y - radius; y <= at.y + radius; ++y)
    for (int x = at.x - radius; x <= at.x + radius; ++x) {
      const Rgba8 c = pixels.At(x, y);
      ++counts[(c.r << 16) | (c.g << 8) | c.b];
    }
  std::uint32_t best = 0;
  int most = -1;
  for (const auto& [key, count] : counts)
    if (count > most) best = key, most = count;
  return {static_cast<std::uint8_t>(best >> 16), static_cast<std::uint8_t>(best >> 8), static_cast<std::uint8_t>(best), 255};
}

class OffscreenRender : public ::testing::Test {
 protected:
  static constexpr int Width = 540, Height = 960;

  void SetUp() override { Open({Width, Height, false, true}); }

  void Open(const WindowOptions& options) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    renderer.reset();
    window.reset();
    try {
      window = std::make_unique<SdlWindow>(options);
      renderer = std::make_unique<GlRenderer>(*window);
    } catch (const std::exception& e) {
      FAIL() << "no GL context to render with: " << e.what();
    }
  }

  /// Draws the scene as the frame loop would: its draw list, through its first camera.
  PixelBuffer Draw(Engine::Scene& scene) {
    Engine::DrawListBuilder::Build(scene, list);
    renderer->Render(list);
    PixelBuffer pixels = renderer->ReadFrame();
    renderer->Present();
    return pixels;
  }
  /// Draws until every shader is ready (the still board keeps its pictures only from then on).
  void DrawUntilWarmedUp(Engine::Scene& scene) {
    for (int frame = 0; frame < 60 && !renderer->IsWarmedUp(); ++frame) Draw(scene);
    ASSERT_TRUE(renderer->IsWarmedUp());
  }

  static Engine::Vec2i Project(const Engine::Camera& camera, const Engine::Vec3& world) {
    const Engine::Vec3 p = camera.WorldToViewportPoint(world, {Width, Height});
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
  }

  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<GlRenderer> renderer;
  Engine::DrawList list;
};

}  // namespace Tamber::Platform::Testing
