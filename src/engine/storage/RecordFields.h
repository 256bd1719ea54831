#pragma once
// The field list of a plain save record. A record names its fields once, in declaration
// order, in a `void Fields(RecordFields&)` member; that one list both writes the record as
// compact JSON and reads it back, so the two can never drift apart:
//
//   struct LevelRecord {
//     std::int32_t LevelNumber = 0;
//     std::int32_t Session = 0;
//     void Fields(RecordFields& f) { f("LevelNumber", LevelNumber)("Session", Session); }
//   };
//   RecordToJson(level) == R"({"LevelNumber":3,"Session":2})"
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Tamber::Engine {

/// What reading does with a field the text does not mention.
enum class MissingMembers {
  KeepDefault,  ///< the field keeps its value: records written before the field existed still load
  Refuse,       ///< the text is refused: for files whose shape is fixed
};

class RecordFields {
 public:
  using Target = std::variant<std::int32_t*, bool*, float*, std::string*, std::vector<std::string>*>;
  struct Field {
    std::string_view Name;  ///< a string literal in practice; it must outlive the list
    Target Value;
  };

  RecordFields& operator()(std::string_view name, std::int32_t& value) { return Add(name, &value); }
  RecordFields& operator()(std::string_view name, bool& value) { return Add(name, &value); }
  RecordFields& operator()(std::string_view name, float& value) { return Add(name, &value); }
  RecordFields& operator()(std::string_view name, std::string& value) { return Add(name, &value); }
  RecordFields& operator()(std::string_view name, std::vector<std::string>& value) { return Add(name, &value); }

  /// One member per field, in list order, no spaces: {"SelectedId":"","UnlockedIds":["a"]}.
  std::string ToJson() const;

  /// Fills the fields from `text`, which must be a JSON object whose members have the
  /// fields' types; members the list does not name are ignored. On refusal no field is
  /// changed, false is returned and `whyNot`, when given, says why.
  bool FromJson(std::string_view text, MissingMembers missing = MissingMembers::KeepDefault,
                std::string* whyNot = nullptr) const;

 private:
  RecordFields& Add(std::string_view name, Target target) {
    _fields.push_back({name, target});
    return *this;
  }

  std::vector<Field> _fields;
};

template <class Record>
std::string RecordToJson(Record& record) {
  RecordFields fields;
  record.Fields(fields);
  return fields.ToJson();
}

/// Reads `record` from `text`; see RecordFields::FromJson. `record` is untouched on refusal.
template <class Record>
bool RecordFromJson(std::string_view text, Record& record, std::string* whyNot = nullptr,
                    MissingMembers missing = MissingMembers::KeepDefault) {
  RecordFields fields;
  record.Fields(fields);
  return fields.FromJson(text, missing, whyNot);
}

}  // namespace Tamber::Engine
