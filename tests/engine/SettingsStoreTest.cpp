#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <thread>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using eng::SettingsStore;

constexpr const char* kUnreadableText = "Settings database is unreadable; starting from defaults.";

class SettingsStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetConsoleEnabled(false);
    eng::Log::ClearCaptured();
  }

  // A second connection, to look at (and tamper with) the file behind the store's back.
  struct Raw {
    sqlite3* db = nullptr;
    explicit Raw(const std::string& path) { sqlite3_open(path.c_str(), &db); }
    ~Raw() { sqlite3_close(db); }
    void Exec(const std::string& sql) {
      ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    }
    std::optional<int64_t> Ival(const std::string& key) {
      sqlite3_stmt* s = nullptr;
      sqlite3_prepare_v2(db, "SELECT ival FROM prefs WHERE key = ?1", -1, &s, nullptr);
      sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      std::optional<int64_t> out;
      if (sqlite3_step(s) == SQLITE_ROW) out = sqlite3_column_int64(s, 0);
      sqlite3_finalize(s);
      return out;
    }
  };

  testing_support::TempDir tmp;
  const std::string dir = tmp.path;
  const std::string dbPath = dir + "/settings.db";
};

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// A file that starts as a database and then is not one.
std::string HeaderThenGarbageText() {
  std::string bytes("SQLite format 3\0", 16);
  bytes += std::string("\x10\x00\x01\x01\x00\x40\x20\x20", 8);  // 4096-byte pages
  bytes.resize(8192, '\x5a');
  return bytes;
}

TEST_F(SettingsStoreTest, ValuesSurviveCloseAndReopenExactly) {
  const float nanWithPayload = std::bit_cast<float>(0x7fc12345u);
  const float floats[] = {0.1f, -0.0f, nanWithPayload, std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::denorm_min(), 92.5f};
  const std::string strings[] = {"", "plain", "caf\xc3\xa9 \xe2\x82\xac", std::string("nul\0inside", 10)};
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(dbPath));
    EXPECT_TRUE(store.isPersistent());
    store.SetInt("min", std::numeric_limits<int32_t>::min());
    store.SetInt("max", std::numeric_limits<int32_t>::max());
    for (size_t i = 0; i < std::size(floats); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(strings); ++i) store.SetString("s" + std::to_string(i), strings[i]);
    store.SetInt("gone", 7);
    store.Flush();
    store.DeleteKey("gone");
    store.SetInt("changedType", 1);
    store.Flush();
    store.SetString("changedType", "now text");  // left for Close to flush
    store.Close();
    EXPECT_FALSE(store.isPersistent());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int32_t>::max());  // still readable
  }
  SettingsStore store;
  ASSERT_TRUE(store.Open(dbPath));
  EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int32_t>::max());
  for (size_t i = 0; i < std::size(floats); ++i)
    EXPECT_EQ(Bits(store.GetFloat("f" + std::to_string(i), 1.0f)), Bits(floats[i])) << "f" << i;
  for (size_t i = 0; i < std::size(strings); ++i)
    EXPECT_EQ(store.GetString("s" + std::to_string(i), "default"), strings[i]) << "s" << i;
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_EQ(store.GetString("changedType"), "now text");
  EXPECT_EQ(store.All().size(), 2 + std::size(floats) + std::size(strings) + 1);

  // DeleteAll empties the file too; a key set after it in the same flush survives.
  store.DeleteAll();
  store.SetInt("afterClear", 3);
  store.Close();
  ASSERT_TRUE(store.Open(dbPath));
  ASSERT_EQ(store.All().size(), 1u);
  EXPECT_EQ(store.GetInt("afterClear"), 3);
}

