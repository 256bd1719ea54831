#include "engine/core/Guid.h"

#include <cstdio>
#include <random>

namespace Tamber::Engine {

Guid Guid::NewGuid() {
  static std::mt19937_64 source{[] {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
  }()};
  Guid guid{source(), source()};
  // Version 4, variant 1, as random identifiers are marked.
  guid.high = (guid.high & ~0xF000ull) | 0x4000ull;
  guid.low = (guid.low & ~(0xC0ull << 56)) | (0x80ull << 56);
  return guid;
}

Guid Guid::FromName(std::string_view name) {
  // Two 64-bit FNV-1a hashes from different starting points make the 128 bits.
  const auto hash = [name](std::uint64_t h) {
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
  };
  Guid guid{hash(14695981039346656037ull), hash(0x6c62272e07bb0142ull)};
  // Version 8 (made by the program's own scheme), variant 1.
  guid.high = (guid.high & ~0xF000ull) | 0x8000ull;
  guid.low = (guid.low & ~(0xC0ull << 56)) | (0x80ull << 56);
  return guid;
}

std::string Guid::ToString() const {
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
  return text;
}

}  // namespace Tamber::Engine
