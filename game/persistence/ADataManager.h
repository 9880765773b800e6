#pragma once
// Base of the game's persistent stores: a typed key-value store over the preference store,
// with a prefix and a format version built into every stored key, booleans as 1/0 and
// records or lists as JSON text. Nothing is cached: two stores with the same prefix and
// version see each other's writes at once.
#include "game/core/QVBehaviour.h"
#include "game/services/hub/ScopedPreferences.h"

#include <string>
#include <string_view>

namespace game {

class ADataManager : public QVBehaviour {
public:
  ADataManager(std::string p, int v) : prefs_(std::move(p), v) {}

  const std::string& _prefix() const { return prefs_.prefix(); }
  int _version() const { return prefs_.version(); }

  // prefix + key + decimal version.
  std::string GetKey(std::string_view key) const { return prefs_.GetKey(key); }
  bool HasKey(std::string_view key) const { return prefs_.HasKey(key); }
  void DeleteKey(std::string_view key) { prefs_.DeleteKey(key); }
  int GetInt(std::string_view key, int defaultValue) const { return prefs_.GetInt(key, defaultValue); }
  void SetInt(std::string_view key, int value) { prefs_.SetInt(key, value); }
  // True only when the stored integer equals 1.
  bool GetBool(std::string_view key, bool defaultValue) const { return prefs_.GetBool(key, defaultValue); }
  void SetBool(std::string_view key, bool value) { prefs_.SetBool(key, value); }
  float GetFloat(std::string_view key, float defaultValue) const { return prefs_.GetFloat(key, defaultValue); }
  void SetFloat(std::string_view key, float value) { prefs_.SetFloat(key, value); }
  std::string GetString(std::string_view key, std::string_view value) const { return prefs_.GetString(key, value); }
  void SetString(std::string_view key, std::string_view value) { prefs_.SetString(key, value); }
  // Stored text that is not valid JSON of the type, and "null", read as an empty T.
  template <class T> T GetObject(std::string_view key, std::string_view value) const {
    return prefs_.GetObject<T>(key, value);
  }
  template <class T> void SetObject(std::string_view key, const T& value) { prefs_.SetObject(key, value); }
  // With forceDeletion, empties the whole store, other stores' keys included.
  void DeleteAll(bool forceDeletion) { prefs_.DeleteAll(forceDeletion); }
  void ForceSave() { prefs_.ForceSave(); }
  // Logged once per stored key and run (see ScopedPreferences).
  void ReportBadValue(std::string_view key, const std::string& error) const { prefs_.ReportBadValue(key, error); }

  template <class R> static void Reflect(R& r) { QVBehaviour::Reflect(r); }

private:
  ScopedPreferences prefs_;
};

}  // namespace game
