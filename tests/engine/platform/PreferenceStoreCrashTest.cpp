// A child process writes the store frame by frame and is killed with SIGKILL at random
// moments; after each kill the file must open, pass SQLite's integrity check and hold the
// whole of the last committed frame, which is at least the last frame the child reported.
#include "tests/support/TempDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using engine::PreferenceStore;

namespace {

constexpr int kSlots = 24;

std::string Payload(int32_t frame, int slot) {
  return "frame " + std::to_string(frame) + " slot " + std::to_string(slot) + " " + std::string(300, 'a' + slot % 26);
}

// Runs in the child: continues from the stored frame, one frame of writes per Tick, and
// reports each frame once its Tick (and so its commit) has returned.
[[noreturn]] void WriteFramesUntilKilled(const std::filesystem::path& file, int reportFd) {
  engine::Log::SetEcho(false);
  {
    engine::Engine e({.contentDir = HS_TEST_DATA_DIR});
    auto& store = e.AddSystem(std::make_unique<PreferenceStore>(file));
    for (int32_t frame = store.GetInt("frame", 0) + 1; frame < 1'000'000; ++frame) {
      store.SetInt("frame", frame);
      store.SetFloat("half", static_cast<float>(frame) * 0.5f);
      for (int slot = 0; slot < kSlots; ++slot) store.SetString("slot" + std::to_string(slot), Payload(frame, slot));
      if (frame % 7 == 0) store.DeleteKey("sometimes");
      else store.SetInt("sometimes", frame);
      e.Tick(0.02f);
      if (::write(reportFd, &frame, sizeof frame) != sizeof frame) break;
    }
  }
  ::_exit(0);
}

std::string IntegrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return verdict;
}

TEST(PreferenceStoreCrash, KilledAtRandomMomentsKeepsEveryCompletedFrame) {
  testsupport::TempDir dir;
  const auto file = PreferenceStore::FileIn(dir.path());
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> pauseMicros(0, 40'000);
  int32_t lastReported = 0;

  for (int round = 0; round < 30; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      WriteFramesUntilKilled(file, fds[1]);
    }
    ::close(fds[1]);
    ::usleep(static_cast<useconds_t>(pauseMicros(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself in round " << round;

    int32_t frame = 0;
    while (::read(fds[0], &frame, sizeof frame) == sizeof frame) lastReported = std::max(lastReported, frame);
    ::close(fds[0]);

    ASSERT_EQ(IntegrityCheck(file), "ok") << "round " << round;
    engine::Log::SetEcho(false);
    PreferenceStore store(file);
    engine::Log::SetEcho(true);
    ASSERT_TRUE(store.persistent());
    // The stored frame is the last committed one: every reported frame, perhaps one more.
    const int32_t stored = store.GetInt("frame", 0);
    ASSERT_GE(stored, lastReported) << "round " << round;
    ASSERT_LE(stored, lastReported + 1) << "round " << round;
    // And it is whole: every key holds that frame's value, none an older one.
    if (stored == 0) continue;
    EXPECT_FLOAT_EQ(store.GetFloat("half"), static_cast<float>(stored) * 0.5f);
    for (int slot = 0; slot < kSlots; ++slot)
      ASSERT_EQ(store.GetString("slot" + std::to_string(slot)), Payload(stored, slot)) << "round " << round;
    EXPECT_EQ(store.HasKey("sometimes"), stored % 7 != 0);
    lastReported = stored;
  }
  EXPECT_GT(lastReported, 0) << "the child never completed a frame";
}

}  // namespace
