#include "tests/support/TempDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <memory>

using engine::PreferenceStore;
using testsupport::TempDir;

namespace {

// What another reader of the file sees: key -> "type:value".
std::map<std::string, std::string> RowsOnDisk(const std::filesystem::path& file) {
  // An empty map has several causes: no file, no table, or a table without rows. The tests use it
  // to mean that nothing has been committed yet.
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  // Read-only mode keeps this check from creating the file it is looking for.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite can hand back a handle even when opening fails, so it is closed here too; closing a
    // null handle does nothing.
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* s = nullptr;
  // Preparing fails when the table does not exist yet. The statement then stays null, which
  // sqlite3_finalize below accepts.
  if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &s, nullptr) == SQLITE_OK) {
    while (sqlite3_step(s) == SQLITE_ROW) {
      auto text = [&](int col) {
        // SQLite returns a null pointer for an SQL NULL, and building a std::string from that is
        // undefined, so the word NULL stands in for it.
        const unsigned char* t = sqlite3_column_text(s, col);
        return std::string(t ? reinterpret_cast<const char*>(t) : "NULL");
      };
      rows[text(0)] = text(1) + ":" + text(2);
    }
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return rows;
}

// GoogleTest builds a new fixture for each test, so no two tests share a folder. Stores are locals
// of the test body and close before the fixture removes `dir`.
class PreferenceStoreTest : public ::testing::Test {
protected:
  void SetUp() override { engine::Log::SetEcho(false); }
  void TearDown() override { engine::Log::SetEcho(true); }
  // Gives the same path at each call, which is how a second store in a test reopens the first
  // one's rows.
  std::filesystem::path File() const { return PreferenceStore::FileIn(dir.path()); }
  TempDir dir;
};

TEST_F(PreferenceStoreTest, TypedValuesSurviveAReopenAndAnotherTypeReadsAsTheDefault) {
  {
    // No Save is called in this scope, so the values found after the reopen were written by the
    // destructor alone.
    PreferenceStore store(File());
    store.SetInt("LEVEL1", 42);
    store.SetFloat("VOLUME1", 0.25f);
    store.SetString("SKIN1", "Skin \"gold\" \xC3\xA9");
    store.SetInt("NEG1", -7);
    // Reads see writes at once, before anything is on disk.
    EXPECT_EQ(store.GetInt("LEVEL1", 1), 42);
    EXPECT_TRUE(RowsOnDisk(File()).empty());
  }  // closing writes what is pending

  PreferenceStore store(File());
  EXPECT_TRUE(store.persistent());
  EXPECT_EQ(store.GetInt("LEVEL1", 1), 42);
  EXPECT_EQ(store.GetInt("NEG1", 0), -7);
  EXPECT_FLOAT_EQ(store.GetFloat("VOLUME1", 1.0f), 0.25f);
  EXPECT_EQ(store.GetString("SKIN1", "none"), "Skin \"gold\" \xC3\xA9");

  // A key read as another type answers the caller's default, as an absent key does.
  EXPECT_EQ(store.GetInt("SKIN1", 9), 9);
  // No conversion between number types takes place: the stored int 42 gives the default 3.5, not
  // 42.0.
  EXPECT_FLOAT_EQ(store.GetFloat("LEVEL1", 3.5f), 3.5f);
  EXPECT_EQ(store.GetString("LEVEL1", "dflt"), "dflt");
  EXPECT_EQ(store.GetInt("MISSING1", 5), 5);
  EXPECT_FALSE(store.HasKey("MISSING1"));

  // Changing a key's type replaces it.
  store.SetString("LEVEL1", "now text");
  // The int 42 must not linger beside the new text, so reading an int gives the default -1.
  EXPECT_EQ(store.GetInt("LEVEL1", -1), -1);
  EXPECT_EQ(store.GetString("LEVEL1"), "now text");
}

