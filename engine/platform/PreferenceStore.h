#pragma once
// The persistent preference store: string keys to integers, floats and strings, kept in an
// SQLite database in the data directory. Values live in memory, so reads are plain lookups
// and see every write at once. Every key changed during a frame is written in one
// transaction at the end of that frame, and again at pause and quit: a crash of the app
// loses at most the current frame's writes and never leaves a store that cannot be opened.
// Frames are committed without waiting for the disk; pause and quit (when a phone may end
// the app) also wait until everything committed is on the disk, so a power loss can take
// only the frames since the last pause.
//
// On disk it is one table a person can read with the sqlite3 tool:
//   prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)
// where type is 'int', 'float' or 'string' and value holds the typed value.
//
// Beside it, texts waiting for something (documents not yet sent) are kept in a table of
// their own, queued(seq, queue, key, body), one row per key of a queue, oldest first by seq.
// They are written at once, each in its own transaction, so a kill of the app keeps them.
//
// A database that cannot be read (corrupt, not a database) is logged, moved aside next to
// itself as "<file>.corrupt-<unix time>" for inspection, and a fresh store is opened. If no
// file can be opened at all the store keeps working in memory and says so in the log.
#include "engine/core/System.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace engine {

namespace detail {
struct PreferenceDatabase;
}

class PreferenceStore final : public System {
public:
  static constexpr const char* kFileName = "prefs.sqlite";

  // Opens (or creates) the database at `file`; the folders on the way are created.
  explicit PreferenceStore(std::filesystem::path file);
  ~PreferenceStore() override;
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The database file in a data directory.
  static std::filesystem::path FileIn(const std::filesystem::path& dataDir) { return dataDir / kFileName; }

  // Reading a key that is absent, or that holds another type, answers the default.
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  // Every stored key with its value, sorted by key (for tools: the automation driver).
  struct Entry {
    std::string key;
    std::variant<int32_t, float, std::string> value;
  };
  std::vector<Entry> Entries() const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // --- Queued texts ------------------------------------------------------------------------
  struct QueuedText {
    std::string key;
    std::string body;
  };
  // Adds `body` under `key` to `queue` unless that key is queued already, then drops the
  // oldest texts beyond `limit`; returns the keys dropped.
  std::vector<std::string> Enqueue(std::string_view queue, std::string_view key, std::string_view body, size_t limit);
  // The texts of `queue`, oldest first.
  std::vector<QueuedText> Queued(std::string_view queue) const;
  void Dequeue(std::string_view queue, std::string_view key);

  // Writes pending changes now (one transaction); nothing happens when none are pending.
  void Save();
  // Waits until every committed change is on the disk itself (a full checkpoint).
  void Sync();

  const std::filesystem::path& file() const { return file_; }
  // False when no database could be opened and values last only for this run.
  bool persistent() const;
  // Transactions written so far (for tools and tests).
  uint64_t commitCount() const { return commits_; }
  uint64_t syncCount() const { return syncs_; }
  size_t pendingCount() const { return dirty_.size() + (clearPending_ ? 1 : 0); }

  // Frame hooks: the end of every frame, pause and quit write what changed; going into the
  // background and quitting also sync.
  void EndOfFrame() override { Save(); }
  void OnPause(bool paused) override {
    Save();
    if (paused) Sync();
  }
  void OnQuit() override {
    Save();
    Sync();
  }

private:
  using Value = std::variant<int32_t, float, std::string>;
  // Transparent hashing so lookups by string_view allocate nothing.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  const Value* Find(std::string_view key) const;
  void Put(std::string_view key, Value value);
  void MarkDirty(std::string_view key);
  void Open();

  std::filesystem::path file_;
  std::unique_ptr<detail::PreferenceDatabase> db_;
  Map values_;
  // Keys changed since the last commit (their current value is in values_, or they were
  // deleted); clearPending_ says the table is to be emptied first.
  std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty_;
  bool clearPending_ = false;
  bool failing_ = false;  // the last commit failed; logged once until one succeeds
  uint64_t commits_ = 0;
  uint64_t syncs_ = 0;
};

}  // namespace engine
