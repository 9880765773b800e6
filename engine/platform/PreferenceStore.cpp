#include "engine/platform/PreferenceStore.h"

#include <algorithm>

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <cassert>
#include <chrono>
#include <system_error>

namespace engine {

namespace detail {

// One open connection with the statements the store runs; every value travels as a bound
// parameter, never inside the SQL text.
struct PreferenceDatabase {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* clear = nullptr;
  // The transaction's own statements, prepared once: compiling their text on every flush
  // cost more than the rows of a one-key frame.
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  bool inMemory = false;

  ~PreferenceDatabase() {
    for (sqlite3_stmt* stmt : {upsert, erase, clear, begin, commit, rollback}) sqlite3_finalize(stmt);
    if (db) sqlite3_close(db);
  }

  std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  bool Prepare(const char* sql, sqlite3_stmt*& out) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr) == SQLITE_OK;
  }

  // Runs a prepared statement that returns no rows and makes it ready for the next run.
  static bool Run(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
  }
};

}  // namespace detail

namespace {

using detail::PreferenceDatabase;

enum class OpenResult { Ok, Unreadable, CannotOpen };
enum class OpenMode { ReadWrite, ReadOnly, InMemory };

// The codes that mean "this file is not a sound database", as opposed to "cannot get at it".
bool IsCorruption(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Opens the database, checks it and reads every row into `rows`. In WAL mode every commit
// is atomic, and with synchronous NORMAL it is written to the log without waiting for the
// disk: a kill of the app at any moment keeps every committed frame (the system still
// holds the writes); only a power loss can take the last frames since the last sync,
// which Sync makes at pause and quit.
// A read-only open names the file as a URI marked immutable: a database whose folder
// cannot be written cannot take the WAL's shared-memory file, and nothing else writes it.
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += kHex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

template <class Rows>
OpenResult OpenDatabase(const std::string& path, OpenMode mode, std::unique_ptr<PreferenceDatabase>& out,
                        Rows& rows, std::string& error) {
  auto pdb = std::make_unique<PreferenceDatabase>();
  const bool inMemory = mode == OpenMode::InMemory;
  const bool readOnly = mode == OpenMode::ReadOnly;
  pdb->inMemory = inMemory;
  const int flags = readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX
                             : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const std::string name = inMemory ? ":memory:" : readOnly ? ImmutableUri(path) : path;
  int rc = sqlite3_open_v2(name.c_str(), &pdb->db, flags, nullptr);
  if (rc != SQLITE_OK) {
    error = pdb->Error();
    return OpenResult::CannotOpen;
  }
  sqlite3_extended_result_codes(pdb->db, 1);
  sqlite3_busy_timeout(pdb->db, 2000);

  auto fail = [&](int code) {
    error = pdb->Error();
    return IsCorruption(code) ? OpenResult::Unreadable : OpenResult::CannotOpen;
  };

  // The journal mode is the first thing that reads the file, so a non-database fails here.
  if (mode == OpenMode::ReadWrite) {
    if (!pdb->Exec("PRAGMA journal_mode=WAL")) return fail(sqlite3_extended_errcode(pdb->db));
    if (!pdb->Exec("PRAGMA synchronous=NORMAL")) return fail(sqlite3_extended_errcode(pdb->db));
  }

  // A damaged file can open and still hold broken pages; quick_check finds them.
  {
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(pdb->db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(check);
    std::string verdict;
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(check, 0);
      verdict = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fail(rc);
    if (verdict != "ok") {
      error = "integrity check: " + verdict;
      return OpenResult::Unreadable;
    }
  }

  if (!readOnly) {
    if (!pdb->Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)"))
      return fail(sqlite3_extended_errcode(pdb->db));
    if (!pdb->Exec("CREATE TABLE IF NOT EXISTS queued(seq INTEGER PRIMARY KEY AUTOINCREMENT, queue TEXT NOT NULL, "
                   "key TEXT NOT NULL, body TEXT NOT NULL, UNIQUE(queue, key))"))
      return fail(sqlite3_extended_errcode(pdb->db));
    if (!pdb->Prepare("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                      pdb->upsert) ||
        !pdb->Prepare("DELETE FROM prefs WHERE key = ?1", pdb->erase) ||
        !pdb->Prepare("DELETE FROM prefs", pdb->clear) || !pdb->Prepare("BEGIN IMMEDIATE", pdb->begin) ||
        !pdb->Prepare("COMMIT", pdb->commit) || !pdb->Prepare("ROLLBACK", pdb->rollback))
      return fail(sqlite3_extended_errcode(pdb->db));
  }

  sqlite3_stmt* select = nullptr;
  rc = sqlite3_prepare_v2(pdb->db, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const unsigned char* keyText = sqlite3_column_text(select, 0);
    const unsigned char* typeText = sqlite3_column_text(select, 1);
    const std::string key = keyText ? reinterpret_cast<const char*>(keyText) : "";
    const std::string type = typeText ? reinterpret_cast<const char*>(typeText) : "";
    const int storage = sqlite3_column_type(select, 2);
    if (type == "int" && storage == SQLITE_INTEGER) {
      rows.insert_or_assign(key, static_cast<int32_t>(sqlite3_column_int(select, 2)));
    } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      rows.insert_or_assign(key, static_cast<float>(sqlite3_column_double(select, 2)));
    } else if (type == "string" && storage != SQLITE_NULL && storage != SQLITE_BLOB) {
      const unsigned char* text = sqlite3_column_text(select, 2);
      rows.insert_or_assign(key, std::string(text ? reinterpret_cast<const char*>(text) : ""));
    } else {
      Log::Warning("[Prefs] ignoring stored key \"", key, "\": type \"", type, "\" does not match its value");
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) return fail(rc);

  out = std::move(pdb);
  return OpenResult::Ok;
}

// Moves the file and its WAL companions aside, so the fresh store never replays a stale log.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
  std::filesystem::path aside = file;
  aside += ".corrupt-" + std::to_string(now);
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::filesystem::path from = file;
    from += suffix;
    std::filesystem::path to = aside;
    to += suffix;
    if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, to, ec);
    if (ec) Log::Error("[Prefs] could not move ", from.string(), " aside: ", ec.message());
  }
  return aside;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) { Open(); }

PreferenceStore::~PreferenceStore() {
  Save();
  Sync();
}

void PreferenceStore::Open() {
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);

