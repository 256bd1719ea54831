#include "game/storage/JsonStorage.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace Tamber::Zemrold {

using Engine::Log;

JsonStorage::JsonStorage(std::filesystem::path dataDirectory)
    : _file(dataDirectory / SaveFileName, "Save file", "play starts from defaults") {}

void JsonStorage::Initialize() {
  _save.clear();
  _saveData = {};
  _file.Load([this](const std::string& text) { return Take(text); });
  _initialized = true;
}

std::string JsonStorage::Take(const std::string& text) {
  SaveData data;
  std::string whyNot;
  if (!Engine::RecordFromJson(text, data, &whyNot, Engine::MissingMembers::Refuse)) return whyNot;
  if (data.Keys.size() != data.Values.size()) {
    return "Keys and Values differ in length (" + std::to_string(data.Keys.size()) + " and " +
           std::to_string(data.Values.size()) + ")";
  }
  Fill(data);
  return {};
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
  _file.Write(Engine::RecordToJson(_saveData));
}

std::optional<std::string_view> JsonStorage::StoredText(const std::string& id) const {
  RequireInitialized();
  const auto found = Find(id);
  if (found == _save.end()) return std::nullopt;
  return std::string_view(found->second);
}

void JsonStorage::RequireInitialized() const {
  if (!_initialized) throw std::logic_error("JsonStorage used before Initialize");
}

std::vector<JsonStorage::Entry>::const_iterator JsonStorage::Find(const std::string& id) const {
  for (auto entry = _save.cbegin(); entry != _save.cend(); ++entry) {
    if (entry->first == id) return entry;
  }
  return _save.cend();
}

}  // namespace Tamber::Zemrold
