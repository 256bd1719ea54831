#pragma once
// The game's save: every stored record in one file, "GameSave.save", in the persistent-data
// directory, rewritten whole and atomically on every Save so it always holds all records.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/KeptFile.h"
#include "game/storage/IStorage.h"
#include "game/storage/SaveData.h"

namespace Tamber::Zemrold {

class JsonStorage : public IStorage {
 public:
  static constexpr std::string_view SaveFileName = "GameSave.save";

  explicit JsonStorage(std::filesystem::path dataDirectory);

  /// Loads the save file. No file: an empty store, and no file is written until the first
  /// Save. An unreadable file is renamed to "GameSave.save.unreadable-<UTC time>" with one
  /// error line, and play starts from defaults. When the file repeats an id, its first
  /// occurrence wins.
  void Initialize() override;

  const std::filesystem::path& SavePath() const { return _file.Path(); }

 protected:
  void SaveText(const std::string& id, std::string recordJson) override;
  std::optional<std::string_view> StoredText(const std::string& id) const override;

 private:
  using Entry = std::pair<std::string, std::string>;

  std::string Take(const std::string& text);
  void Fill(SaveData& data);
  void RequireInitialized() const;
  std::vector<Entry>::const_iterator Find(const std::string& id) const;

  Engine::KeptFile _file;
  bool _initialized = false;
  SaveData _saveData;
  // id -> record text, in store order: the file's ids in file order, then new ids in the
  // order of their first Save. A handful of records, so a list beats a map.
  std::vector<Entry> _save;
};

}  // namespace Tamber::Zemrold
