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

std::string Guid::ToString() const {
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx",
                static_cast<unsigned>(high >> 32), static_cast<unsigned>((high >> 16) & 0xFFFF),
                static_cast<unsigned>(high & 0xFFFF), static_cast<unsigned>(low >> 48),
                static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
  return text;
}

}  // namespace Tamber::Engine