TEST_F(SettingsStoreTest, FlushWritesOnlyChangedKeys) {
  SettingsStore store;
  ASSERT_TRUE(store.Open(dbPath));
  store.SetInt("untouched", 1);
  store.SetInt("same", 2);
  store.SetInt("changed", 3);
  store.SetInt("deleted", 4);
  store.Flush();

  // Tamper with the rows: a store that rewrote every key would undo this.
  Raw raw(dbPath);
  raw.Exec("DELETE FROM prefs WHERE key = 'untouched'");
  raw.Exec("UPDATE prefs SET ival = 99 WHERE key = 'same'");

  store.Flush();             // nothing pending
  store.SetInt("same", 2);   // identical value: not a change
  store.SetInt("changed", 30);
  store.DeleteKey("deleted");
  store.DeleteKey("neverExisted");
  store.Flush();

  EXPECT_FALSE(raw.Ival("untouched").has_value());
  EXPECT_EQ(raw.Ival("same"), 99);
  EXPECT_EQ(raw.Ival("changed"), 30);
  EXPECT_FALSE(raw.Ival("deleted").has_value());

  // Setting the same number as another type is a change.
  store.SetFloat("same", 2.0f);
  store.Flush();
  EXPECT_EQ(raw.Ival("same"), Bits(2.0f));
}

TEST_F(SettingsStoreTest, GetterOfAnotherTypeReturnsItsDefault) {
  SettingsStore store;  // memory only: the rule does not depend on the file
  store.SetInt("i", 5);
  store.SetFloat("f", 2.5f);
  store.SetString("s", "12");

  EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("i", "d"), "d");
  EXPECT_EQ(store.GetInt("f", -1), -1);
  EXPECT_EQ(store.GetString("f", "d"), "d");
  EXPECT_EQ(store.GetInt("s", -1), -1);
  EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);
  EXPECT_EQ(store.GetInt("missing", -1), -1);

  EXPECT_EQ(store.GetInt("i"), 5);
  EXPECT_EQ(store.GetFloat("f"), 2.5f);
  EXPECT_EQ(store.GetString("s"), "12");
  EXPECT_TRUE(store.HasKey("i") && store.HasKey("f") && store.HasKey("s"));
}

struct CorruptCase {
  const char* name;
  std::string contents;
};
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

class SettingsStoreCorruptTest : public SettingsStoreTest,
                                 public testing::WithParamInterface<CorruptCase> {};

TEST_P(SettingsStoreCorruptTest, UnreadableFileIsMovedAsideAndStoreStartsEmpty) {
  const std::string older = dbPath + ".corrupt";
  const std::string aside = dbPath + ".corrupt.1";
  ASSERT_TRUE(eng::Files::WriteAtomic(dbPath, GetParam().contents));
  ASSERT_TRUE(eng::Files::WriteAtomic(dbPath + "-wal", "stale wal frames"));
  ASSERT_TRUE(eng::Files::WriteAtomic(older, "an older corrupt copy"));
  ASSERT_TRUE(eng::Files::WriteAtomic(older + "-shm", "older shm"));

  SettingsStore store;
  EXPECT_TRUE(store.Open(dbPath));
  EXPECT_TRUE(eng::Log::HasLine(kUnreadableText));
  EXPECT_TRUE(store.isPersistent());
  EXPECT_EQ(store.openOutcome(), SettingsStore::OpenOutcome::Replaced) << "not mistaken for a first start";
  EXPECT_EQ(store.keptAsidePath(), aside);
  EXPECT_TRUE(store.All().empty());
  EXPECT_EQ(eng::Files::ReadText(aside), GetParam().contents);
  EXPECT_EQ(eng::Files::ReadText(aside + "-wal"), "stale wal frames");
  EXPECT_EQ(eng::Files::ReadText(older), "an older corrupt copy") << "an earlier broken copy is never replaced";
  EXPECT_EQ(eng::Files::ReadText(older + "-shm"), "older shm");

  store.SetString("fresh", "yes");
  store.Close();
  eng::Log::ClearCaptured();
  ASSERT_TRUE(store.Open(dbPath));
  EXPECT_EQ(store.GetString("fresh"), "yes");
  EXPECT_EQ(store.openOutcome(), SettingsStore::OpenOutcome::Opened);
  EXPECT_FALSE(eng::Log::HasLine(kUnreadableText));
}