TEST_F(PreferenceStoreTest, DeletionsAreWrittenLikeAnyChange) {
  {
    PreferenceStore store(File());
    store.SetInt("A1", 1);
    store.SetInt("B1", 2);
    store.SetInt("C1", 3);
    // Puts all three rows on disk first. Deleting B1 then has to remove a stored row, not merely
    // cancel a write that was still pending.
    store.Save();
    store.DeleteKey("B1");
    EXPECT_FALSE(store.HasKey("B1"));
  }
  {
    PreferenceStore store(File());
    EXPECT_FALSE(store.HasKey("B1"));
    EXPECT_EQ(store.GetInt("A1"), 1);
    // The clear and the write after it are both pending when the store closes, so their order must
    // survive. Applied the other way round, the clear would take AFTER1 with it.
    store.DeleteAll();
    store.SetInt("AFTER1", 4);  // a write after the clear is kept
  }
  PreferenceStore store(File());
  EXPECT_FALSE(store.HasKey("A1"));
  EXPECT_FALSE(store.HasKey("C1"));
  EXPECT_EQ(store.GetInt("AFTER1"), 4);
  // Compares the whole table, so an old row that the getters hide would still make this fail.
  EXPECT_EQ(RowsOnDisk(File()), (std::map<std::string, std::string>{{"AFTER1", "int:4"}}));
}

TEST_F(PreferenceStoreTest, KeysAndValuesAreDataNeverSql) {
  // Pasted into a quoted SQL literal, the quote in each text would end the literal and let the
  // rest run as a statement. Getting both back unchanged, with OTHER1 still present, shows that
  // neither was executed.
  const std::string key = "x'); DROP TABLE prefs; --";
  const std::string value = "'; DELETE FROM prefs; --";
  {
    PreferenceStore store(File());
    store.SetString(key, value);
    store.SetInt("OTHER1", 1);
  }
  PreferenceStore store(File());
  EXPECT_EQ(store.GetString(key), value);
  EXPECT_EQ(store.GetInt("OTHER1"), 1);
}

TEST_F(PreferenceStoreTest, EveryChangedKeyOfAFrameGoesInOneTransactionAtItsEnd) {
  engine::Engine e({.contentDir = HS_TEST_DATA_DIR});
  // The engine takes ownership of the store; the reference is used while `e` is alive.
  auto& store = e.AddSystem(std::make_unique<PreferenceStore>(File()));
  e.Tick(0.02f);
  EXPECT_EQ(store.commitCount(), 0u) << "a frame that changed nothing writes nothing";

  // Four calls touch three keys, so the tick must produce one commit with three rows, and LEVEL1
  // holds the later value 4.
  store.SetInt("LEVEL1", 3);
  store.SetFloat("F1", 1.5f);
  store.SetString("S1", "text");
  store.SetInt("LEVEL1", 4);  // the same key twice in a frame is one row
  EXPECT_TRUE(RowsOnDisk(File()).empty());
  e.Tick(0.02f);
  EXPECT_EQ(store.commitCount(), 1u);
  EXPECT_EQ(store.pendingCount(), 0u);
  // The table a person reads with the sqlite3 tool.
  EXPECT_EQ(RowsOnDisk(File()), (std::map<std::string, std::string>{
                                    {"LEVEL1", "int:4"}, {"F1", "float:1.5"}, {"S1", "string:text"}}));

  // The store compares with the value it holds: 4 over 4 marks nothing as pending, so the count
  // stays at 1 after the tick.
  store.SetInt("LEVEL1", 4);  // unchanged value: nothing to write
  e.Tick(0.02f);
  EXPECT_EQ(store.commitCount(), 1u);

  // Pause writes at once, without waiting for the frame's end.
  store.SetInt("LEVEL1", 5);
  // No tick comes between the change and the check, so the second commit can come from the pause
  // alone.
  e.SetPaused(true);
  EXPECT_EQ(store.commitCount(), 2u);
  EXPECT_EQ(RowsOnDisk(File())["LEVEL1"], "int:5");
}

TEST_F(PreferenceStoreTest, AFlushBlockedByAnotherWriterStaysPendingAndLandsOnceTheFileIsFree) {
  PreferenceStore store(File());
  store.SetInt("LEVEL1", 1);
  // This commit makes the count 1, the base for the counts below.
  store.Save();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once. A plain BEGIN would wait for its first write to take
  // it, and the store's save would go through.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  // The store waits its busy timeout (2 s), gives up and keeps the change.
  store.SetInt("LEVEL1", 2);
  store.Save();
  // The failed save is not counted, the key stays pending, and reads still answer the new value 2
  // from memory.
  EXPECT_EQ(store.commitCount(), 1u);
  EXPECT_EQ(store.pendingCount(), 1u);
  EXPECT_EQ(store.GetInt("LEVEL1"), 2);

  // Nothing was written in this transaction; ending it just releases the lock.
  EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  store.SetString("S1", "x");
  store.Save();  // a fresh transaction: nothing of the failed one is left open
  // One commit carries both the change held back earlier and the new S1, so the count goes from 1
  // to 2, not 3.
  EXPECT_EQ(store.commitCount(), 2u);
  EXPECT_EQ(store.pendingCount(), 0u);
  EXPECT_EQ(RowsOnDisk(File()), (std::map<std::string, std::string>{{"LEVEL1", "int:2"}, {"S1", "string:x"}}));
  // One more round shows that saving works normally after the recovery.
  store.SetInt("LEVEL1", 3);
  store.Save();
  EXPECT_EQ(RowsOnDisk(File())["LEVEL1"], "int:3");
}

