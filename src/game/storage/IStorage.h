#pragma once
// Where the game keeps the player's progress: plain records (anything with a
// `Fields(RecordFields&)` list) stored under string ids. Implementations prepare their store
// in Initialize, before any Save or Load.
#include <optional>
#include <string>
#include <string_view>

#include "engine/context/Hooks.h"
#include "engine/storage/RecordFields.h"

namespace Tamber::Zemrold {

class IStorage : public Engine::IInitializable {
 public:
  /// Stores `value` under `id` (ids compare exactly, case included), replacing what was
  /// there. Errors while persisting propagate; the new value is kept for Load regardless.
  template <class T>
  void Save(const std::string& id, T& value) {
    SaveText(id, Engine::RecordToJson(value));
  }

  /// A fresh T read from what is stored under `id`; fields the stored text lacks keep T's
  /// own defaults. A copy of `defaultValue` when nothing is stored, or, with one error
  /// line, when the stored text does not read as a T.
  template <class T>
  T Load(const std::string& id, const T& defaultValue) const {
    const std::optional<std::string_view> text = StoredText(id);
    if (!text) return defaultValue;
    T value{};
    std::string whyNot;
    if (Engine::RecordFromJson(*text, value, &whyNot)) return value;
    OnUnreadableRecord(id, whyNot);
    return defaultValue;
  }

 protected:
  virtual void SaveText(const std::string& id, std::string recordJson) = 0;
  /// The record text stored under `id`, valid until the next SaveText.
  virtual std::optional<std::string_view> StoredText(const std::string& id) const = 0;

  /// A stored record did not read as its type and its default is used: says so in one
  /// error line. A store may also keep what it read, before it can be overwritten.
  virtual void OnUnreadableRecord(const std::string& id, const std::string& whyNot) const;
};

}  // namespace Tamber::Zemrold
