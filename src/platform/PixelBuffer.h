#pragma once
// A picture read back from the GPU: 8-bit RGBA rows from the bottom up, as OpenGL reads
// them, so At(x, y) counts from the bottom-left corner like the pointer does.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace Tamber::Platform {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

class PixelBuffer {
 public:
  PixelBuffer() = default;
  PixelBuffer(int width, int height)
      : _width(width), _height(height), _rgba(static_cast<std::size_t>(width) * height * 4) {}

  int Width() const { return _width; }
  int Height() const { return _height; }
  std::uint8_t* Data() { return _rgba.data(); }
  const std::vector<std::uint8_t>& Bytes() const { return _rgba; }
  Rgba8 At(int x, int y) const;
  /// Writes a PNG, top row first as image files expect; false when the file cannot be written.
  bool WritePng(const std::filesystem::path& file) const;

  friend bool operator==(const PixelBuffer&, const PixelBuffer&) = default;

 private:
  int _width = 0;
  int _height = 0;
  std::vector<std::uint8_t> _rgba;
};

}  // namespace Tamber::Platform
