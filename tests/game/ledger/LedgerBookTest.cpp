// The sale-by-sale ledger in the settings database: what a sale keeps, the
// day's figures for the charts and the CSV export.
#include <gtest/gtest.h>

#include "engine/Files.h"
#include "engine/Settings.h"
#include "engine/SqlDatabase.h"
#include "game/ledger/LedgerBook.h"
#include "support/TestWorld.h"

namespace {

using game::LedgerBook;
using game::LedgerPurchase;
using game::LedgerSale;

// Builds a sale from (item, price) pairs: market price is 80% and unit cost 50% of the price, and
// the total is the sum of the prices. Fries at 2.5 give 2.00 and 1.25, the figures the CSV row
// further down expects. Payment and change fields keep their defaults.
LedgerSale Sale(const std::string& customer, std::vector<std::pair<std::string, float>> lines, bool card = false) {
  LedgerSale s;
  s.customer = customer;
  for (auto& [item, price] : lines) {
    s.items.push_back({item, price, price * 0.8f, price * 0.5f});
    s.total += price;
  }
  s.card = card;
  return s;
}

class LedgerBookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(store.Open(dir.path + "/settings.db"));
    // Needs an open store: on one that was never opened this returns false, as the memory-only
    // test shows.
    ASSERT_TRUE(book.Open());
  }
  // The book is built from the store, so the store must be declared before it. Members are
  // destroyed in reverse, the book first and the folder last.
  testing_support::TempDir dir;
  eng::SettingsStore store;
  LedgerBook book{store};
};

TEST_F(LedgerBookTest, ASaleKeepsEveryFieldAndSurvivesAReopen) {
  LedgerSale s = Sale("Female1", {{"Fries", 2.5f}, {"Burger", 4.95f}});
  // 7.45 paid with 10.00 leaves 2.55 to return; three ones are 3.00, which is 0.45 too much.
  s.received = 10.0f;
  s.changeGiven = {"1", "1", "1"};
  s.changeValue = 3.0f;
  s.changeRight = false;
  s.extraChange = 0.45f;
  ASSERT_TRUE(book.RecordSale(3, 600.5, s));
  // Closing and reopening makes the read come from the file. The book is not opened again and goes
  // on working through the same store.
  store.Close();
  ASSERT_TRUE(store.Open(dir.path + "/settings.db"));
  auto day = book.SalesOfDay(3);
  ASSERT_EQ(day.size(), 1u);
  const LedgerSale& r = day[0].sale;
  EXPECT_EQ(day[0].minute, 600.5);
  EXPECT_EQ(r.customer, "Female1");
  EXPECT_FALSE(r.card);
  EXPECT_FLOAT_EQ(r.total, 7.45f);
  EXPECT_FLOAT_EQ(r.received, 10.0f);
  EXPECT_EQ(r.changeGiven, (std::vector<std::string>{"1", "1", "1"}));
  EXPECT_FALSE(r.changeRight);
  EXPECT_FLOAT_EQ(r.extraChange, 0.45f);
  ASSERT_EQ(r.items.size(), 2u);
  EXPECT_EQ(r.items[1].item, "Burger");
  EXPECT_FLOAT_EQ(r.items[1].marketPrice, 4.95f * 0.8f);
  EXPECT_TRUE(book.SalesOfDay(4).empty());
}

