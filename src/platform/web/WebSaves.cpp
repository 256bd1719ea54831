/*
 * Notices changes in a folder by hashing its entries' metadata, without reading any contents, and
 * starts the page's sync when the hash differs from the last one seen.
 */
#include "platform/web/WebSaves.h"

#include <emscripten/emscripten.h>
#include <emscripten/em_js.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <system_error>
#include <utility>

namespace Tamber::Platform {

namespace {
// The page's coalescing sync (shell/pre.js): one at a time, one more after it if asked.
EM_JS(void, SyncSavesToIndexedDb, (), { zemroldSyncSaves(); });

void Mix(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); }
}  // namespace

// The folder as found counts as already seen, so the first tick syncs only a later change.
// Fingerprint reads _folder, which must therefore stay declared before _seen.
WebSaves::WebSaves(std::filesystem::path folder) : _folder(std::move(folder)), _seen(Fingerprint()) {}

std::size_t WebSaves::Fingerprint() const {
  std::size_t seed = 0;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(_folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    struct stat status {};
    if (::stat(it->path().c_str(), &status) != 0) continue;
    Mix(seed, std::hash<std::string>{}(it->path().string()));
    Mix(seed, static_cast<std::size_t>(status.st_ino));
    Mix(seed, static_cast<std::size_t>(status.st_size));
    // Time in milliseconds: 12 s and 345678901 ns give 12345.
    Mix(seed, static_cast<std::size_t>(status.st_mtim.tv_sec) * 1000 +
                  static_cast<std::size_t>(status.st_mtim.tv_nsec / 1000000));
  }
  return seed;
}

void WebSaves::Tick() {
  const std::size_t now = Fingerprint();
  if (now == _seen) return;
  _seen = now;
  SyncNow();
}

void WebSaves::SyncNow() {
  // Taken again here so that the next tick does not sync the same change twice.
  _seen = Fingerprint();
  ++_syncs;
  SyncSavesToIndexedDb();
}

}  // namespace Tamber::Platform