  std::string error;
  OpenResult result = OpenDatabase(file_.string(), OpenMode::ReadWrite, db_, values_, error);
  if (result == OpenResult::Unreadable) {
    db_.reset();
    values_.clear();
    const auto aside = MoveAside(file_);
    Log::Error("[Prefs] ", file_.string(), " cannot be read (", error, "); kept as ", aside.string(),
               ", starting with a fresh store");
    result = OpenDatabase(file_.string(), OpenMode::ReadWrite, db_, values_, error);
  }
  if (result != OpenResult::Ok) {
    db_.reset();
    values_.clear();
    // A store that can be read but not written (a read-only file or folder): what is there
    // is read, and changes are kept in memory, so the player still sees their progress.
    std::unique_ptr<PreferenceDatabase> readOnly;
    std::string readError;
    if (std::filesystem::exists(file_, ec) &&
        OpenDatabase(file_.string(), OpenMode::ReadOnly, readOnly, values_, readError) == OpenResult::Ok) {
      Log::Error("[Prefs] ", file_.string(), " can only be read (", error,
                 "); its values are read, and changes last only for this run");
    } else {
      values_.clear();
      Log::Error("[Prefs] cannot open ", file_.string(), " (", error, "); preferences last only for this run");
    }
    Map none;
    result = OpenDatabase({}, OpenMode::InMemory, db_, none, error);
    assert(result == OpenResult::Ok && "an in-memory SQLite database must always open");
  }
}

bool PreferenceStore::persistent() const { return db_ && !db_->inMemory; }

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
  const Value* v = Find(key);
  const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
  return i ? *i : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const Value* v = Find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) { Put(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PreferenceStore::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    if (it->second == value) return;  // unchanged: nothing to write
    it->second = std::move(value);
  }
  MarkDirty(key);
}

void PreferenceStore::MarkDirty(std::string_view key) {
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  MarkDirty(key);
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  dirty_.clear();
  clearPending_ = true;
}

