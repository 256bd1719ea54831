#pragma once
// The interface's font as the canvas uses it: the baked atlas for laying text out, and the
// same atlas as a texture (one byte per texel, a distance field) for the renderer.
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/text/FontAtlas.h"

namespace Tamber::Engine {

struct UiFont {
  FontAtlas Atlas;
  std::shared_ptr<const Texture> AtlasTexture;

  static std::shared_ptr<const UiFont> From(FontAtlas atlas) {
    auto font = std::make_shared<UiFont>();
    font->AtlasTexture = Texture::FromPixels(TextureFormat::Alpha8, {atlas.Width, atlas.Height}, atlas.Texels);
    font->Atlas = std::move(atlas);
    return font;
  }
};

}  // namespace Tamber::Engine
