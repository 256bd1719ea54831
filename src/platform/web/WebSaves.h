#pragma once
// The player's data folder in the browser: emscripten's IDBFS, read from IndexedDB before
// the game starts (the page does that, see shell/pre.js) and written back after every change.
// The game writes its files as everywhere (atomically, into the in-memory file system); once
// a frame the folder is looked over (names, inodes, sizes, times: a replaced file has a new
// inode) and a change starts a sync to IndexedDB. Syncs never overlap: changes made while one
// runs are taken by one more after it. A hidden or closing page syncs at once, so a closed
// tab loses at most the last moment.
#include <cstddef>
#include <filesystem>

namespace Tamber::Platform {

class WebSaves {
 public:
  explicit WebSaves(std::filesystem::path folder);

  /// Once a frame: syncs when the folder changed since the last look.
  void Tick();
  /// Syncs now, changed or not (the page is being hidden or closed).
  void SyncNow();
  /// Syncs started so far (the browser tests read it).
  int Syncs() const { return _syncs; }

 private:
  std::size_t Fingerprint() const;

  std::filesystem::path _folder;
  std::size_t _seen = 0;
  int _syncs = 0;
};

}  // namespace Tamber::Platform
