/*
 * Covers the two places where progress is kept: the signed record in SavedGame.json and the plain
 * keys in the settings store. The record tests write the file through the game, read it back as
 * JSON and, in one case table, edit it between two starts to see whether the digest still accepts
 * it. A refused record shows in two ways, as a logged message and as a return to the default
 * values. The settings test needs no running scene and works on the store directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Files.h"
#include "engine/Json.h"
#include "game/world/PrefsHandler.h"
#include "game/world/SaveData.h"
#include "game/world/SaveSystem.h"
#include "support/GameWorld.h"

namespace {

using testing_support::GameWorldTest;

class ProgressSaveTest : public GameWorldTest {
 protected:
  std::string SavePath() const { return dir.path + "/SavedGame.json"; }
  // Compares only the start of each line, because the calculated hash that follows differs from
  // run to run. It looks through everything captured so far, so a test with several cases has to
  // clear the log between them.
  bool Tampered() const {
    for (const auto& line : eng::Log::Captured())
      if (line.text.rfind("Tampering of Save Data occured! Hash calculated '", 0) == 0) return true;
    return false;
  }
};

TEST(ProgressDigestTest, IsLowerCaseHexSha256OfTheText) {
  // The published SHA-256 example for "abc", which pins both the algorithm and the lower-case
  // spelling.
  EXPECT_EQ(game::SaveSystem::HashGenerator("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(game::SaveSystem::HashGenerator(""),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST_F(ProgressSaveTest, FirstUseWritesADefaultSignedRecord) {
  StartGame();
  game::SaveData& record = game::SaveData::Instance();
  EXPECT_EQ(record.CurrentLevel, 1);
  auto text = eng::Files::ReadText(SavePath());
  ASSERT_TRUE(text);
  auto j = eng::ParseJson(*text);
  ASSERT_TRUE(j);
  // Collects the keys in the order they are met, so the comparison checks the order of the fields
  // as well as their names.
  std::vector<std::string> keys;
  for (auto it = j->begin(); it != j->end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"CurrentLevel", "CurrentCustomers", "CheckedOutCustomers",
                                            "TotalCustomers", "HashOfSaveData"}));
  EXPECT_EQ((*j)["CurrentLevel"], 1);
  EXPECT_EQ((*j)["CurrentCustomers"], 5);
  EXPECT_EQ((*j)["CheckedOutCustomers"], 0);
  EXPECT_EQ((*j)["TotalCustomers"], 5);
  std::string digest = (*j)["HashOfSaveData"].get<std::string>();
  // SHA-256 gives 32 bytes, and two hex digits for each make 64 characters.
  EXPECT_EQ(digest.size(), 64u);
  EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_FALSE(Tampered());
}

// A saved record at level 3, edited by hand between two starts.
TEST_F(ProgressSaveTest, EditsBetweenStarts) {
  using Edit = std::function<void(eng::Json&)>;
  struct Case {
    const char* what;
    Edit edit;
    bool compact;  // rewrite the file without any whitespace
    int level;     // the level read back
  };
  // The saved level is 3 and the default is 1, so a level of 1 read back also means that the
  // record was refused. The whitespace case must still give 3: the digest may not depend on how
  // the file is laid out.
  const Case cases[] = {
      {"untouched", [](eng::Json&) {}, false, 3},
      {"whitespace only", [](eng::Json&) {}, true, 3},
      {"level raised", [](eng::Json& j) { j["CurrentLevel"] = 9; }, false, 1},
      {"digest replaced", [](eng::Json& j) { j["HashOfSaveData"] = std::string(64, 'a'); }, true, 1},
      {"digest removed", [](eng::Json& j) { j.erase("HashOfSaveData"); }, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the file left by the case before, so each case starts from a default record.
    eng::Files::Remove(SavePath());
    eng::Log::ClearCaptured();
    StartGame();
    game::SaveData& record = game::SaveData::Instance();
    record.CurrentLevel = 3;
    record.CheckedOutCustomers = 2;
    game::SaveSystem::instance->SaveProgress();
    // Quits before the edit, so the running game cannot write over the changed file.
    engine->Quit();

    auto j = eng::ParseJson(*eng::Files::ReadText(SavePath()));
    ASSERT_TRUE(j);
    c.edit(*j);
    ASSERT_TRUE(eng::Files::WriteAtomic(SavePath(), c.compact ? j->dump() : eng::DumpJson(*j, 2)));

    Restart();
    EXPECT_EQ(game::SaveData::Instance().CurrentLevel, c.level);
    // Level 1 stands for a refused record here, so the message must appear in exactly those cases.
    EXPECT_EQ(Tampered(), c.level == 1);
    auto after = eng::ParseJson(*eng::Files::ReadText(SavePath()));
    ASSERT_TRUE(after);
    EXPECT_EQ((*after)["CurrentLevel"], c.level) << "the file is rewritten from the record";
    EXPECT_EQ((*after)["CheckedOutCustomers"], c.level == 1 ? 0 : 2);
    engine->Quit();
    // The old engine has quit, so the next case gets a new one on the same directory.
    engine = testing_support::MakeEngine(dir.path);
  }
}

TEST_F(ProgressSaveTest, DayAndLevelKeysAndTheirDefaults) {
  using P = game::PrefsHandler;
  eng::SettingsStore& s = engine->settings();
  // Nothing has been stored yet, so these reads return the defaults.
  EXPECT_EQ(P::CurrentLevel(s), 1);
  EXPECT_EQ(P::CurrentCustomers(s), 0);
  EXPECT_EQ(P::TargetCustomers(s), 5);
  EXPECT_EQ(P::DayEnd(s), 0);
  EXPECT_EQ(P::ShopStatus(s), 0.0f);
  EXPECT_EQ(P::DayCount(s), 1);
  EXPECT_EQ(P::SavedGameTime(s), 540.0f);
  EXPECT_EQ(P::LastQuitTime(s), "");
  EXPECT_FALSE(P::IsShopOpen(s));

  P::SetCurrentLevel(s, 4);
  P::SetCurrentCustomers(s, 2);
  P::SetTargetCustomers(s, 9);
  P::SetDayEnd(s, 1);
  P::SetShopStatus(s, 1.0f);
  P::SetDayCount(s, 3);
  P::SetSavedGameTime(s, 600.5f);
  P::SetLastQuitTime(s, "12/30/2026 10:00:00");
  // Reads the values back by their literal keys. Existing settings are stored under these names,
  // so even the spelling "ShoptStatus" has to stay as it is, or saved values would no longer be
  // found.
  EXPECT_EQ(s.GetInt("CurrentLevel"), 4);
  EXPECT_EQ(s.GetInt("CurrentCustomers"), 2);
  EXPECT_EQ(s.GetInt("TargetCustomers"), 9);
  EXPECT_EQ(s.GetInt("DayEnds"), 1);
  EXPECT_EQ(s.GetFloat("ShoptStatus"), 1.0f);
  EXPECT_EQ(s.GetInt("DayCount"), 3);
  EXPECT_EQ(s.GetFloat("SavedGameTime"), 600.5f);
  EXPECT_EQ(s.GetString("LastQuitTime"), "12/30/2026 10:00:00");
  EXPECT_TRUE(P::IsShopOpen(s));
}

}  // namespace
