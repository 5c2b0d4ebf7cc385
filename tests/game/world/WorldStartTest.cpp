// Start-up with a settings store or data folder that cannot be used: the saved
// world is loaded once, and never deleted, duplicated or written over.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/Files.h"
#include "game/world/ObjectsSpawnManager.h"
#include "support/GameWorld.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameWorldTest;

const std::string kDustbinWorld =
    R"({"boxes": [], "furnitures": [{"position": {"x": 1, "y": 0, "z": 1}, "rotation": {"x": 0, "y": 0, "z": 0, "w": 1},)"
    R"( "furnitureTypeName": "Dustbin"}], "cookAndServe": []})";

void Sql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

class WorldStartTest : public GameWorldTest {
 protected:
  std::string SavePath() const { return dir.path + "/savefile.json"; }
  std::string DbPath() const { return dir.path + "/settings.db"; }
  game::ObjectsSpawnManager& world() { return *gm().ObjectsSpawnManager(); }

  // A device that has played: the flag, a balance and a world of one dustbin.
  void SavedGameOnDisk() {
    engine->settings().SetInt(game::ObjectsSpawnManager::IsFirstTimeKey, 1);
    engine->settings().SetFloat("TotalMoney", 55.0f);
    engine->Quit();
    engine.reset();
    ASSERT_TRUE(eng::Files::WriteAtomic(SavePath(), kDustbinWorld));
  }
  void ExpectTheSavedWorldOnce() {
    ASSERT_EQ(world().furnitureDataList.size(), 1u) << "loaded once, and no starting shop beside it";
    EXPECT_EQ(world().furnitureDataList[0].currentFurnitureData.furnitureTypeName, "Dustbin");
    EXPECT_TRUE(world().cookAndServeDataList.empty());
    EXPECT_TRUE(world().dataOfBox.empty());
  }
};

// A store that cannot be read is not a new device: the world stays and loads.
TEST_F(WorldStartTest, ABrokenSettingsStoreKeepsTheWorld) {
  struct Case {
    const char* what;
    std::function<void(const std::string& db)> damage;
    bool keptAside;  // the broken store is kept as settings.db.corrupt
  };
  const Case cases[] = {
      {"truncated", [](const std::string& db) { fs::resize_file(db, 1500); }, true},
      {"garbage", [](const std::string& db) { ASSERT_TRUE(eng::Files::WriteAtomic(db, "not a database at all")); }, true},
      {"empty", [](const std::string& db) { ASSERT_TRUE(eng::Files::WriteAtomic(db, "")); }, false},
      {"wrong schema",
       [](const std::string& db) {
         fs::remove(db);
         Sql(db, "CREATE TABLE prefs(a INTEGER);");
       },
       true},
      {"a folder",
       [](const std::string& db) {
         fs::remove(db);
         fs::create_directories(db + "/x");
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.reset();
    fs::remove_all(dir.path);
    fs::create_directories(dir.path);
    eng::Log::ClearCaptured();
    engine = testing_support::MakeEngine(dir.path);
    SavedGameOnDisk();
    fs::remove(DbPath() + ".bak");  // no last-good copy to fall back on
    c.damage(DbPath());

    engine = testing_support::MakeEngine(dir.path);
    StartGame();
    ExpectTheSavedWorldOnce();
    EXPECT_TRUE(eng::Log::HasLine(
        "The settings store has no new-game flag but a saved world exists: loading it instead of starting a new game."));
    EXPECT_EQ(eng::Files::Exists(DbPath() + ".corrupt"), c.keptAside);
    EXPECT_EQ(gm().TotalMoney(), 0.0f) << "the balances went with the store; no new-game grant";
    engine->Quit();
    auto saved = eng::Files::ReadText(SavePath());
    ASSERT_TRUE(saved) << "the world file is never deleted";
    auto parsed = eng::ParseJson(*saved);
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["furnitures"].size(), 1u);

    // The store is usable again, so the next start is an ordinary one.
    eng::Log::ClearCaptured();
    engine = testing_support::MakeEngine(dir.path);
    StartGame();
    ExpectTheSavedWorldOnce();
    EXPECT_FALSE(eng::Log::HasLine(
        "The settings store has no new-game flag but a saved world exists: loading it instead of starting a new game."));
  }
}

// A store that cannot be used now (held by another program) or a folder that
// cannot be written: the world is shown once and nothing is written.
TEST_F(WorldStartTest, AStoreOrFolderThatCannotBeWrittenPlaysWithoutSaving) {
  const char* cannotSave = "The data folder or the settings store cannot be written: playing without saving.";
  struct Case {
    const char* what;
    bool worldOnDisk;
    bool lockStore;  // else the data folder cannot be written
  };
  const Case cases[] = {
      {"store held by another program", true, true},
      {"folder not writable", true, false},
      {"folder not writable, no world", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.reset();
    fs::remove_all(dir.path);
    fs::create_directories(dir.path);
    eng::Log::ClearCaptured();
    engine = testing_support::MakeEngine(dir.path);
    SavedGameOnDisk();
    if (!c.worldOnDisk) fs::remove(SavePath());

    sqlite3* holder = nullptr;
    if (c.lockStore) {
      sqlite3_open(DbPath().c_str(), &holder);
      ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
                SQLITE_OK);
    } else {
      // The folder's write probe cannot be made: what a read-only folder does
      // (a chmod does not stop root).
      fs::create_directories(dir.path + "/.write-probe-" + std::to_string(::getpid()));
    }
    engine = testing_support::MakeEngine(dir.path);
    StartGame();
    EXPECT_TRUE(eng::Log::HasLine(cannotSave));
    if (c.worldOnDisk) {
      ExpectTheSavedWorldOnce();
    } else {
      EXPECT_EQ(world().furnitureDataList.size(), 4u) << "a starting shop to play in";
      EXPECT_EQ(world().cookAndServeDataList.size(), 2u);
    }
    engine->Pause();
    engine->Quit();
    if (holder) sqlite3_close(holder);
    EXPECT_EQ(eng::Files::ReadText(SavePath()), c.worldOnDisk ? std::optional<std::string>(kDustbinWorld) : std::nullopt)
        << "nothing written over the world, nothing deleted";
    EXPECT_FALSE(eng::Files::Exists(SavePath() + ".bak"));
    EXPECT_FALSE(eng::Files::Exists(DbPath() + ".corrupt"));
  }
}

}  // namespace
