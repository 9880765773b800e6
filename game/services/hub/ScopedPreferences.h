#pragma once
// The stored-key rule and value encodings that the game's persistent stores share, over the
// engine's preference store:
//   stored key = prefix + key + decimal version ("LEVEL" with "" and 1 is "LEVEL1"),
//   booleans as the integers 1 and 0,
//   records and lists as compact JSON text (fields by name in declaration order).
// Nothing is cached here: every call goes to the engine's store, so two views with the same
// prefix and version see each other's writes at once.
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class PreferenceStore;
}

namespace game {

namespace storedjson {

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// How one type is written to and read from JSON. Reading matches field names without regard
// to case, ignores names the type does not have and leaves missing fields at their defaults.
template <class T, class = void> struct Format;

template <class S> struct Format<S, std::enable_if_t<engine::HasReflect<S>::value && !std::is_base_of_v<engine::Handled, S>>> {
  static engine::Json Write(const S& value) {
    engine::WriteContext ctx(engine::WriteContext::External::AsNull);
    return engine::Codec<S>::Write(value, ctx);
  }
  static bool Read(const engine::Json& json, S& out, std::string& error) {
    if (!json.is_object()) { error = "expected an object"; return false; }
    engine::ReadContext ctx(nullptr);
    for (const auto& field : engine::Codec<S>::Info().fields)
      for (const auto& [name, value] : json.items())
        if (EqualsIgnoreCase(name, field.name)) {
          if (!field.read(&out, value, ctx, error)) { error = field.name + ": " + error; return false; }
          break;
        }
    return true;
  }
};

template <class X> struct Format<std::vector<X>> {
  static engine::Json Write(const std::vector<X>& list) {
    engine::Json array = engine::Json::array();
    for (const X& x : list) array.push_back(Format<X>::Write(x));
    return array;
  }
  static bool Read(const engine::Json& json, std::vector<X>& out, std::string& error) {
    if (!json.is_array()) { error = "expected a list"; return false; }
    out.clear();
    out.reserve(json.size());
    for (size_t i = 0; i < json.size(); ++i) {
      X item{};
      if (!Format<X>::Read(json[i], item, error)) { error = "item " + std::to_string(i) + ": " + error; return false; }
      out.push_back(std::move(item));
    }
    return true;
  }
};

// A map of names to numbers, as a JSON object.
template <> struct Format<std::map<std::string, double>> {
  static engine::Json Write(const std::map<std::string, double>& map);
  static bool Read(const engine::Json& json, std::map<std::string, double>& out, std::string& error);
};

}  // namespace storedjson

class ScopedPreferences {
public:
  ScopedPreferences(std::string prefix, int32_t version) : prefix_(std::move(prefix)), version_(version) {}

  const std::string& prefix() const { return prefix_; }
  int32_t version() const { return version_; }

  std::string GetKey(std::string_view key) const;
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  int32_t GetInt(std::string_view key, int32_t defaultValue) const;
  void SetInt(std::string_view key, int32_t value);
  // True only when the stored integer is 1; an absent key reads as the default.
  bool GetBool(std::string_view key, bool defaultValue) const;
  void SetBool(std::string_view key, bool value);
  float GetFloat(std::string_view key, float defaultValue) const;
  void SetFloat(std::string_view key, float value);
  std::string GetString(std::string_view key, std::string_view defaultValue) const;
  void SetString(std::string_view key, std::string_view value);

  // Parses the stored text (or `defaultText` when the key is absent) as a T. The text "null",
  // and stored text that is not valid JSON of the type (logged), read as an empty T.
  template <class T> T GetObject(std::string_view key, std::string_view defaultText) const {
    T value{};
    const auto json = ReadJson(key, defaultText);
    if (!json || json->is_null()) return value;
    std::string error;
    if (!storedjson::Format<T>::Read(*json, value, error)) {
      if (HasKey(key)) ReportBadValue(key, error);
      return T{};
    }
    return value;
  }
  template <class T> void SetObject(std::string_view key, const T& value) {
    SetString(key, engine::DumpJson(storedjson::Format<T>::Write(value)));
  }

  // Empties the whole store (every prefix and version) when `forceDeletion` is true.
  void DeleteAll(bool forceDeletion);
  // Writes pending changes to disk now.
  void ForceSave();

  // Logs that the stored value of `key` cannot be used and how it is read instead; once per
  // stored key and fault in a run, however often the value is read.
  void ReportBadValue(std::string_view key, const std::string& error) const;

private:
  engine::PreferenceStore& store() const;
  // The parsed stored text (or default text); nullopt when it is not JSON (stored text is logged).
  std::optional<engine::Json> ReadJson(std::string_view key, std::string_view defaultText) const;

  std::string prefix_;
  int32_t version_;
};

}  // namespace game
