/*
 * Writes a list of named pointers out as compact JSON and fills the same pointers from JSON text.
 * Reading takes two passes: Stage converts the members into temporary slots, and Commit moves
 * those into the record once the last one has converted. In both directions a visit on the field's
 * pointer type selects the conversion, so the record's own declarations decide which JSON values
 * are accepted.
 */
#include "engine/storage/RecordFields.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/storage/JsonText.h"

namespace Tamber::Engine {

namespace {

using OrderedJson = nlohmann::ordered_json;
using Staged = std::variant<std::monostate, std::int32_t, bool, float, std::string, std::vector<std::string>>;

// Completes the refusal text, as in: member "Session" is not a 32-bit integer.
template <class T>
constexpr std::string_view TypeName() {
  if constexpr (std::is_same_v<T, std::int32_t>) return "a 32-bit integer";
  if constexpr (std::is_same_v<T, bool>) return "a boolean";
  if constexpr (std::is_same_v<T, float>) return "a number";
  if constexpr (std::is_same_v<T, std::string>) return "a string";
  if constexpr (std::is_same_v<T, std::vector<std::string>>) return "an array of strings";
}

// The unsigned branch must come first, because is_number_integer also holds for unsigned values.
// Read as int64, 18446744073709551615 would turn into -1 and pass the range check; compared as
// uint64 it is refused. A number written as 3.0 is a float to the parser and is refused too.
bool Read(const OrderedJson& member, std::int32_t& out) {
  constexpr auto Min = std::numeric_limits<std::int32_t>::min();
  constexpr auto Max = std::numeric_limits<std::int32_t>::max();
  if (member.is_number_unsigned()) {
    const auto value = member.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(Max)) return false;
    out = static_cast<std::int32_t>(value);
    return true;
  }
  if (!member.is_number_integer()) return false;
  const auto value = member.get<std::int64_t>();
  if (value < Min || value > Max) return false;
  out = static_cast<std::int32_t>(value);
  return true;
}

bool Read(const OrderedJson& member, bool& out) {
  if (!member.is_boolean()) return false;
  out = member.get<bool>();
  return true;
}

bool Read(const OrderedJson& member, float& out) {
  if (!member.is_number()) return false;
  const double value = member.get<double>();
  // The range is checked while the value is still a double, since narrowing one beyond float's
  // range is undefined. So 1e39 is refused, while 0.1 simply rounds to the nearest float.
  if (std::abs(value) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(value);
  return true;
}

bool Read(const OrderedJson& member, std::string& out) {
  if (!member.is_string()) return false;
  out = member.get<std::string>();
  return true;
}

bool Read(const OrderedJson& member, std::vector<std::string>& out) {
  if (!member.is_array()) return false;
  out.clear();
  out.reserve(member.size());
  for (const OrderedJson& entry : member) {
    // One wrong entry refuses the whole array; the strings gathered so far sit in Stage's local
    // value and go with it.
    if (!entry.is_string()) return false;
    out.push_back(entry.get<std::string>());
  }
  return true;
}

bool Refuse(std::string* whyNot, std::string reason) {
  if (whyNot) *whyNot = std::move(reason);
  return false;
}

// First pass of reading: every member converted, nothing written yet, so a refusal half-way
// leaves the record as it was.
bool Stage(const OrderedJson& object, const RecordFields::Field& field, MissingMembers missing, Staged& staged,
           std::string* whyNot) {
  const std::string name(field.Name);
  const auto member = object.find(name);
  if (member == object.end()) {
    if (missing == MissingMembers::Refuse) return Refuse(whyNot, "member \"" + name + "\" is missing");
    // The slot stays monostate, which tells Commit to leave this field alone.
    return true;
  }
  return std::visit(
      [&](auto* target) {
        using T = std::remove_pointer_t<decltype(target)>;
        T value{};
        if (!Read(*member, value)) {
          return Refuse(whyNot, "member \"" + name + "\" is not " + std::string(TypeName<T>()));
        }
        staged = std::move(value);
        return true;
      },
      field.Value);
}

void Commit(const RecordFields::Field& field, Staged& staged) {
  if (std::holds_alternative<std::monostate>(staged)) return;
  // std::get cannot mismatch here: Stage filled the slot with the pointee type of this same field.
  std::visit([&](auto* target) { *target = std::move(std::get<std::remove_pointer_t<decltype(target)>>(staged)); },
             field.Value);
}

}  // namespace

std::string RecordFields::ToJson() const {
  OrderedJson object = OrderedJson::object();
  for (const Field& field : _fields) {
    // A new key goes to the end of an ordered_json, which keeps list order. Floats widen to
    // double, so 0.1f is written as 0.10000000149011612 and narrows back to the same float.
    std::visit([&](const auto* value) { object[std::string(field.Name)] = *value; }, field.Value);
  }
  return object.dump();
}

bool RecordFields::FromJson(std::string_view text, MissingMembers missing, std::string* whyNot) const {
  OrderedJson object;
  std::string problem;
  if (!JsonText::Parse(text, object, problem)) return Refuse(whyNot, problem);
  if (!object.is_object()) return Refuse(whyNot, "not a JSON object");
  std::vector<Staged> staged(_fields.size());
  for (std::size_t i = 0; i < _fields.size(); ++i) {
    if (!Stage(object, _fields[i], missing, staged[i], whyNot)) return false;
  }
  for (std::size_t i = 0; i < _fields.size(); ++i) Commit(_fields[i], staged[i]);
  return true;
}

}  // namespace Tamber::Engine
