#include "platform/PixelBuffer.h"

// stb_image_write is the standard small PNG writer; compiled into this file only.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace Tamber::Platform {

Rgba8 PixelBuffer::At(int x, int y) const {
  const std::size_t i = (static_cast<std::size_t>(y) * _width + x) * 4;
  return {_rgba[i], _rgba[i + 1], _rgba[i + 2], _rgba[i + 3]};
}

bool PixelBuffer::WritePng(const std::filesystem::path& file) const {
  if (_width <= 0 || _height <= 0) return false;
  // Hand the rows over bottom-up by starting at the last row with a negative stride.
  const int stride = _width * 4;
  const std::uint8_t* lastRow = _rgba.data() + static_cast<std::size_t>(_height - 1) * stride;
  return stbi_write_png(file.string().c_str(), _width, _height, 4, lastRow, -stride) != 0;
}

}  // namespace Tamber::Platform
