// The preference store's end-of-frame flush beside the plain way of persisting the same
// writes: one SQLite autocommit per write, on the same table with the same journal and
// sync settings. One iteration is one frame that changes N keys.
#include "tools/bench/TempDir.h"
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

void Ours(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<std::string> keys = Keys(n);
  bench::TempDir dir("hs-bench-prefs");
  engine::PreferenceStore store(engine::PreferenceStore::FileIn(dir.path()));
  if (!store.persistent()) {
    state.SkipWithError("the preference store could not open its file");
    return;
  }
  int32_t value = 0;
  for (auto _ : state) {
    ++value;  // a changed value, so every key is written
    for (const std::string& key : keys) store.SetInt(key, value);
    store.EndOfFrame();
  }
  state.counters["commits/frame"] =
      benchmark::Counter(static_cast<double>(store.commitCount()), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * n);
}

// The plain way: raw sqlite3, every write its own transaction.
void Plain(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<std::string> keys = Keys(n);
  bench::TempDir dir("hs-bench-prefs");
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
  bool failed = false;
  for (auto _ : state) {
    ++value;
    for (const std::string& key : keys) {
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
  state.SetItemsProcessed(state.iterations() * n);
}

// Fixed frame counts keep the run short: the plain way pays one disk sync per write, so
// its frames of 50 writes take a good part of a second on an ordinary disk.
const bool registered = [] {
  for (int n : {1, 10, 50}) {
    benchmark::RegisterBenchmark("prefs_flush/ours", Ours)->Arg(n)->Iterations(200)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("prefs_flush/plain", Plain)
        ->Arg(n)
        ->Iterations(std::max(10, 200 / n))
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