// The last-good copy is made at each save point; a store that does not open
// gives way to it, and loses only what changed after that save point.
TEST_F(SettingsStoreTest, AnUnreadableStoreIsReplacedByItsLastGoodCopy) {
  std::optional<std::string> copyAtPause;
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(dbPath));
    store.SetInt("coins", 40);
    store.SetString("name", "Corner Shop");
    store.SavePoint();
    copyAtPause = eng::Files::ReadText(store.backupPath());
    ASSERT_TRUE(copyAtPause);
    store.SetInt("coins", 55);  // after the save point: written, but not in the copy
    store.Flush();
  }
  // The process died before quitting (the copy is the one of the pause), and
  // the database is then damaged on disk.
  ASSERT_TRUE(eng::Files::WriteAtomic(dbPath + ".bak", *copyAtPause));
  const std::string garbage = HeaderThenGarbageText();
  ASSERT_TRUE(eng::Files::WriteAtomic(dbPath, garbage));
  fs::remove(dbPath + "-wal");
  eng::Log::ClearCaptured();

  SettingsStore store;
  ASSERT_TRUE(store.Open(dbPath));
  EXPECT_EQ(store.openOutcome(), SettingsStore::OpenOutcome::Restored);
  EXPECT_EQ(store.keptAsidePath(), dbPath + ".corrupt");
  EXPECT_EQ(eng::Files::ReadText(dbPath + ".corrupt"), garbage);
  EXPECT_TRUE(eng::Log::HasLine("Loaded the settings' last-good copy in place of the unreadable database."));
  EXPECT_EQ(store.GetInt("coins"), 40) << "the value of the last save point";
  EXPECT_EQ(store.GetString("name"), "Corner Shop");
  store.SetInt("coins", 41);
  store.Close();  // quit is a save point: the copy follows
  {
    SettingsStore copy;
    ASSERT_TRUE(copy.Open(store.backupPath()));
    EXPECT_EQ(copy.GetInt("coins"), 41);
  }

  // A copy that is broken too is kept aside as well, and the store starts empty.
  ASSERT_TRUE(eng::Files::WriteAtomic(dbPath, garbage));
  fs::remove(dbPath + "-wal");
  ASSERT_TRUE(eng::Files::WriteAtomic(store.backupPath(), garbage));
  ASSERT_TRUE(store.Open(dbPath));
  EXPECT_EQ(store.openOutcome(), SettingsStore::OpenOutcome::Replaced);
  EXPECT_TRUE(store.All().empty());
  EXPECT_EQ(eng::Files::ReadText(store.backupPath() + ".corrupt"), garbage);
}

// The caller learns whether an empty store is a new one or one that could not be used.
TEST_F(SettingsStoreTest, OpenReportsWhatItFound) {
  SettingsStore store;
  EXPECT_EQ(store.openOutcome(), SettingsStore::OpenOutcome::NotOpened);
  ASSERT_TRUE(store.Open(dbPath));
  EXPECT_EQ(store.openOutcome(), SettingsStore::OpenOutcome::Created);
  store.SetInt("coins", 3);
  store.Close();

  {
    // Another program holds the database for writing: the file is left alone.
    Raw other(dbPath);
    other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;");
    SettingsStore locked;
    EXPECT_FALSE(locked.Open(dbPath));
    EXPECT_EQ(locked.openOutcome(), SettingsStore::OpenOutcome::Unavailable);
    EXPECT_FALSE(eng::Files::Exists(dbPath + ".corrupt"));
    other.Exec("COMMIT;");
  }
  ASSERT_TRUE(store.Open(dbPath));
  EXPECT_EQ(store.openOutcome(), SettingsStore::OpenOutcome::Opened);
  EXPECT_EQ(store.GetInt("coins"), 3);
  store.Close();

  // A folder where the database goes is moved aside like an unreadable file
  // (with no last-good copy: the store starts empty).
  fs::remove(dbPath);
  fs::remove(dbPath + ".bak");
  fs::create_directories(dbPath + "/inside");
  ASSERT_TRUE(store.Open(dbPath));
  EXPECT_EQ(store.openOutcome(), SettingsStore::OpenOutcome::Replaced);
  EXPECT_TRUE(store.isPersistent());
  EXPECT_TRUE(fs::is_directory(dbPath + ".corrupt/inside"));
}