TEST_F(PreferenceStoreTest, QuitWritesWhatTheLastFrameChanged) {
  {
    engine::Engine e({.contentDir = HS_TEST_DATA_DIR});
    auto& store = e.AddSystem(std::make_unique<PreferenceStore>(File()));
    store.SetInt("LEVEL1", 8);
    e.Shutdown();
    // Checked before the engine is destroyed, so the row was written by Shutdown and not by the
    // store's destructor.
    EXPECT_EQ(RowsOnDisk(File())["LEVEL1"], "int:8");
  }
}

// The database file alone, as a power loss that took the unsynced log would leave it.
std::map<std::string, std::string> RowsInTheDatabaseFileAlone(const std::filesystem::path& file,
                                                               const std::filesystem::path& scratch) {
  // Each caller passes a different scratch folder, so no log or shared-memory file from an earlier
  // read can lie beside the copy.
  std::filesystem::create_directories(scratch);
  const std::filesystem::path copy = scratch / file.filename();
  // Copies the main file without its -wal companion, so commits that exist only in the log are
  // missing from the copy.
  std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
  return RowsOnDisk(copy);
}

TEST_F(PreferenceStoreTest, FramesAreCommittedToTheLogAndPauseAndQuitSyncThemIntoTheFile) {
  engine::Engine e({.contentDir = HS_TEST_DATA_DIR});
  auto& store = e.AddSystem(std::make_unique<PreferenceStore>(File()));
  store.SetInt("LEVEL1", 4);
  e.Tick(0.02f);
  // RowsOnDisk opens the file in place with its log beside it, so it sees the commit; the lone
  // copy on the next line does not.
  EXPECT_EQ(RowsOnDisk(File())["LEVEL1"], "int:4") << "committed at the end of the frame";
  EXPECT_EQ(RowsInTheDatabaseFileAlone(File(), dir.path() / "a").count("LEVEL1"), 0u)
      << "a frame's commit does not wait for the disk";

  e.SetPaused(true);
  EXPECT_EQ(RowsInTheDatabaseFileAlone(File(), dir.path() / "b")["LEVEL1"], "int:4") << "synced when going away";
  e.SetPaused(false);

  store.SetInt("LEVEL1", 5);
  // The tick commits 5 to the log, and Shutdown then has nothing new to write but must still move
  // it into the file.
  e.Tick(0.02f);
  e.Shutdown();
  EXPECT_EQ(RowsInTheDatabaseFileAlone(File(), dir.path() / "c")["LEVEL1"], "int:5") << "synced at quit";
  // One sync for the pause and one for the quit; the two ticks and the resume add none.
  EXPECT_EQ(store.syncCount(), 2u);
}

TEST_F(PreferenceStoreTest, AnUnreadableFileIsKeptAsideAndAFreshStoreOpens) {
  const std::string garbage(8192, '\x5a');
  {
    // The text sits where SQLite expects its own file header, so the file is refused as not being
    // a database.
    std::ofstream out(File(), std::ios::binary);
    out << "this is not a database" << garbage;
  }
  // Empties the history so that the error found below comes from the open that follows.
  engine::Log::ClearHistory();
  {
    PreferenceStore store(File());
    EXPECT_TRUE(store.persistent());
    EXPECT_FALSE(store.HasKey("LEVEL1"));
    store.SetInt("LEVEL1", 2);
  }
  bool logged = false;
  // Level and text must match on the same line; an unrelated error does not count.
  for (auto& line : engine::Log::History())
    logged |= line.level == engine::LogLevel::Error && line.text.find("cannot be read") != std::string::npos;
  EXPECT_TRUE(logged);

  // The damaged file is kept, untouched, for inspection.
  std::filesystem::path aside;
  // The rest of the name after this prefix varies, so the folder is searched. Names ending in -wal
  // or -shm are skipped because they are companions, not the database itself.
  const std::string prefix = std::string(PreferenceStore::kFileName) + ".corrupt-";
  for (auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-shm")) aside = entry.path();
  }
  ASSERT_FALSE(aside.empty());
  std::ifstream in(aside, std::ios::binary);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "this is not a database" + garbage);

  // Opening the usual path again finds LEVEL1, which proves the replacement store was a real file
  // and not one held in memory.
  PreferenceStore store(File());
  EXPECT_EQ(store.GetInt("LEVEL1"), 2);
}

