#include "game/storage/JsonStorage.h"

#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/UnreadableFile.h"

namespace Tamber::Zemrold {

using Engine::AtomicFile;
using Engine::Log;

JsonStorage::JsonStorage(std::filesystem::path dataDirectory) : _dataDirectory(std::move(dataDirectory)) {}

void JsonStorage::Initialize() {
  _savePath = _dataDirectory / SaveFileName;
  _save.clear();
  _saveData = {};
  _writeRefusal.clear();
  AtomicFile::RemoveLeftovers(_savePath);
  LoadFile();
}

void JsonStorage::LoadFile() {
  std::string whyNot;
  try {
    const std::optional<std::string> text = AtomicFile::Read(_savePath);
    if (!text) return;
    SaveData data;
    if (!Engine::RecordFromJson(*text, data, &whyNot, Engine::MissingMembers::Refuse)) return SetAside(whyNot);
    if (data.Keys.size() != data.Values.size()) {
      return SetAside("Keys and Values differ in length (" + std::to_string(data.Keys.size()) + " and " +
                      std::to_string(data.Values.size()) + ")");
    }
    Fill(data);
  } catch (const std::system_error& error) {
    SetAside(error.what());
  }
}

void JsonStorage::SetAside(const std::string& whyNot) {
  try {
    const std::filesystem::path aside = Engine::UnreadableFile::SetAside(_savePath);
    Log::Error("Save file set aside as \"" + aside.string() + "\": " + whyNot + "; play starts from defaults");
  } catch (const std::system_error& error) {
    _writeRefusal = "save file \"" + _savePath.string() + "\" is unreadable and could not be set aside (" +
                    error.what() + "); not overwriting it";
    Log::Error("Save file \"" + _savePath.string() + "\" is unreadable (" + whyNot + ") and " + error.what() +
               "; play starts from defaults and the file is left untouched");
  }
}

void JsonStorage::Fill(SaveData& data) {
  _save.reserve(data.Keys.size());
  for (std::size_t i = 0; i < data.Keys.size(); ++i) {
    if (Find(data.Keys[i]) != _save.end()) {
      Log::Info("Save file repeats id \"" + data.Keys[i] + "\"; keeping its first record");
      continue;
    }
    _save.emplace_back(std::move(data.Keys[i]), std::move(data.Values[i]));
  }
}

void JsonStorage::SaveText(const std::string& id, std::string recordJson) {
  RequireInitialized();
  const auto found = Find(id);
  if (found != _save.end()) {
    _save[static_cast<std::size_t>(found - _save.cbegin())].second = std::move(recordJson);
  } else {
    _save.emplace_back(id, std::move(recordJson));
  }
  _saveData.Keys.clear();
  _saveData.Values.clear();
  for (const auto& [key, value] : _save) {
    _saveData.Keys.push_back(key);
    _saveData.Values.push_back(value);
  }
  if (!_writeRefusal.empty()) throw std::runtime_error(_writeRefusal);
  AtomicFile::Write(_savePath, Engine::RecordToJson(_saveData));
}

std::optional<std::string_view> JsonStorage::StoredText(const std::string& id) const {
  RequireInitialized();
  const auto found = Find(id);
  if (found == _save.end()) return std::nullopt;
  return std::string_view(found->second);
}

void JsonStorage::RequireInitialized() const {
  if (_savePath.empty()) throw std::logic_error("JsonStorage used before Initialize");
}

std::vector<JsonStorage::Entry>::const_iterator JsonStorage::Find(const std::string& id) const {
  for (auto entry = _save.cbegin(); entry != _save.cend(); ++entry) {
    if (entry->first == id) return entry;
  }
  return _save.cend();
}

}  // namespace Tamber::Zemrold
