/*
 * Keeps the stored records in an ordered list in memory and writes all of them to one file
 * whenever one changes. Initialize reads the file through Take and Fill, and must come before any
 * save or load, which otherwise throw. SaveText updates the list, copies it into the file's two
 * parallel lists and passes them to WriteFile, which writes at once or hands the text to the
 * background writer. Both ways report into one unsaved flag, which decides whether Dispose tries
 * again.
 */
#include "game/storage/JsonStorage.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/storage/UnreadableFile.h"

namespace Tamber::Zemrold {

using Engine::Log;

JsonStorage::JsonStorage(std::filesystem::path dataDirectory, Engine::FileAccess access, SaveWrites writes)
    : _file(dataDirectory / SaveFileName, "Save file", "play starts from defaults", access), _writes(writes) {}

void JsonStorage::Initialize() {
  _writer.reset();
  _save.clear();
  _saveData = {};
  _unsaved = false;
  _readKeptAside = false;
  _file.Load([this](const std::string& text) { return Take(text); });
  _initialized = true;
  // The writer writes through its own copy of the file as loaded (a refusal included).
  if (_writes == SaveWrites::InBackground && _file.Access() == Engine::FileAccess::Owner)
    _writer = std::make_unique<Engine::BackgroundWriter>([file = _file](const std::string& text) { file.Write(text); },
                                                         SaveSpacing);
}

// Returns the reason for a refusal, or empty text when the contents were taken. It parses into a
// local, so refused text leaves the store empty; a file lacking either list is refused too.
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
    // Ids a, b, a leave two entries, with the first text for a.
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
    // Find gives a const iterator, so its distance from the start serves as the index of the entry
    // to change.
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
  WriteFile();
}

void JsonStorage::WriteFile() {
  const std::string text = Engine::RecordToJson(_saveData);
  if (_writer) {
    _writer->Submit(text);
    // The submitted text may still be waiting, so the outcome reported here can be that of an
    // earlier write.
    ReportBackgroundWrites();
    return;
  }
  try {
    _file.Write(text);
    // std::logic_error derives from std::exception, so its handler has to come first, or the
    // mistake would be logged as a failed write.
    ReportWritten();
  } catch (const std::logic_error&) {
    throw;  // a read-only store asked to write: a mistake of the program
  } catch (const std::exception& error) {
    ReportFailure(error.what());
  }
}

void JsonStorage::ReportFailure(const std::string& error) {
  // Logs only when the flag changes: three failures in a row give one error line, and the next
  // success one info line.
  if (!_unsaved) Log::Error(error + "; the progress is kept in memory and saved again at the next change and at quit");
  _unsaved = true;
}

void JsonStorage::ReportWritten() {
  if (_unsaved) Log::Info("Save file \"" + _file.Path().string() + "\" written again; no progress was lost");
  _unsaved = false;
}

void JsonStorage::ReportBackgroundWrites() {
  if (!_writer) return;
  const Engine::BackgroundWriter::Outcome outcome = _writer->Status();
  if (outcome.LastFailed) {
    ReportFailure(outcome.LastError);
  } else if (outcome.Written > 0) {
    ReportWritten();
  }
}

void JsonStorage::Flush() {
  if (!_writer) return;
  _writer->Flush();
  ReportBackgroundWrites();
}

void JsonStorage::Dispose() {
  if (!_initialized) return;
  // Waiting first settles the flag, so the retry below sees the result of the last write; the
  // second wait covers the retry itself.
  Flush();
  if (_unsaved) WriteFile();  // one more try of the newest contents
  Flush();
}

void JsonStorage::OnUnreadableRecord(const std::string& id, const std::string& whyNot) const {
  // A read-only store must not add files, and one copy already holds every record, so these cases
  // only log.
  if (_file.Access() == Engine::FileAccess::ReadOnly || _readKeptAside) {
    IStorage::OnUnreadableRecord(id, whyNot);
    return;
  }
  // The record's default will overwrite it at the next save: keep the file as it was read.
  _readKeptAside = true;
  // The flag is set before this attempt, so a failed copy is not tried again for the next record.
  try {
    const auto kept = Engine::UnreadableFile::KeepCopy(_file.Path(), _file.ReadText());
    Log::Error("Save record \"" + id + "\" does not read (" + whyNot + "); using its default, and the save file as " +
               "it was read is kept as \"" + kept.string() + "\"");
  } catch (const std::exception& error) {
    Log::Error("Save record \"" + id + "\" does not read (" + whyNot + "); using its default, and the save file " +
               "as it was read could not be kept: " + error.what());
  }
}

std::optional<std::string_view> JsonStorage::StoredText(const std::string& id) const {
  RequireInitialized();
  const auto found = Find(id);
  if (found == _save.end()) return std::nullopt;
  // The view points into the list's own string, which a later save may replace or move.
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