TEST_F(PreferenceStoreTest, AStoreThatCannotBeCreatedRunsInMemory) {
  // A regular file where the data folder should be: nothing can be created under it.
  { std::ofstream(dir.path() / "blocked") << "x"; }
  // `blocked` is a file, so no path below it can be opened or created.
  PreferenceStore store(dir.path() / "blocked" / PreferenceStore::kFileName);
  EXPECT_FALSE(store.persistent());
  store.SetInt("LEVEL1", 3);
  EXPECT_EQ(store.GetInt("LEVEL1"), 3);
  store.Save();
}

// Makes `path` unwritable even for root (which ignores permission bits): the immutable
// attribute where the file system has it, else no write permission. Undone by the destructor.
class Unwritable {
public:
  explicit Unwritable(std::filesystem::path path) : path_(std::move(path)) {
    // Read before anything changes, because the destructor restores exactly these permissions.
    mode_ = std::filesystem::status(path_).permissions();
    // Permissions go first, since an immutable file refuses a permission change. The owner's
    // execute bit stays so that a folder can still be entered.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                            std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    SetImmutable(true);
  }
  ~Unwritable() {
    // Undone in reverse order: while the attribute is set, the permissions could not be restored.
    SetImmutable(false);
    std::filesystem::permissions(path_, mode_);
  }

private:
  void SetImmutable(bool on) {
    // Opening for reading is enough to reach the attributes, and it works on folders too.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    // Failure here or in the calls below is silent, so the test using this class checks for itself
    // whether the path can still be written.
    if (fd < 0) return;
    int flags = 0;
    // Reads the current flags and changes one bit, so other attributes of the file are kept.
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      (void)::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
  }
  std::filesystem::path path_;
  std::filesystem::perms mode_;
};

TEST_F(PreferenceStoreTest, AStoreThatCanOnlyBeReadShowsWhatIsStoredAndKeepsChangesInMemory) {
  {
    PreferenceStore store(File());
    store.SetInt("LEVEL1", 3);
    store.SetString("SKIN1", "Gold");
    store.Save();
    // Moves the rows into the main file; without it, deleting the log below could delete them as
    // well.
    store.Sync();
  }
  // Leaves the main file alone, so the stored values must be read from there. Removing a file that
  // does not exist is not an error.
  for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(File().string() + suffix);
  {
    // Both guards are declared before the store, so the store closes while file and folder are
    // still locked and its change cannot slip in at the end.
    Unwritable file(File());
    Unwritable folder(dir.path());
    // Root on a file system without the immutable attribute can still write. Skipping returns from
    // the test, and the guards undo their changes.
    if (::access(File().c_str(), W_OK) == 0) GTEST_SKIP() << "this file system cannot make the store unwritable";
    engine::Log::ClearHistory();
    PreferenceStore store(File());
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.GetInt("LEVEL1"), 3) << "the stored level, not a fresh store's";
    EXPECT_EQ(store.GetString("SKIN1"), "Gold");
    store.SetInt("LEVEL1", 4);
    store.Save();
    EXPECT_EQ(store.GetInt("LEVEL1"), 4);
    // Each matching line adds 1. The count covers opening, changing and saving, so a message
    // repeated by Save would make it 2.
    int said = 0;
    for (auto& line : engine::Log::History()) said += line.text.find("can only be read") != std::string::npos;
    EXPECT_EQ(said, 1) << "said once";
  }
  EXPECT_EQ(RowsOnDisk(File())["LEVEL1"], "int:3") << "the file is left as it was";
}

}  // namespace
