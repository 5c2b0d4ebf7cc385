// The shop level, the level-up panel, licences and expansions on the real
// main scene. Served customers arrive as the game raises them: through the
// event hub's AddCustomer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/UI.h"
#include "game/core/EventManager.h"
#include "game/ledger/Ledger.h"
#include "game/progression/LevelSystem.h"
#include "game/progression/LevelUpPanelHandler.h"
#include "game/progression/LicenseUiManager.h"
#include "game/progression/ShopManager.h"
#include "game/progression/ShopProgressHandler.h"
#include "game/world/PrefsHandler.h"
#include "game/world/SaveData.h"
#include "support/PlayerDriver.h"

namespace {

class ProgressionTest : public testing_support::PlayerWorldTest {
 protected:
  // A saved game at `level` with `served` of its 5 x level customers served.
  void StartAtLevel(int level, int served = 0, float money = 40.0f) {
    eng::SettingsStore& s = engine->settings();
    game::PrefsHandler::SetCurrentLevel(s, level);
    game::PrefsHandler::SetCurrentCustomers(s, served);
    game::PrefsHandler::SetTargetCustomers(s, 5 * level);
    s.Flush();
    StartPastTutorial();
    gm().totalMoney = money;
  }
  void Serve(int n) {
    for (int i = 0; i < n; ++i) game::EventManager::AddCustomer();
    Step(40);  // the bar's fill
  }
  eng::Json shopDump() { return game::BuildStateDump(*engine)["shop"]; }
  eng::Json licences() { return game::BuildStateDump(*engine)["licences"]; }
  game::ShopProgressHandler& progress() { return *gm().ShopManager()->shopProgressHandler; }
  game::LevelUpPanelHandler& levelUp() { return *scene().FindObjectOfType<game::LevelUpPanelHandler>(); }
  std::string Text(const std::string& name) {
    eng::GameObject* go = scene().Find(name, true);
    auto* t = go ? go->GetComponent<eng::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  std::string Label(const std::string& name) {
    eng::GameObject* go = scene().Find(name, true);
    auto* b = go ? go->GetComponent<eng::Button>() : nullptr;
    return b ? b->label : "<none>";
  }
  bool Shown(const std::string& name) {
    eng::GameObject* go = scene().Find(name, true);
    return go && go->activeInHierarchy();
  }
  bool ActiveSelf(const std::string& name) {
    eng::GameObject* go = scene().Find(name, true);
    return go && go->activeSelf();
  }
  // The reward lines on show, top first.
  std::vector<std::string> Rewards() {
    std::vector<std::string> shown;
    for (const auto& line : levelUp().allRewardTabHandlers)
      if (line && line->gameObject().activeSelf()) shown.push_back(line->rewardText->text);
    return shown;
  }
  void OpenLicences() {
    ASSERT_TRUE(Press("OpenLicences"));
    Step(60);
    ASSERT_TRUE(Shown("LicencesPage"));
  }
  static std::vector<int> Numbers(const eng::Json& list) {
    std::vector<int> n;
    for (const auto& v : list) n.push_back(v.get<int>());
    return n;
  }
};

// A new game: level 1 and an empty bar; the fifth served customer levels to
// 2 (next needs 10) with what level 2 unlocks announced before the panel
// opened; the values are saved at once and the bar resumes after a restart.
TEST_F(ProgressionTest, ServedCustomersLevelTheShopUpAndTheProgressSurvivesARestart) {
  StartPastTutorial();
  EXPECT_EQ(Text("ShopLevelText"), "SHOP LVL 1");
  EXPECT_EQ(progress().progressBar->fill(), 0.0f);

  Serve(4);
  EXPECT_EQ(Text("ShopLevelText"), "SHOP LVL 1");
  EXPECT_NEAR(progress().progressBar->fill(), 0.8f, 1e-5f);
  EXPECT_FALSE(levelUp().IsOpen());

  Serve(1);
  EXPECT_EQ(Text("ShopLevelText"), "SHOP LVL 2");
  EXPECT_EQ(shopDump()["level"], 2);
  EXPECT_EQ(shopDump()["served"], 0);
  EXPECT_EQ(shopDump()["target"], 10);
  EXPECT_EQ(gm().ShopManager()->ShopProgressLevel(), 2);
  EXPECT_EQ(progress().progressBar->fill(), 1.0f) << "full until the next customer";
  ASSERT_TRUE(levelUp().IsOpen());
  EXPECT_EQ(Text("LevelUpLevelText"), "LEVEL 2");
  // The catalogue's messages and the licences' reached the panel before it opened.
  EXPECT_EQ(Rewards(), (std::vector<std::string>{"New Equipment Available", "New Decoration Available",
                                                 "New License Unlocked"}));
  EXPECT_FALSE(Shown("LevelUpNoReward"));
  EXPECT_TRUE(levelUp().newThingsUnlocked.empty());
  EXPECT_EQ(Played("LevelUp"), 1);
  EXPECT_TRUE(ActiveSelf("BuyLicence_2")) << "licence 2 (level 2) can be bought";

  ASSERT_TRUE(Press("LevelUpOk"));
  EXPECT_FALSE(levelUp().IsOpen());
  EXPECT_TRUE(Rewards().empty());
  Serve(3);
  EXPECT_NEAR(progress().progressBar->fill(), 0.3f, 1e-5f);

  Restart();
  Step(40);
  EXPECT_EQ(Text("ShopLevelText"), "SHOP LVL 2");
  EXPECT_EQ(shopDump()["served"], 3);
  EXPECT_EQ(shopDump()["target"], 10);
  EXPECT_NEAR(progress().progressBar->fill(), 0.3f, 1e-5f);
}

// A level-up that unlocks nothing shows the no-reward tab and no line.
TEST_F(ProgressionTest, ALevelUpThatUnlocksNothingShowsTheNoRewardTab) {
  StartAtLevel(8, 39);
  Serve(1);
  ASSERT_TRUE(levelUp().IsOpen());
  EXPECT_EQ(Text("LevelUpLevelText"), "LEVEL 9");
  EXPECT_TRUE(Shown("LevelUpNoReward"));
  EXPECT_TRUE(Rewards().empty());
}

// Licence 1 is owned on a new game: its food rows show, the others do not.
TEST_F(ProgressionTest, TheStarterLicenceIsOwnedOnANewGame) {
  StartPastTutorial();
  eng::Json l = licences();
  EXPECT_EQ(Numbers(l["owned"]), std::vector<int>{1});
  EXPECT_TRUE(l["available"].empty());
  EXPECT_EQ(l["unlockedItems"], (eng::Json{"Fries", "Nuggets", "Fried Chicken", "Onion Fries"}));
  EXPECT_EQ(engine->settings().GetString("PurchasedItems", ""), "FryerLicence");
  OpenLicences();
  EXPECT_EQ(Text("LicenceTitle_1"), "Licence 1");
  EXPECT_EQ(Text("LicenceCost_1"), "$0");
  EXPECT_EQ(Text("LicenceLevel_2"), "lvl.2");
  EXPECT_EQ(Text("LicenceCost_2"), "$150");
  EXPECT_TRUE(Shown("OwnedLicence_1"));
  EXPECT_FALSE(Shown("BuyLicence_1"));
  EXPECT_TRUE(Shown("LockedLicence_2"));
  EXPECT_FALSE(Press("BuyLicence_2"));
  ASSERT_TRUE(Press("Page_Shop"));
  for (const char* food : {"Fries", "Nuggets", "Fried Chicken", "Onion Fries"}) EXPECT_TRUE(Shown(std::string("Row_") + food)) << food;
  for (const char* food : {"Hot Dog", "Burger", "Pizza", "Choco MilkShake"}) EXPECT_FALSE(Shown(std::string("Row_") + food)) << food;
}

// Cards announce themselves once: the level-up that makes licences 3 and 4
// available raises one licence message; the next raises none for them.
TEST_F(ProgressionTest, NewCardsAreAnnouncedOncePerLevelUp) {
  StartAtLevel(3, 14);
  EXPECT_EQ(Numbers(licences()["available"]), std::vector<int>{2}) << "available at start: no message";
  Serve(1);
  EXPECT_EQ(Rewards(), (std::vector<std::string>{"New Equipment Available", "New Decoration Available",
                                                 "New License Unlocked"}))
      << "licences 3 and 4 together: one line; expansion 1 was available at start";
  EXPECT_EQ(Numbers(licences()["available"]), (std::vector<int>{2, 3, 4}));
  ASSERT_TRUE(Press("LevelUpOk"));
  Serve(20);
  EXPECT_EQ(Rewards(), std::vector<std::string>{"New Expansion Unlocked"}) << "level 5: expansion 2 only";
}

// Expansions go strictly in order; buying one takes its price, opens its
// part of the building (again at every start) and changes the later cards' texts.
TEST_F(ProgressionTest, ExpansionsAreBoughtInOrderAndStayOpen) {
  StartAtLevel(7, 0, 5000.0f);
  OpenLicences();
  ASSERT_TRUE(Press("Tab_Expansions"));
  EXPECT_TRUE(Shown("ExpansionCards"));
  EXPECT_FALSE(Shown("LicenceCards"));
  EXPECT_EQ(Label("BuyExpansion_1"), "BUY");
  EXPECT_EQ(Label("BuyExpansion_2"), "Unlock Previous Expansion");

  int buttons = Played("Button");
  ASSERT_TRUE(Press("BuyExpansion_2"));
  EXPECT_EQ(Played("Button"), buttons + 1) << "the press still sounds";
  EXPECT_TRUE(licences()["expansions"].empty());
  EXPECT_EQ(gm().TotalMoney(), 5000.0f);
  EXPECT_TRUE(ActiveSelf("ExpansionWall2"));

  ASSERT_TRUE(Press("BuyExpansion_1"));
  EXPECT_EQ(Numbers(licences()["expansions"]), std::vector<int>{1});
  EXPECT_EQ(gm().TotalMoney(), 4500.0f);
  EXPECT_FALSE(ActiveSelf("ExpansionWall1"));
  EXPECT_TRUE(ActiveSelf("ExpansionArea1"));
  EXPECT_TRUE(ActiveSelf("ExpansionPartition12")) << "the next bay stays closed";
  EXPECT_TRUE(Shown("OwnedExpansion_1"));
  EXPECT_EQ(Label("BuyExpansion_2"), "BUY");
  EXPECT_EQ(Label("BuyExpansion_3"), "Unlock Previous Expansion");
  EXPECT_EQ(engine->settings().GetInt("CurrentExpansionIndex", 0), 1);
  EXPECT_EQ(engine->settings().GetString("PurchasedExpansions", ""), "DiningRoom");

  Restart();
  EXPECT_FALSE(ActiveSelf("ExpansionWall1"));
  EXPECT_TRUE(ActiveSelf("ExpansionArea1"));
  EXPECT_TRUE(ActiveSelf("ExpansionWall2"));
  EXPECT_FALSE(ActiveSelf("ExpansionArea2"));
  EXPECT_EQ(Label("BuyExpansion_2"), "BUY");
}

// A card costs the money it shows: short of it the purchase is refused with
// the message and nothing changes; with exactly enough it is bought.
TEST_F(ProgressionTest, ALicenceCostsItsPrice) {
  StartAtLevel(2, 0, 149.0f);
  OpenLicences();
  ASSERT_TRUE(Press("BuyLicence_2"));
  EXPECT_TRUE(Shown("LicencesNotEnoughMoney"));
  EXPECT_EQ(gm().TotalMoney(), 149.0f);
  EXPECT_EQ(Numbers(licences()["owned"]), std::vector<int>{1});
  EXPECT_EQ(engine->settings().GetString("PurchasedItems", ""), "FryerLicence");
  EXPECT_FALSE(ActiveSelf("Row_Hot Dog"));
  Step(200);
  EXPECT_FALSE(Shown("LicencesNotEnoughMoney"));

  gm().totalMoney = 150.0f;
  ASSERT_TRUE(Press("BuyLicence_2"));
  EXPECT_EQ(gm().TotalMoney(), 0.0f);
  EXPECT_EQ(Numbers(licences()["owned"]), (std::vector<int>{1, 2}));
  EXPECT_TRUE(Shown("OwnedLicence_2"));
  EXPECT_EQ(engine->settings().GetString("PurchasedItems", ""), "FryerLicence,GrillLicence");
  EXPECT_FALSE(Press("BuyLicence_2")) << "an owned card has no buy button";
  ASSERT_TRUE(Press("Page_Shop"));
  EXPECT_TRUE(Press("AddToCart_Hot Dog"));
  EXPECT_TRUE(Shown("Locked_Burger")) << "unlocked by the licence, locked by the level";
}

// The independent level counter keeps its own signed record; K checks out
// one customer when keyboard checkout is on, and the level moves on when none is left.
TEST_F(ProgressionTest, TheLevelCounterChecksOutByKeyIntoItsSignedRecord) {
  StartPastTutorial();
  auto* levels = scene().FindObjectOfType<game::LevelSystem>();
  ASSERT_NE(levels, nullptr);
  auto pressK = [&] {
    engine->input().SetKey("K", true);
    Step();
    engine->input().SetKey("K", false);
    Step();
  };
  levels->keyboardCheckout = false;
  pressK();
  EXPECT_EQ(game::SaveData::Instance().CurrentCustomers, 5) << "keyboard checkout off";
  levels->keyboardCheckout = true;
  pressK();
  EXPECT_EQ(game::SaveData::Instance().CurrentCustomers, 4);
  EXPECT_EQ(game::SaveData::Instance().CheckedOutCustomers, 1);
  for (int i = 0; i < 4; ++i) pressK();
  Step(2);
  const game::SaveData& record = game::SaveData::Instance();
  EXPECT_EQ(record.CurrentLevel, 2);
  EXPECT_EQ(record.CurrentCustomers, 10);
  EXPECT_EQ(record.TotalCustomers, 10);
  EXPECT_EQ(record.CheckedOutCustomers, 0);
  EXPECT_EQ(shopDump()["level"], 1) << "the shop's own level is untouched";
  auto text = eng::Files::ReadText(dir.path + "/SavedGame.json");
  ASSERT_TRUE(text);
  EXPECT_EQ((*eng::ParseJson(*text))["CurrentLevel"], 2);
  Restart();
  EXPECT_EQ(game::SaveData::Instance().CurrentLevel, 2) << "the saved record verifies";
}

TEST_F(ProgressionTest, LicencesAndExpansionsBoughtAreWrittenToTheLedger) {
  StartAtLevel(7, 0, 5000.0f);
  OpenLicences();
  ASSERT_TRUE(Press("BuyLicence_2"));
  ASSERT_TRUE(Press("Tab_Expansions"));
  ASSERT_TRUE(Press("BuyExpansion_2"));  // out of order: refused, nothing written
  ASSERT_TRUE(Press("BuyExpansion_1"));
  game::LedgerBook& book = gm().ledger.get()->Book();
  EXPECT_EQ(book.PurchaseCount(), 2);
  std::string csv = book.CsvText();
  EXPECT_NE(csv.find(",licence,GrillLicence,1,,,,150.00,"), std::string::npos) << csv;
  EXPECT_NE(csv.find(",expansion,DiningRoom,1,,,,500.00,"), std::string::npos) << csv;
}

}  // namespace
