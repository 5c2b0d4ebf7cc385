/*
 * Checks file handling against a real temporary folder: atomic writes, the data folder and its
 * clean-up of leftovers, JSON backups, and the lookup of assets. Most tests act through the engine
 * calls and then compare the whole folder listing, so a stray file fails them as surely as a
 * missing one. The log capture, the environment and the assets folder are shared by the whole
 * process, so the fixture and ScopedEnv reset them around each use.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SafeJsonFile.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

class FilesTest : public testing::Test {
 protected:
  void SetUp() override {
    // Lines are still captured with the console off, which lets the tests look for them; clearing
    // first keeps lines of earlier tests out of the checks.
    eng::Log::SetConsoleEnabled(false);
    eng::Log::ClearCaptured();
  }
  void TearDown() override {
    // The override is set through a static call and would otherwise carry over into the next test.
    eng::Resources::SetAssetsDir("");
  }

  // Lists hidden names and subfolders too, so a leftover such as a write probe cannot go
  // unnoticed. It does not descend into subfolders.
  std::set<std::string> Entries(const std::string& folder) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
  }

  // Must be declared before dir, because members are initialised in declaration order and dir
  // reads tmp.path.
  testing_support::TempDir tmp;
  const std::string dir = tmp.path;
};

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    // The old value is copied into a string before setenv runs, since the pointer from getenv may
    // not survive a change of the variable. An empty _old means the variable was not set at all.
    if (const char* old = std::getenv(name)) _old = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (_old)
      setenv(_name, _old->c_str(), 1);
    else
      unsetenv(_name);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* _name;
  std::optional<std::string> _old;
};

TEST_F(FilesTest, WriteAtomicReplacesContentsAndLeavesNoTempFile) {
  const std::string path = dir + "/save.json";
  ASSERT_TRUE(eng::Files::WriteAtomic(path, "old contents that are longer"));
  ASSERT_TRUE(eng::Files::WriteAtomic(path, "new"));
  EXPECT_EQ(eng::Files::ReadText(path), "new");
  EXPECT_EQ(Entries(dir), std::set<std::string>{"save.json"});

  // A target that cannot be replaced (a folder) fails and cleans up after itself.
  fs::create_directory(dir + "/taken");
  // The listing afterwards shows that the failed write also removed the temporary file it had
  // made.
  EXPECT_FALSE(eng::Files::WriteAtomic(dir + "/taken", "x"));
  EXPECT_EQ(Entries(dir), (std::set<std::string>{"save.json", "taken"}));

  // A missing parent folder is a failure and is not created on the way.
  EXPECT_FALSE(eng::Files::WriteAtomic(dir + "/missing/save.json", "x"));
  EXPECT_FALSE(eng::Files::Exists(dir + "/missing"));
}

TEST_F(FilesTest, SmallHelpersReportWithoutThrowing) {
  const std::string a = dir + "/a.txt", b = dir + "/b.txt";
  EXPECT_EQ(eng::Files::ReadText(a), std::nullopt);
  EXPECT_EQ(eng::Files::ReadText(dir), std::nullopt);  // a folder is not a text file
  ASSERT_TRUE(eng::Files::WriteAtomic(a, "A"));
  ASSERT_TRUE(eng::Files::WriteAtomic(b, "B"));

  EXPECT_TRUE(eng::Files::Rename(a, b));  // replaces b
  EXPECT_FALSE(eng::Files::Exists(a));
  EXPECT_EQ(eng::Files::ReadText(b), "A");
  // The first rename moved a away, so the same call now has no source and reports false.
  EXPECT_FALSE(eng::Files::Rename(a, b));

  EXPECT_TRUE(eng::Files::Remove(b));
  EXPECT_FALSE(eng::Files::Remove(b));
  EXPECT_FALSE(eng::Files::Exists(b));
}

TEST_F(FilesTest, DataFolderIsCreatedOrReportedUnwritable) {
  eng::DataFolder folder;
  // Neither level exists yet, so Open has to create both.
  const std::string nested = dir + "/one/two";
  ASSERT_TRUE(folder.Open(nested));
  EXPECT_TRUE(folder.isWritable());
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_TRUE(Entries(nested).empty());  // the write probe is gone
  EXPECT_EQ(folder.PathOf("settings.db"), nested + "/settings.db");

  ASSERT_TRUE(eng::Files::WriteAtomic(dir + "/afile", "a regular file"));
  // The path leads through a regular file, so no folder can be made there, whatever the
  // permissions of the user running the test.
  const std::string blocked = dir + "/afile/sub";
  eng::DataFolder bad;
  EXPECT_FALSE(bad.Open(blocked));
  EXPECT_FALSE(bad.isWritable());
  EXPECT_EQ(bad.path(), blocked);
  EXPECT_TRUE(eng::Log::HasLine("Data folder '" + blocked +
                                "' cannot be created or written; progress will not be saved."));
}

// The id of a process that has ended.
pid_t GonePid() {
  // The child leaves through _exit so that it runs none of the test program's exit handlers.
  // Waiting for it matters: until it is reaped, an ended child still holds its id and would look
  // like a live process.
  pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

// A writer killed mid-save leaves its temporary file; the next start removes
// it once that writer is gone, and touches nothing else.
TEST_F(FilesTest, OpeningTheFolderRemovesTempFilesOfWritersThatAreGone) {
  const std::string gone = std::to_string(GonePid());
  // The parent of the test process serves as another writer that is still running.
  const std::string live = std::to_string(getppid());
  const std::set<std::string> stale = {
      "savefile.json.tmp." + gone + ".3", "savefile.json.bak.new." + gone + ".0",
      "settings.db.tmp." + gone + ".12", ".write-probe-" + gone,
      // SQLite's side files of a store copy killed while it was written
      "settings.db.bak.tmp." + gone + ".4-journal", "settings.db.bak.tmp." + gone + ".5-wal",
      "settings.db.bak.tmp." + gone + ".5-shm"};
  // Each of these misses one condition for removal: the writer is alive (the parent or this
  // process), the counter after the id is absent, nothing stands before ".tmp.", or the name has
  // no temporary marker at all.
  const std::set<std::string> kept = {
      "savefile.json", "savefile.json.tmp." + live + ".2", "savefile.json.tmp." + std::to_string(getpid()) + ".0",
      "notes.tmp.txt", "savefile.json.tmp." + gone, ".tmp." + gone + ".1", "save.old.7.1",
      "settings.db-journal", "settings.db.bak.tmp." + live + ".4-journal"};
  for (const auto& name : stale) ASSERT_TRUE(eng::Files::WriteAtomic(dir + "/" + name, "x"));
  for (const auto& name : kept) ASSERT_TRUE(eng::Files::WriteAtomic(dir + "/" + name, "x"));
  // A folder with a matching name has to stay, as only files are cleaned up; it is therefore added
  // to the expected names below and is not among the 7 in the log line.
  fs::create_directories(dir + "/folder.tmp." + gone + ".1");

  eng::DataFolder folder;
  ASSERT_TRUE(folder.Open(dir));
  std::set<std::string> expected = kept;
  expected.insert("folder.tmp." + gone + ".1");
  EXPECT_EQ(Entries(dir), expected);
  EXPECT_TRUE(eng::Log::HasLine("Removed 7 unfinished temporary file(s) from '" + dir + "'."));
}

// Making the backup never touches a name another writer on the folder could be using.
TEST_F(FilesTest, SafeJsonFileBackupUsesANameOfItsOwn) {
  const std::string path = dir + "/savefile.json";
  ASSERT_TRUE(eng::Files::WriteAtomic(path + ".bak.new", "another writer's link"));
  eng::SafeJsonFile file(path);
  ASSERT_TRUE(file.Save(eng::Json{{"n", 1}}));
  ASSERT_TRUE(file.Save(eng::Json{{"n", 2}}));
  // The third save makes the backup step replace an existing backup: after save 2 the .bak holds n
  // = 1, after save 3 it holds n = 2.
  ASSERT_TRUE(file.Save(eng::Json{{"n", 3}}));
  EXPECT_EQ(eng::Files::ReadText(path + ".bak.new"), "another writer's link");
  EXPECT_EQ(eng::ParseJson(*eng::Files::ReadText(path + ".bak"))->at("n"), 2);
  EXPECT_EQ(Entries(dir), (std::set<std::string>{"savefile.json", "savefile.json.bak", "savefile.json.bak.new"}))
      << "no temporary file is left behind";
}

TEST_F(FilesTest, DefaultPathFollowsXdgDataHome) {
  ScopedEnv home("HOME", "/home/tester");
  struct Case {
    const char* xdg;
    const char* expected;
  };
  const Case cases[] = {
      {"/data/xdg", "/data/xdg/shopkeeper"},
      {"relative/xdg", "/home/tester/.local/share/shopkeeper"},  // relative values are ignored
      {"", "/home/tester/.local/share/shopkeeper"},
      {nullptr, "/home/tester/.local/share/shopkeeper"},
  };
  for (const Case& c : cases) {
    // Lives for one round of the loop, so each case starts from the variable as it was before the
    // test.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(eng::DataFolder::DefaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST_F(FilesTest, AssetsDirPrefersOverrideThenEnvironmentThenBuildFolder) {
  {
    // Unset for this block, so that a value from the developer's own shell cannot hide the folder
    // compiled into the build.
    ScopedEnv env("SHOPKEEPER_ASSETS", nullptr);
    EXPECT_EQ(eng::Resources::AssetsDir(), SHOPKEEPER_ASSETS_DIR);
  }
  ScopedEnv env("SHOPKEEPER_ASSETS", "/from/env");
  EXPECT_EQ(eng::Resources::AssetsDir(), "/from/env");
  eng::Resources::SetAssetsDir(dir);
  EXPECT_EQ(eng::Resources::AssetsDir(), dir);
  eng::Resources::SetAssetsDir("");
  EXPECT_EQ(eng::Resources::AssetsDir(), "/from/env");
}

TEST_F(FilesTest, LoadTextFindsResourcesByNameInsideTheAssetsFolderOnly) {
  const std::string assets = dir + "/assets";
  fs::create_directories(assets + "/texts");
  // The first entry spells out std::pair, which fixes the element type for the braced entries
  // after it.
  for (const auto& [file, text] : {std::pair{"itemData.json", "{items}"}, {"hints.txt", "hint"},
                                   {"bare", "bare"}, {"both", "exact"}, {"both.json", "json"},
                                   {"texts/tutorial.json", "steps"}})
    ASSERT_TRUE(eng::Files::WriteAtomic(assets + "/" + file, text));
  // Files outside the folder that a careless lookup would reach.
  ASSERT_TRUE(eng::Files::WriteAtomic(dir + "/secret.json", "outside"));
  eng::Resources::SetAssetsDir(assets);

  EXPECT_EQ(eng::Resources::LoadText("itemData"), "{items}");
  EXPECT_EQ(eng::Resources::LoadText("hints"), "hint");
  EXPECT_EQ(eng::Resources::LoadText("bare"), "bare");
  // Both "both" and "both.json" exist; the exact name wins over the one with an extension added.
  EXPECT_EQ(eng::Resources::LoadText("both"), "exact");
  EXPECT_EQ(eng::Resources::LoadText("texts/tutorial"), "steps");
  EXPECT_EQ(eng::Resources::LoadText("texts"), std::nullopt);  // a folder
  EXPECT_EQ(eng::Resources::LoadText("absent"), std::nullopt);
  EXPECT_EQ(eng::Resources::LoadText(""), std::nullopt);
  // A name that is simply not found is no reason for a log line, unlike the escaping names below.
  EXPECT_TRUE(eng::Log::Captured().empty());

  // All three names lead to the secret.json written above, by a parent step, by a detour through
  // the existing texts folder and by an absolute path. The file is there, so a nullopt cannot come
  // from its absence.
  for (const std::string& name : {std::string("../secret"), std::string("texts/../../secret"),
                                  dir + "/secret"}) {
    eng::Log::ClearCaptured();
    EXPECT_EQ(eng::Resources::LoadText(name), std::nullopt) << name;
    EXPECT_TRUE(eng::Log::HasLine("Resource name '" + name +
                                  "' is outside the assets folder; not loaded."))
        << name;
  }
}

}  // namespace
