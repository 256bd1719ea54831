/*
 * Parses JSON text into a tree while limiting its depth, then offers checked access to the values
 * in it. Read fetches the text and hands it to Parse, which lets the library's event parser drive
 * a BoundedReader. The reader's stack of open containers decides where the next value goes and
 * also spells the field path for error messages. Later checks run on an AssetJson made for the
 * file and throw through Fail, except WholeNumber, which returns none and leaves the error to its
 * caller.
 */
#include "game/assets/AssetJson.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/assets/AssetError.h"

namespace Tamber::Zemrold {

using Json = nlohmann::json;

namespace {

/// Builds the document from the parser's events, as the library's own reader does, but
/// refuses nesting deeper than `AssetJson::MaxDepth` as it goes and remembers where in the
/// document (which field) reading stopped, so that a broken file's message can name it.
class BoundedReader {
 public:
  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(Json::number_integer_t value) { return Put(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
  bool number_float(Json::number_float_t value, const std::string&) { return Put(value); }
  bool string(std::string& value) { return Put(std::move(value)); }
  bool binary(Json::binary_t&) { return Put(nullptr); }  // JSON text holds no binary values
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  // The key arrives before its value and waits in the innermost frame until NextSlot uses it. A
  // repeated key leads to the same slot, so the last value wins.
  bool key(std::string& name) {
    _open.back().Key = std::move(name);
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::json::exception& error) {
    _failure = Describe(position, token, error);
    return false;
  }

  Json Take() { return std::move(_root); }
  /// Why reading stopped, with the field; empty when the document was read whole.
  const std::string& Failure() const { return _failure; }

 private:
  struct Frame {
    // Points into the tree under _root. It stays valid because only the innermost container
    // receives values: an array cannot grow, and so move its elements, while one of them is still
    // open.
    Json* Node;
    std::string Key;         // the member being read, in an object
    std::size_t Values = 0;  // values begun so far, in an array
  };

  Json* NextSlot() {
    if (_open.empty()) return &_root;
    Frame& frame = _open.back();
    ++frame.Values;
    if (frame.Node->is_object()) return &(*frame.Node)[frame.Key];
    frame.Node->push_back(nullptr);
    return &frame.Node->back();
  }
  bool Put(Json value) {
    *NextSlot() = std::move(value);
    return true;
  }
  bool Open(Json container) {
    // Checked before NextSlot, so the refused container is not yet counted, which is why Field is
    // told it is pending. With a limit of 64, the 64th nested container opens and the 65th is
    // refused.
    if (_open.size() >= AssetJson::MaxDepth) {
      _failure = Field(true) + "nested deeper than " + std::to_string(AssetJson::MaxDepth) + " levels";
      return false;
    }
    Json* slot = NextSlot();
    *slot = std::move(container);
    _open.push_back({slot, {}, 0});
    return true;
  }
  bool Close() {
    _open.pop_back();
    return true;
  }

  /// "field \"layers[0].width\": ", or nothing at the top level. `pending` tells that the
  /// innermost array has not yet counted the value that failed.
  std::string Field(bool pending) const {
    // For a bad width in {"layers": [{"width": the frames hold key "layers", an array with one
    // value begun, and key "width", which gives layers[0].width.
    std::string path;
    for (std::size_t i = 0; i < _open.size(); ++i) {
      const Frame& frame = _open[i];
      const bool innermost = i + 1 == _open.size();
      if (frame.Node->is_object()) {
        // No member of this object has begun yet, so the path stops at the object itself.
        if (frame.Key.empty() && innermost) continue;
        path += (path.empty() ? "" : ".") + frame.Key;
      } else {
        // An enclosing array has already counted the element being read, so its index is Values -
        // 1. In [1, 2, followed by a bad token, Values is 2 and the failed element is index 2.
        const std::size_t index = innermost && pending ? frame.Values : frame.Values - 1;
        path += "[" + std::to_string(index) + "]";
      }
    }
    return path.empty() ? std::string() : "field \"" + path + "\": ";
  }

  std::string Describe(std::size_t position, const std::string& token, const nlohmann::json::exception& error) const {
    const std::string shown = token.size() > 24 ? token.substr(0, 24) + "..." : token;
    // The library reports a number too big for a double through the same callback as a syntax
    // error; only the exception's type tells them apart.
    if (dynamic_cast<const Json::out_of_range*>(&error))
      return Field(true) + "the number " + shown + " is too large to read";
    return Field(true) + "malformed JSON at byte " + std::to_string(position) + " (near \"" + shown + "\")";
  }

  Json _root;
  std::vector<Frame> _open;
  std::string _failure;
};

}  // namespace

Json AssetJson::Read(const Engine::AssetSource& assets, const std::string& path, const std::string& expected) {
  const std::string file = assets.Locate(path);
  const std::optional<std::string> text = assets.Read(path);
  if (!text) throw AssetError(file, "cannot be opened");
  return Parse(*text, file, expected);
}

Json AssetJson::Parse(const std::string& text, const std::string& file, const std::string& expected) {
  BoundedReader reader;
  const bool whole = Json::sax_parse(text, &reader);
  // A refusal for depth and a syntax error both end the parse with a false result and a recorded
  // reason; the plain wording covers a stop without one.
  if (!whole || !reader.Failure().empty())
    throw AssetError(file, (reader.Failure().empty() ? "malformed JSON" : reader.Failure()) + "; expected " + expected);
  return reader.Take();
}

std::optional<std::int64_t> AssetJson::WholeNumber(const Json& value, std::int64_t min, std::int64_t max) {
  // Unsigned values are tested first because is_number_integer is true for them too, and reading
  // one above the signed 64-bit range as signed would wrap it.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    // A negative max would turn into a huge unsigned limit in the cast, so it is ruled out first.
    if (max < 0 || number > static_cast<std::uint64_t>(max)) return std::nullopt;
    const auto exact = static_cast<std::int64_t>(number);
    return exact >= min ? std::optional(exact) : std::nullopt;
  }
  if (!value.is_number_integer()) return std::nullopt;
  const auto number = value.get<std::int64_t>();
  if (number < min || number > max) return std::nullopt;
  return number;
}

void AssetJson::Fail(const std::string& field, const std::string& expected) const {
  throw AssetError(_file, field + ": expected " + expected);
}

// The dotted field serves the message, while only its last part is looked up: for "camera.size",
// object must already be the camera and "size" is sought in it. The result refers into object and
// lives no longer than it does.
const Json& AssetJson::Member(const Json& object, const std::string& field) const {
  const auto dot = field.rfind('.');
  const std::string name = dot == std::string::npos ? field : field.substr(dot + 1);
  if (!object.is_object() || !object.contains(name)) Fail(field, "a value");
  return object.at(name);
}

float AssetJson::Number(const Json& value, const std::string& field) const {
  // The comparison is negated so that a NaN, for which every comparison is false, fails as well.
  // The range is checked as a double, before the value is narrowed to float.
  if (!value.is_number() || !(std::fabs(value.get<double>()) <= MaxMagnitude)) Fail(field, "a number from -1e9 to 1e9");
  return value.get<float>();
}

Engine::Color AssetJson::ColorOf(const Json& value, const std::string& field) const {
  // The size is settled here so that the indexing below stays in bounds; a missing fourth channel
  // becomes an alpha of 1.
  if (!value.is_array() || value.size() < 3 || value.size() > 4) Fail(field, "[r, g, b] or [r, g, b, a] from 0 to 1");
  for (const Json& channel : value)
    if (!channel.is_number() || !(channel.get<double>() >= 0.0 && channel.get<double>() <= 1.0))
      Fail(field, "[r, g, b] or [r, g, b, a] from 0 to 1");
  return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
          value.size() == 4 ? value[3].get<float>() : 1.0f};
}

}  // namespace Tamber::Zemrold