void PreferenceStore::Save() {
  if (!db_ || (dirty_.empty() && !clearPending_)) return;
  PreferenceDatabase& d = *db_;

  const auto run = PreferenceDatabase::Run;

  bool ok = run(d.begin);
  if (ok && clearPending_) ok = run(d.clear);
  for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
    const std::string& key = *it;
    const Value* v = Find(key);
    if (!v) {
      sqlite3_bind_text(d.erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      ok = run(d.erase);
      continue;
    }
    sqlite3_bind_text(d.upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int32_t* i = std::get_if<int32_t>(v)) {
      sqlite3_bind_text(d.upsert, 2, "int", 3, SQLITE_STATIC);
      sqlite3_bind_int(d.upsert, 3, *i);
    } else if (const float* f = std::get_if<float>(v)) {
      sqlite3_bind_text(d.upsert, 2, "float", 5, SQLITE_STATIC);
      sqlite3_bind_double(d.upsert, 3, static_cast<double>(*f));
    } else {
      const std::string& s = std::get<std::string>(*v);
      sqlite3_bind_text(d.upsert, 2, "string", 6, SQLITE_STATIC);
      sqlite3_bind_text(d.upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    ok = run(d.upsert);
  }
  if (ok) ok = run(d.commit);

  if (!ok) {
    // Keep the changes pending: the next frame tries again (a full disk may clear up).
    const std::string error = d.Error();
    run(d.rollback);
    if (!failing_) Log::Error("[Prefs] could not write ", file_.string(), ": ", error, "; will retry");
    failing_ = true;
    return;
  }
  if (failing_) Log::Info("[Prefs] writing ", file_.string(), " works again");
  failing_ = false;
  dirty_.clear();
  clearPending_ = false;
  ++commits_;
}

void PreferenceStore::Sync() {
  if (!persistent()) return;
  // A full checkpoint syncs the log, copies it into the database file and syncs that:
  // everything committed is then on the disk itself.
  const int rc = sqlite3_wal_checkpoint_v2(db_->db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
  if (rc != SQLITE_OK) Log::Warning("[Prefs] could not sync ", file_.string(), ": ", db_->Error());
  else ++syncs_;
}

// --- Queued texts ---------------------------------------------------------------------------

namespace {

// A statement compiled for one use; queued texts are rare (a document that could not be sent),
// so nothing is kept prepared for them.
struct OneShot {
  sqlite3_stmt* stmt = nullptr;
  OneShot(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
  ~OneShot() { sqlite3_finalize(stmt); }
  void Text(int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  std::string Column(int index) {
    const unsigned char* text = sqlite3_column_text(stmt, index);
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, index)) : std::string();
  }
};

}  // namespace

std::vector<std::string> PreferenceStore::Enqueue(std::string_view queue, std::string_view key, std::string_view body,
                                                  size_t limit) {
  std::vector<std::string> dropped;
  if (!db_) return dropped;
  sqlite3* db = db_->db;
  bool ok = db_->Exec("BEGIN IMMEDIATE");
  {
    OneShot insert(db, "INSERT OR IGNORE INTO queued(queue, key, body) VALUES(?1, ?2, ?3)");
    insert.Text(1, queue);
    insert.Text(2, key);
    insert.Text(3, body);
    ok = ok && insert.stmt && sqlite3_step(insert.stmt) == SQLITE_DONE;
  }
  {
    // The oldest beyond the limit, by their order of arrival.
    OneShot oldest(db, "SELECT key FROM queued WHERE queue = ?1 ORDER BY seq DESC LIMIT -1 OFFSET ?2");
    oldest.Text(1, queue);
    sqlite3_bind_int64(oldest.stmt, 2, static_cast<sqlite3_int64>(limit));
    while (ok && oldest.stmt && sqlite3_step(oldest.stmt) == SQLITE_ROW) dropped.push_back(oldest.Column(0));
  }
  for (const std::string& old : dropped) {
    OneShot erase(db, "DELETE FROM queued WHERE queue = ?1 AND key = ?2");
    erase.Text(1, queue);
    erase.Text(2, old);
    ok = ok && erase.stmt && sqlite3_step(erase.stmt) == SQLITE_DONE;
  }
  ok = ok && db_->Exec("COMMIT");
  if (!ok) {
    Log::Error("[Prefs] could not queue \"", key, "\" in ", queue, ": ", db_->Error());
    db_->Exec("ROLLBACK");
    dropped.clear();
  }
  return dropped;
}

std::vector<PreferenceStore::QueuedText> PreferenceStore::Queued(std::string_view queue) const {
  std::vector<QueuedText> out;
  if (!db_) return out;
  OneShot select(db_->db, "SELECT key, body FROM queued WHERE queue = ?1 ORDER BY seq");
  if (!select.stmt) return out;
  select.Text(1, queue);
  while (sqlite3_step(select.stmt) == SQLITE_ROW) out.push_back({select.Column(0), select.Column(1)});
  return out;
}

void PreferenceStore::Dequeue(std::string_view queue, std::string_view key) {
  if (!db_) return;
  OneShot erase(db_->db, "DELETE FROM queued WHERE queue = ?1 AND key = ?2");
  erase.Text(1, queue);
  erase.Text(2, key);
  if (!erase.stmt || sqlite3_step(erase.stmt) != SQLITE_DONE)
    Log::Error("[Prefs] could not remove \"", key, "\" from ", queue, ": ", db_->Error());
}

std::vector<PreferenceStore::Entry> PreferenceStore::Entries() const {
  std::vector<Entry> out;
  out.reserve(values_.size());
  for (auto& [key, value] : values_) out.push_back({key, value});
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return out;
}

}  // namespace engine
