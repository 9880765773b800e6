// The preference store's end-of-frame flush beside the plain way of persisting the same
// writes: one SQLite autocommit per write with a full sync (WAL, synchronous=FULL), on the
// same table. One iteration is one frame that changes N keys (N may vary from frame to
// frame: 1.45 a frame is the game's rate). The store commits a frame without waiting for
// the disk and syncs at pause: prefs_pause measures that sync.
#include "tests/support/TempDir.h"
#include "engine/platform/PreferenceStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Keys shaped like the game's stored keys (name + version digit).
std::vector<std::string> Keys(int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back("BENCH_KEY_" + std::to_string(i) + "1");
  return keys;
}

// Keys written in frame `frame` of a run at `keysX100` / 100 keys a frame on average:
// 145 is the game's own rate (1.45 keys a flush: 33 commits over three levels), some frames
// one key and some two.
int KeysInFrame(int64_t frame, int keysX100) {
  const int64_t before = frame * keysX100 / 100;
  return static_cast<int>((frame + 1) * keysX100 / 100 - before);
}

void Ours(benchmark::State& state) {
  const int keysX100 = static_cast<int>(state.range(0));
  const std::vector<std::string> keys = Keys((keysX100 + 99) / 100);
  testsupport::TempDir dir("hs-bench-prefs");
  engine::PreferenceStore store(engine::PreferenceStore::FileIn(dir.path()));
  if (!store.persistent()) {
    state.SkipWithError("the preference store could not open its file");
    return;
  }
  int32_t value = 0;
  int64_t frame = 0;
  int64_t writes = 0;
  for (auto _ : state) {
    ++value;  // a changed value, so every key is written
    const int n = KeysInFrame(frame++, keysX100);
    for (int k = 0; k < n; ++k) store.SetInt(keys[static_cast<size_t>(k)], value);
    store.EndOfFrame();
    writes += n;
  }
  state.counters["commits/frame"] =
      benchmark::Counter(static_cast<double>(store.commitCount()), benchmark::Counter::kAvgIterations);
  state.counters["keys/frame"] = benchmark::Counter(static_cast<double>(writes), benchmark::Counter::kAvgIterations);
}

// A frame of one key, then the app goes into the background and comes back: the sync at
// pause is what a phone's home button costs.
void OursPause(benchmark::State& state) {
  testsupport::TempDir dir("hs-bench-prefs");
  engine::PreferenceStore store(engine::PreferenceStore::FileIn(dir.path()));
  if (!store.persistent()) {
    state.SkipWithError("the preference store could not open its file");
    return;
  }
  int32_t value = 0;
  for (auto _ : state) {
    store.SetInt("LEVEL1", ++value);
    store.EndOfFrame();
    store.OnPause(true);
    store.OnPause(false);
  }
  state.counters["syncs/pause"] = benchmark::Counter(static_cast<double>(store.syncCount()), benchmark::Counter::kAvgIterations);
}

// The plain way: raw sqlite3, every write its own transaction.
void PlainAt(benchmark::State& state, int keysX100) {
  const std::vector<std::string> keys = Keys((keysX100 + 99) / 100);
  testsupport::TempDir dir("hs-bench-prefs");
  const std::string file = (dir.path() / "plain.sqlite").string();
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    state.SkipWithError("sqlite3_open_v2 failed");
    sqlite3_close(db);
    return;
  }
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(key, type, value) VALUES(?1, 'int', ?2) "
                     "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                     -1, &upsert, nullptr);
  int32_t value = 0;
  int64_t commits = 0;
  int64_t frame = 0;
  bool failed = false;
  for (auto _ : state) {
    ++value;
    const int n = KeysInFrame(frame++, keysX100);
    for (int k = 0; k < n; ++k) {
      const std::string& key = keys[static_cast<size_t>(k)];
      sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_int(upsert, 2, value);
      failed |= sqlite3_step(upsert) != SQLITE_DONE;
      sqlite3_reset(upsert);
      ++commits;
    }
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  if (failed) state.SkipWithError("a plain write failed");
  state.counters["commits/frame"] = benchmark::Counter(static_cast<double>(commits), benchmark::Counter::kAvgIterations);
}

void Plain(benchmark::State& state) { PlainAt(state, static_cast<int>(state.range(0))); }
void PlainOneWrite(benchmark::State& state) { PlainAt(state, 100); }

// Fixed frame counts keep the run short: the plain way pays one disk sync per write, so
// its frames of 50 writes take a good part of a second on an ordinary disk. The argument is
// keys a frame times 100 (145: the game's rate).
const bool registered = [] {
  for (int keysX100 : {100, 145, 1000, 5000}) {
    benchmark::RegisterBenchmark("prefs_flush/ours", Ours)->ArgName("keys_x100")->Arg(keysX100)->Iterations(400)->Unit(
        benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("prefs_flush/plain", Plain)
        ->ArgName("keys_x100")
        ->Arg(keysX100)
        ->Iterations(std::max(10, 20000 / keysX100))
        ->Unit(benchmark::kMicrosecond);
  }
  // Beside the plain way's one write (one autocommit with a full sync).
  benchmark::RegisterBenchmark("prefs_pause/ours", OursPause)->Iterations(100)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("prefs_pause/plain", PlainOneWrite)->Iterations(100)->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