TEST_F(LedgerBookTest, TheDaysFiguresForTheCharts) {
  book.RecordSale(2, 9 * 60 + 5, Sale("A", {{"Fries", 2.0f}, {"Fries", 2.0f}, {"Burger", 5.0f}}));
  book.RecordSale(2, 9 * 60 + 59.9, Sale("B", {{"Burger", 5.0f}}, true));
  book.RecordSale(2, 20 * 60 + 59, Sale("C", {{"Soda", 1.0f}}));
  book.RecordSale(1, 10 * 60, Sale("D", {{"Soda", 10.0f}}));
  book.RecordPurchase(2, 9 * 60, LedgerPurchase{"order", "Fries x10", 10, 4.0f});
  book.RecordPurchase(1, 9 * 60, LedgerPurchase{"licence", "Drinks", 1, 15.0f});

  auto hours = book.IncomePerHour(2);
  // Index 0 is 9 o'clock: 9.00 from A and 5.00 from B make 14.00. C's 20:59 is index 20 - 9 = 11.
  EXPECT_FLOAT_EQ(hours[0], 14.0f) << "9:05 and 9:59 are both in the 9 o'clock hour";
  EXPECT_FLOAT_EQ(hours[11], 1.0f);
  EXPECT_FLOAT_EQ(hours[1], 0.0f);

  using Sold = std::vector<std::pair<std::string, int32_t>>;
  // Ordered by count; at two each, Burger stands before Fries although fries were recorded first.
  EXPECT_EQ(book.ItemsSoldPerFood(2), (Sold{{"Burger", 2}, {"Fries", 2}, {"Soda", 1}}));
  auto margin = book.MarginPerFood(2);
  ASSERT_EQ(margin.size(), 3u);
  EXPECT_EQ(margin[0].first, "Burger");
  EXPECT_FLOAT_EQ(margin[0].second, 5.0f) << "selling - unit cost, both burgers";

  // The arguments are the last day and the largest number of days. Day 2 takes 9 + 5 + 1 = 15 and
  // pays 4 for stock; day 3 has no entries and still gets a figure, zero.
  auto profit = book.ProfitPerDay(3, 14);
  ASSERT_EQ(profit.size(), 3u) << "no day before the first";
  EXPECT_EQ(profit[0].first, 1);
  EXPECT_FLOAT_EQ(profit[0].second, 10.0f - 15.0f);
  EXPECT_FLOAT_EQ(profit[1].second, 15.0f - 4.0f);
  EXPECT_FLOAT_EQ(profit[2].second, 0.0f);
  // Fourteen days ending on day 30 begin at 30 - 14 + 1 = 17.
  EXPECT_EQ(book.ProfitPerDay(30, 14).front().first, 17);
}

TEST_F(LedgerBookTest, CsvQuotesOnlyWhatNeedsIt) {
  struct Case {
    std::string in, out;
  };
  for (const Case& c : std::vector<Case>{{"Fries", "Fries"},
                                         {"Fries, large", "\"Fries, large\""},
                                         {"say \"hi\"", "\"say \"\"hi\"\"\""},
                                         {"two\nlines", "\"two\nlines\""},
                                         {"cr\r", "\"cr\r\""},
                                         {"", ""}})
    EXPECT_EQ(LedgerBook::CsvField(c.in), c.out) << c.in;
}

TEST_F(LedgerBookTest, ExportWritesEveryRowAsCsv) {
  book.RecordSale(1, 600, Sale("Male, \"Bob\"", {{"Fries", 2.5f}}));
  book.RecordPurchase(1, 610, LedgerPurchase{"order", "Fries x2, Soda x1", 3, 7.0f});
  const std::string path = dir.path + "/out/ledger.csv";
  // ExportCsv fails on a missing folder, as the last check shows, so this one must exist first.
  std::filesystem::create_directories(dir.path + "/out");
  ASSERT_TRUE(book.ExportCsv(path));
  std::string text = eng::Files::ReadText(path).value_or("");
  std::vector<std::string> lines;
  // Only text ended by CRLF becomes a line, so the count of four (header, sale, its item,
  // purchase) also proves that the last row is terminated.
  for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind("record,id,day,time,", 0), 0u);
  EXPECT_EQ(lines[1], "sale,1,1,10:00,\"Male, \"\"Bob\"\"\",,,,,,2.50,cash,0.00,,0.00,yes,0.00");
  EXPECT_EQ(lines[2], "sale_item,1,1,10:00,,Fries,1,2.50,2.00,1.25,,,,,,,");
  EXPECT_EQ(lines[3], "purchase,1,1,10:10,order,\"Fries x2, Soda x1\",3,,,,7.00,,,,,,");
  EXPECT_FALSE(book.ExportCsv(dir.path + "/no/such/folder/x.csv"));
}

TEST(LedgerBookMemoryOnly, RecordsNothingAndReadsEmpty) {
  eng::SettingsStore store;  // memory only
  LedgerBook book(store);
  EXPECT_FALSE(book.Open());
  EXPECT_FALSE(book.RecordSale(1, 600, Sale("A", {{"Fries", 1.0f}})));
  EXPECT_TRUE(book.SalesOfDay(1).empty());
  EXPECT_EQ(book.SaleCount(), 0);
}

}  // namespace
