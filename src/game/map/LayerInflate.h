#pragma once
// Unpacks a Tiled layer's zlib or gzip data, at most `limit` bytes: more than the layer's
// cells need is an error, found without unpacking the rest, so that a small file cannot make
// us hold gigabytes. Throws `AssetError` naming the file and the layer (`where`).
#include <cstddef>
#include <string>

namespace Tamber::Zemrold {

std::string InflateLayer(const std::string& packed, std::size_t limit, const std::string& file,
                         const std::string& where);

}  // namespace Tamber::Zemrold
