#pragma once
// The game's save: every stored record in one file, "GameSave.save", in the persistent-data
// directory, rewritten whole and atomically on every Save so it always holds all records.
// In the game the file is written beside the frame (a Save only hands the new contents
// over), at most once a `SaveSpacing` with the newest contents, so saves that come in a
// burst cost one write; at quit and when the app goes to the background the game waits for it.
// A save that cannot be written (a read-only folder, a full disk) never ends the game: one
// error line, the progress stays in memory, and the write is tried again at the next Save
// and at quit; the last good file is never damaged.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/context/Hooks.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/KeptFile.h"
#include "game/storage/IStorage.h"
#include "game/storage/SaveData.h"

namespace Tamber::Zemrold {

/// Whether a Save returns after the file is written, or once the new contents are handed
/// to the writer beside the frame.
enum class SaveWrites { Immediately, InBackground };

class JsonStorage : public IStorage, public Engine::ITickable, public Engine::ISuspendable, public Engine::IDisposable {
 public:
  static constexpr std::string_view SaveFileName = "GameSave.save";
  /// In the background mode, the least time between two writes of the file.
  static constexpr std::chrono::milliseconds SaveSpacing{100};

  /// A read-only store (`zemrold --state`) reads the file as it is and never changes,
  /// moves or cleans anything in the folder.
  explicit JsonStorage(std::filesystem::path dataDirectory, Engine::FileAccess access = Engine::FileAccess::Owner,
                       SaveWrites writes = SaveWrites::Immediately);

  /// Loads the save file. No file: an empty store, and no file is written until the first
  /// Save. An unreadable file is renamed to "GameSave.save.unreadable-<UTC time>" with one
  /// error line, and play starts from defaults. When the file repeats an id, its first
  /// occurrence wins.
  void Initialize() override;
  /// Says, on the frame's thread, how the writes beside the frame went.
  void Tick() override { ReportBackgroundWrites(); }
  /// Waits until the file holds everything saved so far.
  void Suspend() override { Flush(); }
  /// At quit: waits for the writes, and tries once more what an earlier failed write left unsaved.
  void Dispose() override;
  void Flush();

  const std::filesystem::path& SavePath() const { return _file.Path(); }
  /// Whether the file could not be read at Initialize (its records read as defaults).
  bool WasUnreadable() const { return _file.WasUnreadable(); }
  /// Whether the progress in memory is newer than the file (a write failed).
  bool Unsaved() const { return _unsaved; }

 protected:
  void SaveText(const std::string& id, std::string recordJson) override;
  std::optional<std::string_view> StoredText(const std::string& id) const override;
  void OnUnreadableRecord(const std::string& id, const std::string& whyNot) const override;

 private:
  using Entry = std::pair<std::string, std::string>;

  std::string Take(const std::string& text);
  void Fill(SaveData& data);
  void WriteFile();
  void ReportFailure(const std::string& error);
  void ReportWritten();
  void ReportBackgroundWrites();
  void RequireInitialized() const;
  std::vector<Entry>::const_iterator Find(const std::string& id) const;

  Engine::KeptFile _file;
  SaveWrites _writes;
  std::unique_ptr<Engine::BackgroundWriter> _writer;  ///< in the background mode, from Initialize on
  bool _initialized = false;
  bool _unsaved = false;
  mutable bool _readKeptAside = false;  ///< the file as read is kept, once, for a record it could not use
  SaveData _saveData;
  // id -> record text, in store order: the file's ids in file order, then new ids in the
  // order of their first Save. A handful of records, so a list beats a map.
  std::vector<Entry> _save;
};

}  // namespace Tamber::Zemrold
