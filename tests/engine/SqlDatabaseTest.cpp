// Tables beside the settings: versioned schema steps and bound statements.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/SqlDatabase.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TempDir;

// Gives the first column of the first row, or -1 when no row comes, so a query that yields nothing
// cannot pass for a count of 0.
int64_t Count(eng::SqlDatabase& db, const char* sql) {
  eng::SqlStatement q = db.Prepare(sql);
  return q.Step() ? q.Int(0) : -1;
}

TEST(SqlDatabase, StepsRunOnceEachAndALaterBuildAddsOnlyItsNewStep) {
  TempDir dir;
  const std::string path = dir.path + "/settings.db";
  {
    // This scope ends the first store before the same path is opened again below, so what the
    // second store finds has been through the file.
    eng::SettingsStore store;
    ASSERT_TRUE(store.Open(path));
    eng::SqlDatabase db(store);
    EXPECT_EQ(db.SchemaVersion("shelf"), 0);
    ASSERT_TRUE(db.ApplySchema("shelf", {"CREATE TABLE shelf(name TEXT)"}));
    EXPECT_EQ(db.SchemaVersion("shelf"), 1);
    // The version already equals the length of the list. Running the CREATE TABLE again would
    // fail, so a true result means the step was skipped.
    ASSERT_TRUE(db.ApplySchema("shelf", {"CREATE TABLE shelf(name TEXT)"})) << "nothing left to run";
    ASSERT_TRUE(db.Prepare("INSERT INTO shelf(name) VALUES (?1)").Bind(1, std::string_view("a'); DROP TABLE shelf;--")).Run());
    store.SetInt("k", 3);
  }
  eng::SettingsStore store;
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.GetInt("k"), 3) << "the settings live on beside the table";
  eng::SqlDatabase db(store);
  // The list holds the old step as well as the new one. With version 1 stored, the first entry is
  // passed over and the ALTER TABLE takes the version to 2.
  ASSERT_TRUE(db.ApplySchema("shelf", {"CREATE TABLE shelf(name TEXT)", "ALTER TABLE shelf ADD COLUMN n INTEGER"}));
  EXPECT_EQ(db.SchemaVersion("shelf"), 2);
  eng::SqlStatement q = db.Prepare("SELECT name, n FROM shelf");
  ASSERT_TRUE(q.Step());
  EXPECT_EQ(q.Text(0), "a'); DROP TABLE shelf;--") << "a bound text is data, never SQL";
  EXPECT_EQ(db.SchemaVersion("other"), 0) << "versions are kept per owner";
}

TEST(SqlDatabase, AFailingStepLeavesNothingAndANewerDatabaseIsRefused) {
  TempDir dir;
  eng::SettingsStore store;
  ASSERT_TRUE(store.Open(dir.path + "/settings.db"));
  eng::SqlDatabase db(store);
  eng::Log::ClearCaptured();
  // The first statement is valid and the second is cut short, so the table made by the first has
  // to be undone with it.
  EXPECT_FALSE(db.ApplySchema("shelf", {"CREATE TABLE shelf(name TEXT); CREATE TABLE broken(("}));
  EXPECT_EQ(db.SchemaVersion("shelf"), 0);
  EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'shelf'"), 0) << "the step is all or nothing";
  EXPECT_TRUE(eng::Log::HasLine("The tables of 'shelf' could not be brought up to date."));

  // Both steps run from version 0, which works just because the failed attempt left no shelf table
  // behind.
  ASSERT_TRUE(db.ApplySchema("shelf", {"CREATE TABLE shelf(name TEXT)", "CREATE TABLE shelf2(name TEXT)"}));
  EXPECT_FALSE(db.ApplySchema("shelf", {"CREATE TABLE shelf(name TEXT)"}));
  EXPECT_EQ(db.SchemaVersion("shelf"), 2) << "a newer database is left as it is";
}

TEST(SqlDatabase, AMemoryOnlyStoreHasNoTables) {
  eng::SettingsStore store;  // never opened
  eng::SqlDatabase db(store);
  EXPECT_FALSE(db.isOpen());
  EXPECT_FALSE(db.ApplySchema("shelf", {"CREATE TABLE shelf(name TEXT)"}));
  EXPECT_FALSE(db.Prepare("SELECT 1").Step());
}

}  // namespace
