#include "game/services/hub/ScopedPreferences.h"

#include "engine/core/Engine.h"
#include "engine/platform/PreferenceStore.h"

#include <cassert>
#include <cctype>
#include <map>
#include <utility>

namespace game {

namespace storedjson {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

engine::Json Format<std::map<std::string, double>>::Write(const std::map<std::string, double>& map) {
  engine::Json object = engine::Json::object();
  for (const auto& [name, value] : map) object[name] = value;
  return object;
}

bool Format<std::map<std::string, double>>::Read(const engine::Json& json, std::map<std::string, double>& out,
                                                  std::string& error) {
  if (!json.is_object()) { error = "expected an object"; return false; }
  out.clear();
  for (const auto& [name, value] : json.items()) {
    if (!value.is_number()) { error = "\"" + name + "\" is not a number"; return false; }
    out[name] = value.get<double>();
  }
  return true;
}

}  // namespace storedjson

engine::PreferenceStore& ScopedPreferences::store() const {
  auto* store = engine::Engine::Get().GetSystem<engine::PreferenceStore>();
  assert(store && "add an engine::PreferenceStore to the engine before using a persistent store");
  return *store;
}

std::string ScopedPreferences::GetKey(std::string_view key) const {
  std::string stored;
  stored.reserve(prefix_.size() + key.size() + 4);
  stored.append(prefix_).append(key).append(std::to_string(version_));
  return stored;
}

bool ScopedPreferences::HasKey(std::string_view key) const { return store().HasKey(GetKey(key)); }
void ScopedPreferences::DeleteKey(std::string_view key) { store().DeleteKey(GetKey(key)); }

int32_t ScopedPreferences::GetInt(std::string_view key, int32_t defaultValue) const {
  return store().GetInt(GetKey(key), defaultValue);
}
void ScopedPreferences::SetInt(std::string_view key, int32_t value) { store().SetInt(GetKey(key), value); }

bool ScopedPreferences::GetBool(std::string_view key, bool defaultValue) const {
  return store().GetInt(GetKey(key), defaultValue ? 1 : 0) == 1;
}
void ScopedPreferences::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

float ScopedPreferences::GetFloat(std::string_view key, float defaultValue) const {
  return store().GetFloat(GetKey(key), defaultValue);
}
void ScopedPreferences::SetFloat(std::string_view key, float value) { store().SetFloat(GetKey(key), value); }

std::string ScopedPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
  return store().GetString(GetKey(key), defaultValue);
}
void ScopedPreferences::SetString(std::string_view key, std::string_view value) {
  store().SetString(GetKey(key), value);
}

std::optional<engine::Json> ScopedPreferences::ReadJson(std::string_view key, std::string_view defaultText) const {
  const std::string storedKey = GetKey(key);
  const bool stored = store().HasKey(storedKey);
  const std::string text = stored ? store().GetString(storedKey, "") : std::string(defaultText);
  std::string error;
  auto json = engine::ParseJson(text, &error);
  if (!json && stored) ReportBadValue(key, error);
  return json;
}

namespace {
// The last fault reported in this run for each stored key, shared by every view of the
// store: a value read at every start-up step is reported once, and a value that keeps
// changing is reported again without the record growing past one entry a key.
constexpr size_t kMaxReportedKeys = 256;

std::map<std::string, std::string, std::less<>>& Reported() {
  static std::map<std::string, std::string, std::less<>> reported;
  return reported;
}
}  // namespace

void ScopedPreferences::ReportBadValue(std::string_view key, const std::string& error) const {
  const std::string stored = GetKey(key);
  auto& reported = Reported();
  auto it = reported.find(stored);
  if (it != reported.end()) {
    if (it->second == error) return;
    it->second = error;
  } else if (reported.size() < kMaxReportedKeys) {
    reported.emplace(stored, error);
  } else {
    return;  // this many faulty keys at once: the log has said enough
  }
  engine::Log::Warning("[Prefs] stored value of ", stored, " is not usable (", error, "); read as absent");
}

void ScopedPreferences::DeleteAll(bool forceDeletion) {
  if (forceDeletion) store().DeleteAll();
}

void ScopedPreferences::ForceSave() { store().Save(); }

}  // namespace game
