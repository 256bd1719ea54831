#include "game/map/LayerInflate.h"

#include "game/assets/AssetError.h"

// The desktop unpacks with zlib. The browser build has no zlib of its own (its packaged
// compiler cannot fetch one): it unpacks with stb_image's inflater, the same format.
#ifndef __EMSCRIPTEN__
#include <zlib.h>
#else
#include <cstring>
#include <vector>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#endif

namespace Tamber::Zemrold {

namespace {
const char* const TooMuch = "compressed layer data holds more tile ids than the layer has cells";
const char* const Damaged = "compressed layer data is damaged";
}  // namespace

#ifndef __EMSCRIPTEN__

std::string InflateLayer(const std::string& packed, std::size_t limit, const std::string& file,
                         const std::string& where) {
  z_stream stream{};
  // 15 window bits plus 32: accept both the zlib and the gzip wrapper, as Tiled writes either.
  if (inflateInit2(&stream, 15 + 32) != Z_OK) throw AssetError(file, where + "cannot start decompression");
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  std::string out;
  char chunk[4096];
  int status = Z_OK;
  while (status == Z_OK && out.size() <= limit) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    status = inflate(&stream, Z_NO_FLUSH);
    out.append(chunk, sizeof chunk - stream.avail_out);
  }
  inflateEnd(&stream);
  if (out.size() > limit) throw AssetError(file, where + TooMuch);
  if (status != Z_STREAM_END) throw AssetError(file, where + Damaged);
  return out;
}

#else

namespace {
// Where a gzip member's deflate data begins (after its header and optional fields), or npos.
std::size_t GzipBody(const std::string& packed) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(packed[i]); };
  if (packed.size() < 18 || byte(0) != 0x1f || byte(1) != 0x8b || byte(2) != 8) return std::string::npos;
  const unsigned flags = byte(3);
  std::size_t at = 10;
  if (flags & 4) at = at + 2 + (byte(at) | (byte(at + 1) << 8));  // extra field
  for (unsigned field : {8u, 16u})                                   // name, comment: zero-ended
    if (flags & field) {
      while (at < packed.size() && packed[at] != 0) ++at;
      ++at;
    }
  if (flags & 2) at += 2;  // header checksum
  return at < packed.size() ? at : std::string::npos;
}
}  // namespace

std::string InflateLayer(const std::string& packed, std::size_t limit, const std::string& file,
                         const std::string& where) {
  std::vector<char> out(limit + 1);  // one byte more than allowed tells "too much" from "fits"
  const int size = static_cast<int>(out.size());
  int written = -1;
  if (packed.size() >= 2 && static_cast<unsigned char>(packed[0]) == 0x1f) {
    const std::size_t body = GzipBody(packed);
    if (body == std::string::npos) throw AssetError(file, where + Damaged);
    written = stbi_zlib_decode_noheader_buffer(out.data(), size, packed.data() + body,
                                               static_cast<int>(packed.size() - body));
  } else {
    written = stbi_zlib_decode_buffer(out.data(), size, packed.data(), static_cast<int>(packed.size()));
  }
  if (written < 0) {
    const char* reason = stbi_failure_reason();
    throw AssetError(file, where + (reason && std::strcmp(reason, "output buffer limit") == 0 ? TooMuch : Damaged));
  }
  if (written > static_cast<int>(limit)) throw AssetError(file, where + TooMuch);
  return std::string(out.data(), static_cast<std::size_t>(written));
}

#endif

}  // namespace Tamber::Zemrold