std::string HeaderThenGarbage() {
  std::string bytes("SQLite format 3\0", 16);
  bytes += std::string("\x10\x00\x01\x01\x00\x40\x20\x20", 8);  // 4096-byte pages
  bytes.resize(8192, '\x5a');
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(Unreadable, SettingsStoreCorruptTest,
                         testing::Values(CorruptCase{"TextFile", "{\"money\": 12}\n"},
                                         CorruptCase{"SqliteHeaderThenGarbage", HeaderThenGarbage()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, UnwritableFolderKeepsValuesInMemory) {
  ASSERT_TRUE(eng::Files::WriteAtomic(dir + "/afile", "a regular file"));
  const std::string path = dir + "/afile/sub/settings.db";

  SettingsStore store;
  EXPECT_FALSE(store.Open(path));
  EXPECT_FALSE(store.isPersistent());
  EXPECT_EQ(store.openOutcome(), SettingsStore::OpenOutcome::Unavailable);
  EXPECT_TRUE(eng::Log::HasLine("Settings database '" + path +
                                "' cannot be opened or written; settings will be kept in memory only."));
  store.SetInt("coins", 5);
  store.Flush();
  store.Checkpoint();
  EXPECT_EQ(store.GetInt("coins"), 5);
  store.Close();
  EXPECT_EQ(store.GetInt("coins"), 5);
  EXPECT_FALSE(eng::Files::Exists(dir + "/afile/sub"));
}

TEST_F(SettingsStoreTest, BackgroundCheckpointKeepsWalFromGrowing) {
  SettingsStore store;
  ASSERT_TRUE(store.Open(dbPath));
  const std::string wal = dbPath + "-wal";
  // Each flush of one changed key appends at least one page to the WAL.
  int tick = 0;
  for (; tick < SettingsStore::kWalCheckpointPages + 100; ++tick) {
    store.SetInt("tick", tick);
    store.Flush();
  }
  // The last flushes asked again; once a checkpoint has copied every frame
  // back, the WAL is reused from its start instead of growing.
  store.WaitForBackgroundCheckpoint();
  ASSERT_GE(store.backgroundCheckpoints(), 1);

  std::error_code ec;
  const auto sizeAfterCheckpoint = fs::file_size(wal, ec);
  ASSERT_FALSE(ec);
  EXPECT_GE(sizeAfterCheckpoint, uintmax_t(SettingsStore::kWalCheckpointPages) * 1024);
  for (int i = 0; i < 500; ++i, ++tick) {
    store.SetInt("tick", tick);
    store.Flush();
  }
  EXPECT_EQ(fs::file_size(wal, ec), sizeAfterCheckpoint);

  store.Close();
  EXPECT_FALSE(fs::exists(wal, ec));
  ASSERT_TRUE(store.Open(dbPath));
  EXPECT_EQ(store.GetInt("tick"), tick - 1);
}

TEST_F(SettingsStoreTest, TheFrameFlushWritesOnceItsSpacingHasPassedAndNothingIsLeftBehind) {
  SettingsStore store;
  ASSERT_TRUE(store.Open(dbPath));
  Raw raw(dbPath);
  // However soon it comes after the last write, a frame flush either writes
  // or keeps the change pending; past the spacing it always writes.
  store.SetInt("day", 1);
  store.Flush();
  store.SetInt("day", 2);
  store.FlushFrame();
  std::this_thread::sleep_for(SettingsStore::kFrameFlushSpacing * 2);
  store.SetInt("minute", 5);
  store.FlushFrame();
  EXPECT_EQ(raw.Ival("day"), 2);
  EXPECT_EQ(raw.Ival("minute"), 5);

  // A change a frame flush kept pending is written by the close.
  store.SetInt("minute", 6);
  store.Flush();
  store.SetInt("minute", 7);
  store.FlushFrame();
  store.Close();
  EXPECT_EQ(raw.Ival("minute"), 7);
}

}  // namespace
