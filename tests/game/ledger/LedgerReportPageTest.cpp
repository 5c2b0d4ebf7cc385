// The day-end report's charts page on the real main scene: its page button,
// the four charts and the receipts read from a few sales in the ledger, as the
// state dump shows them.
#include <gtest/gtest.h>

#include <string>

#include "game/daycycle/DailyStatisticsManager.h"
#include "game/daycycle/DayEndPanelHandler.h"
#include "game/daycycle/TimeManager.h"
#include "game/ledger/Ledger.h"
#include "game/ledger/LedgerReportPage.h"
#include "game/world/PrefsHandler.h"
#include "support/PlayerDriver.h"

namespace {

// Each line is (item, selling price, unit cost), with the market price set equal to the selling
// price. The change counts as right only when extra is exactly zero; extra is not taken off the
// total.
game::LedgerSale Sale(std::vector<std::tuple<std::string, float, float>> lines, bool card, float changeValue = 0.0f,
                      float extra = 0.0f) {
  game::LedgerSale s;
  s.customer = "Male1";
  for (auto& [item, price, cost] : lines) {
    s.items.push_back({item, price, price, cost});
    s.total += price;
  }
  s.card = card;
  s.changeValue = changeValue;
  s.extraChange = extra;
  s.changeRight = extra == 0.0f;
  return s;
}

class LedgerReportPageTest : public testing_support::PlayerWorldTest {
 protected:
  void StartOnDay(int day) {
    // The day goes into the settings before the game starts, so that the game comes up on that
    // day.
    game::PrefsHandler::SetDayCount(engine->settings(), day);
    StartPastTutorial();
  }
  game::LedgerBook& book() { return gm().ledger->Book(); }
  game::DayEndPanelHandler& report() { return *gm().DailyStatisticsManager()->DayEndPanelHandler(); }
  // Builds a new dump at each call. A copy kept in a variable is a snapshot and must be read again
  // after a button press.
  eng::Json page() { return game::BuildStateDump(*engine)["ledger"]["reportPage"]; }
  void EndTheDay() {
    // The clock has to end the day first; the button is pressed one step later.
    gm().TimeManager()->EndDayNow();
    Step();
    ASSERT_TRUE(Press("EndDayButton"));
  }
  // [label, value text] of a chart's bars.
  static eng::Json Bars(const eng::Json& chart) {
    eng::Json out = eng::Json::array();
    for (const auto& b : chart["bars"]) out.push_back(eng::Json::array({b["label"], b["value"]}));
    return out;
  }
};

TEST_F(LedgerReportPageTest, TheChartsPageShowsTheDaysSalesAndThePageButtonFlipsBetweenThePages) {
  StartOnDay(3);
  ASSERT_TRUE(book().RecordSale(3, 600.0, Sale({{"Fries", 2.5f, 1.0f}, {"Burger", 4.95f, 2.0f}}, false, 2.55f)));
  ASSERT_TRUE(book().RecordSale(3, 605.5, Sale({{"Fries", 2.5f, 1.0f}, {"Fries", 2.5f, 1.0f}}, true)));
  ASSERT_TRUE(book().RecordSale(3, 750.0, Sale({{"Burger", 4.95f, 2.0f}}, false, 0.55f, 0.5f)));
  ASSERT_TRUE(book().RecordSale(2, 700.0, Sale({{"Fries", 3.0f, 1.0f}}, true)));
  ASSERT_TRUE(book().RecordPurchase(3, 620.0, {"order", "Fries x1", 1, 20.0f}));

  EndTheDay();
  EXPECT_EQ(game::BuildStateDump(*engine)["stats"]["report"]["page"], "summary");
  EXPECT_FALSE(page()["shown"]);
  auto* pageButton = Find("DayEndPageButton")->GetComponent<eng::Button>();
  EXPECT_EQ(pageButton->label, "Charts");

  ASSERT_TRUE(Press("DayEndPageButton"));
  EXPECT_EQ(game::BuildStateDump(*engine)["stats"]["report"]["page"], "charts");
  EXPECT_FALSE(report().summaryPage->activeSelf());
  EXPECT_EQ(pageButton->label, "Summary");
  eng::Json p = page();
  EXPECT_TRUE(p["shown"]);
  EXPECT_EQ(p["title"], "Day 3 in figures");

  eng::Json income = Bars(p["incomePerHour"]);
  // One bar for each hour from 9 to 20. Minutes 600 and 605.5 fall in hour 10: 7.45 + 5.00 =
  // 12.45. Minute 750 is 12:30, so index 12 - 9 = 3. Hours without income keep their bar, with an
  // empty value and no height.
  ASSERT_EQ(income.size(), 12u);
  EXPECT_EQ(income[0], eng::Json::array({"9", ""}));
  EXPECT_EQ(income[1], eng::Json::array({"10", "12.45"}));
  EXPECT_EQ(income[3], eng::Json::array({"12", "4.95"}));
  EXPECT_EQ(income[11], eng::Json::array({"20", ""}));
  EXPECT_EQ(p["incomePerHour"]["bars"][0]["height"], 0.0);
  EXPECT_FALSE(p["incomePerHour"]["empty"]);
  // Largest first in both charts: fries lead by number, 3 to 2, but burgers by margin, 2 x (4.95 -
  // 2.00) = 5.90 against 3 x 1.50 = 4.50. The fries of day 2 are not counted.
  EXPECT_EQ(Bars(p["itemsPerFood"]), eng::Json::parse(R"([["Fries", "3"], ["Burger", "2"]])"));
  EXPECT_EQ(Bars(p["marginPerFood"]), eng::Json::parse(R"([["Burger", "5.90"], ["Fries", "4.50"]])"));
  // Day 3: 17.40 in, 0.50 paid over the change, 20 of stock: a loss, hanging below the line.
  eng::Json profit = p["profitPerDay"];
  // Unlike an hour without income, a day without entries shows 0.00.
  EXPECT_EQ(Bars(profit), eng::Json::parse(R"([["1", "0.00"], ["2", "3.00"], ["3", "-3.10"]])"));
  const float up = profit["bars"][1]["height"].get<float>(), down = profit["bars"][2]["height"].get<float>();
  EXPECT_GT(up, 0.0f);
  EXPECT_LT(down, 0.0f);
  EXPECT_NEAR(up / -down, 3.0f / 3.1f, 0.01f) << "bars in proportion to the figures";

  EXPECT_EQ(p["receiptsTitle"], "Receipts: 3 sales");
  // Equal items are joined as x2, minute 605.5 prints as 10:05, and the amount over the change
  // appears only on the sale that has one.
  EXPECT_EQ(p["receipts"], eng::Json::array({"10:00  Fries, Burger  7.45  cash, change 2.55",
                                             "10:05  Fries x2  5.00  card",
                                             "12:30  Burger  4.95  cash, change 0.55 (0.50 over)"}));
  EXPECT_FALSE(gm().ledger->reportPage->receiptsDownButton->gameObject().activeSelf()) << "one page of receipts";

  ASSERT_TRUE(Press("DayEndPageButton"));
  EXPECT_TRUE(report().summaryPage->activeSelf());
  EXPECT_FALSE(page()["shown"]);
  // The next report opens on its summary again.
  ASSERT_TRUE(Press("DayEndPageButton"));
  ASSERT_TRUE(Press("NextDayButton"));
  EndTheDay();
  // The report was left on its charts page, so this fails if opening it does not go back to the
  // summary.
  EXPECT_EQ(report().Page(), game::DayEndPanelHandler::SummaryPage);
}

TEST_F(LedgerReportPageTest, ADayWithoutSalesSaysSoAndALongDayPagesItsReceipts) {
  StartOnDay(1);
  EndTheDay();
  ASSERT_TRUE(Press("DayEndPageButton"));
  eng::Json p = page();
  // On day 1 there is no earlier day to draw either, so even the profit chart counts as empty.
  for (const char* chart : {"incomePerHour", "itemsPerFood", "marginPerFood", "profitPerDay"})
    EXPECT_TRUE(p[chart]["empty"]) << chart;
  EXPECT_TRUE(p["itemsPerFood"]["bars"].empty());
  EXPECT_EQ(p["receiptsTitle"], "Receipts: no sales");
  EXPECT_TRUE(p["receipts"].empty());

  // One sale a minute from 540 to 559, so 09:00 to 09:19. The charts page is on screen meanwhile;
  // the two presses that follow make it read the ledger again.
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(book().RecordSale(1, 540.0 + i, Sale({{"Fries", 2.5f, 1.0f}}, true)));
  ASSERT_TRUE(Press("DayEndPageButton"));
  ASSERT_TRUE(Press("DayEndPageButton"));  // shown again: read afresh
  p = page();
  EXPECT_FALSE(p["itemsPerFood"]["empty"]);
  // Eighteen receipts fit a page: 20 sales leave 2 for the second, and the first of those, i = 18,
  // is at 09:18.
  EXPECT_EQ(p["receiptsTitle"], "Receipts 1-18 of 20");
  ASSERT_EQ(p["receipts"].size(), 18u);
  EXPECT_EQ(p["receipts"][0], "09:00  Fries  2.50  card");
  // A press that is not accepted returns false, which is how both ends of the list are checked.
  EXPECT_FALSE(Press("ReceiptsUpButton")) << "already at the first receipts";
  ASSERT_TRUE(Press("ReceiptsDownButton"));
  p = page();
  EXPECT_EQ(p["receiptsTitle"], "Receipts 19-20 of 20");
  EXPECT_EQ(p["receipts"], eng::Json::parse(R"(["09:18  Fries  2.50  card", "09:19  Fries  2.50  card"])"));
  EXPECT_FALSE(Press("ReceiptsDownButton"));
  ASSERT_TRUE(Press("ReceiptsUpButton"));
  EXPECT_EQ(page()["receiptsTitle"], "Receipts 1-18 of 20");
}

}  // namespace
