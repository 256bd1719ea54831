#pragma once
// The game's save: every stored record in one file, "GameSave.save", in the persistent-data
// directory, rewritten whole and atomically on every Save so it always holds all records.
// A save that cannot be written (a read-only folder, a full disk) never ends the game: one
// error line, the progress stays in memory, and the write is tried again at the next Save
// and at quit; the last good file is never damaged.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/context/Hooks.h"
#include "engine/storage/KeptFile.h"
#include "game/storage/IStorage.h"
#include "game/storage/SaveData.h"

namespace Tamber::Zemrold {

class JsonStorage : public IStorage, public Engine::IDisposable {
 public:
  static constexpr std::string_view SaveFileName = "GameSave.save";

  /// A read-only store (`zemrold --state`) reads the file as it is and never changes,
  /// moves or cleans anything in the folder.
  explicit JsonStorage(std::filesystem::path dataDirectory, Engine::FileAccess access = Engine::FileAccess::Owner);

  /// Loads the save file. No file: an empty store, and no file is written until the first
  /// Save. An unreadable file is renamed to "GameSave.save.unreadable-<UTC time>" with one
  /// error line, and play starts from defaults. When the file repeats an id, its first
  /// occurrence wins.
  void Initialize() override;
  /// At quit: writes what an earlier failed write left unsaved.
  void Dispose() override;

  const std::filesystem::path& SavePath() const { return _file.Path(); }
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
  void RequireInitialized() const;
  std::vector<Entry>::const_iterator Find(const std::string& id) const;

  Engine::KeptFile _file;
  bool _initialized = false;
  bool _unsaved = false;
  mutable bool _readKeptAside = false;  ///< the file as read is kept, once, for a record it could not use
  SaveData _saveData;
  // id -> record text, in store order: the file's ids in file order, then new ids in the
  // order of their first Save. A handful of records, so a list beats a map.
  std::vector<Entry> _save;
};

}  // namespace Tamber::Zemrold
