/*
 * Checks how the price book keeps prices and slider positions in valuesList.json, and what it does
 * with a file found at start. StartBook puts a handler on a scene object and loads it; changes go
 * through UpdateValue or AddValue and are read back from memory and from the file. The settings
 * store shares the data folder, and its key helps decide whether a found file is loaded or set
 * aside, so key, store and file must be in place before StartBook runs.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "game/pricing/AllItemsPriceHandler.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using game::AllItemsPriceHandler;

// The price tells the outcomes apart: a book that loads this file answers 4.5 for Fries, one that
// sets it aside answers 0.
constexpr const char* kStaleBook =
    R"({"items": [{"currentName": "Fries", "currentPriceValue": 4.5, "sliderValue": 0.8}]})";

class PriceBookTest : public testing_support::WorldTest {
 protected:
  std::string BookPath() const { return dir.path + "/valuesList.json"; }
  std::string DbPath() const { return dir.path + "/settings.db"; }
  // A book on a new object of the running engine, started as the game manager starts it.
  AllItemsPriceHandler& StartBook() {
    auto& book = scene().CreateGameObject("AllItemsPriceHandler").AddComponent<AllItemsPriceHandler>();
    book.LoadData();
    return book;
  }
  // The game quits and starts again on the same data folder.
  void Restart() {
    // The old engine is destroyed before the new one is made, so two never hold the folder's
    // settings store at once. A reference from an earlier StartBook belongs to the old scene and
    // must not be used after this.
    engine->Quit();
    engine.reset();
    engine = testing_support::MakeEngine(dir.path);
  }
  std::string FileText() const { return eng::Files::ReadText(BookPath()).value_or(""); }
};

TEST_F(PriceBookTest, LookupsUpdatesAndAddsFollowTheirRules) {
  AllItemsPriceHandler& book = StartBook();
  EXPECT_FLOAT_EQ(book.GetValueByName("Fries"), 0.0f) << "no record: price 0";
  EXPECT_FLOAT_EQ(book.GetSliderValueByName("Fries"), 0.5f) << "no record: the middle of the slider";
  EXPECT_FALSE(eng::Files::Exists(BookPath())) << "nothing is written before a price is";

  book.UpdateValue("Fries", 2.0f, 0.6f);
  book.UpdateValue("Fries", 3.0f, 0.7f);
  ASSERT_EQ(book.valueList.size(), 1u) << "a second update changes the record, adds none";
  EXPECT_FLOAT_EQ(book.GetValueByName("Fries"), 3.0f);
  EXPECT_FLOAT_EQ(book.GetSliderValueByName("Fries"), 0.7f);

  // With the file deleted, a write shows as the file coming back. The first update repeats the
  // stored pair and must not bring it back; the next moves only the slider, by 0.01, and must.
  std::filesystem::remove(BookPath());
  book.UpdateValue("Fries", 3.0f, 0.7f);
  EXPECT_FALSE(eng::Files::Exists(BookPath())) << "an update that changes nothing writes nothing";
  book.UpdateValue("Fries", 3.0f, 0.71f);
  EXPECT_TRUE(eng::Files::Exists(BookPath())) << "a changed slider is written";
  book.UpdateValue("Fries", 3.0f, 0.7f);

  book.AddValue("fries", 1.0f, 0.1f);
  EXPECT_EQ(book.valueList.size(), 2u) << "names differing in case are different records";
  std::string before = FileText();
  book.AddValue("Fries", 9.0f, 0.9f);
  EXPECT_FLOAT_EQ(book.GetValueByName("Fries"), 3.0f) << "adding an existing name changes nothing";
  EXPECT_EQ(FileText(), before);

  auto parsed = eng::ParseJson(FileText());
  ASSERT_TRUE(parsed);
  // Parsing and dumping compactly keeps layout out of the comparison, which leaves record order
  // and number form: 0.7f must be stored as 0.7, not as the longer double 0.699999988.
  EXPECT_EQ(eng::DumpJson(*parsed, -1),
            R"({"items":[{"currentName":"Fries","currentPriceValue":3.0,"sliderValue":0.7},)"
            R"({"currentName":"fries","currentPriceValue":1.0,"sliderValue":0.1}]})");
  EXPECT_NE(FileText().find("\n    \"items\""), std::string::npos) << "written indented";

  Restart();
  AllItemsPriceHandler& again = StartBook();
  EXPECT_FLOAT_EQ(again.GetValueByName("Fries"), 3.0f) << "the book survives a restart";
  EXPECT_FLOAT_EQ(again.GetSliderValueByName("fries"), 0.1f);
}

// Whether a price file found at start belongs to this device depends on what
// the settings store says about it.
TEST_F(PriceBookTest, AStaleFileIsSetAsideOnlyOnARealFirstRun) {
  struct Case {
    // Also steers the loop: a text starting with "key" stores the key through an engine instead of
    // calling prepare, and "key 1" is compared whole to choose the value. Rewording these rows
    // changes what runs.
    const char* what;
    void (*prepare)(const std::string& db);  // run with no engine on the folder
    bool lockStore;
    bool fileKept;
    bool keyAfter;
  };
  const Case cases[] = {
      {"no store: a new device", [](const std::string&) {}, false, false, true},
      {"store read, no key: a first run", [](const std::string& db) {
         sqlite3* s = nullptr;
         sqlite3_open(db.c_str(), &s);
         sqlite3_close(s);
       }, false, false, true},
      {"key 1", nullptr, false, true, true},
      {"key other than 1", nullptr, false, true, true},
      {"store unreadable and replaced", [](const std::string& db) {
         // The replaced store has no key either, yet the file is kept: losing the store is not
         // taken as proof of a first run.
         ASSERT_TRUE(eng::Files::WriteAtomic(db, "not a database at all"));
       }, false, true, true},
      {"store locked by another program", [](const std::string&) {}, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.reset();
    fs::remove_all(dir.path);
    fs::create_directories(dir.path);
    std::string what = c.what;
    if (what.starts_with("key")) {
      engine = testing_support::MakeEngine(dir.path);
      engine->settings().SetInt(AllItemsPriceHandler::IsFirstTimeLoadingKey, what == "key 1" ? 1 : 7);
      // The key must be in the database before this engine goes, because the book under test reads
      // it through a new one.
      engine->settings().Flush();
      engine.reset();
    } else {
      c.prepare(DbPath());
    }
    ASSERT_TRUE(eng::Files::WriteAtomic(BookPath(), kStaleBook));
    sqlite3* holder = nullptr;
    if (c.lockStore) {
      sqlite3_open(DbPath().c_str(), &holder);
      // The open transaction shuts the engine out of the store until the holder is closed, so the
      // key can be neither found nor written.
      ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
                SQLITE_OK);
    }
    eng::Log::ClearCaptured();
    engine = testing_support::MakeEngine(dir.path);
    AllItemsPriceHandler& book = StartBook();
    EXPECT_FLOAT_EQ(book.GetValueByName("Fries"), c.fileKept ? 4.5f : 0.0f);
    EXPECT_EQ(eng::Files::Exists(BookPath()), c.fileKept);
    if (!c.fileKept) EXPECT_EQ(eng::Files::ReadText(BookPath() + ".old"), std::optional<std::string>(kStaleBook))
        << "set aside, not deleted";
    EXPECT_EQ(engine->settings().HasKey(AllItemsPriceHandler::IsFirstTimeLoadingKey), c.keyAfter);
    if (what == "key other than 1")
      EXPECT_EQ(engine->settings().GetInt(AllItemsPriceHandler::IsFirstTimeLoadingKey), 7) << "never rewritten";
    engine.reset();
    if (holder) sqlite3_close(holder);
  }
}

TEST_F(PriceBookTest, AnUnreadableFileIsTreatedAsNoneKeptAsideAndReplacedOnSave) {
  // Four ways to be unreadable: not JSON, no "items", "items" as an object instead of an array,
  // and an array at the top level.
  const char* broken[] = {"{not json", R"({"records": []})", R"({"items": {"Fries": 1}})", "[]"};
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    engine.reset();
    fs::remove_all(dir.path);
    fs::create_directories(dir.path);
    engine = testing_support::MakeEngine(dir.path);
    // With the key at 1 the file counts as this device's own. Without it the file would be set
    // aside as a first run's leftover, under ".old", before its content mattered.
    engine->settings().SetInt(AllItemsPriceHandler::IsFirstTimeLoadingKey, 1);
    ASSERT_TRUE(eng::Files::WriteAtomic(BookPath(), text));
    AllItemsPriceHandler& book = StartBook();
    EXPECT_TRUE(book.valueList.empty());
    EXPECT_FLOAT_EQ(book.GetSliderValueByName("Fries"), 0.5f);
    EXPECT_EQ(eng::Files::ReadText(BookPath() + ".corrupt"), std::optional<std::string>(text)) << "kept aside";
    book.UpdateValue("Fries", 2.0f, 0.5f);
    auto parsed = eng::ParseJson(FileText());
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["items"].size(), 1u) << "the next save replaces it";
  }
}

TEST_F(PriceBookTest, ARecordThatDoesNotReadIsSkipped) {
  engine->settings().SetInt(AllItemsPriceHandler::IsFirstTimeLoadingKey, 1);
  // The first record fails because its name is a number. Burger's whole numbers 3 and 1 must still
  // read as floats, and one bad record must not cost the rest of the file.
  ASSERT_TRUE(eng::Files::WriteAtomic(
      BookPath(), R"({"items": [{"currentName": 5}, {"currentName": "Burger", "currentPriceValue": 3, "sliderValue": 1}]})"));
  AllItemsPriceHandler& book = StartBook();
  ASSERT_EQ(book.valueList.size(), 1u);
  EXPECT_FLOAT_EQ(book.GetValueByName("Burger"), 3.0f);
  EXPECT_FLOAT_EQ(book.GetSliderValueByName("Burger"), 1.0f);
}

}  // namespace
