#pragma once
// LedgerReportPage: the day-end report's second page, read from the ledger
// for the day the report is about:
//   income per hour    the sales' totals by hour, 9:00 to 20:00
//   items per food     units sold per food, most sold first
//   margin per food    selling price - unit cost summed per food
//   profit per day     sales - extra change - purchases of the last 14 days
// and "Receipts", the day's sales in order: time, the items (repeats counted),
// the total and how it was paid (cash with the change given, and what was
// paid out over the change due; or card). The list shows ReceiptRows rows at
// a time; its up and down buttons page through a longer day.
//
// It only reads the ledger; nothing on it changes the game.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "game/ledger/BarChart.h"
#include "game/ledger/LedgerBook.h"

namespace game {

class Ledger;

class LedgerReportPage : public eng::Component {
 public:
  static constexpr int FoodSlots = 8;
  static constexpr int ProfitDays = 14;

  eng::Ref<Ledger> ledger;
  eng::Ref<eng::Text> titleText;
  eng::Ref<BarChart> incomeChart, itemsChart, marginChart, profitChart;
  eng::Ref<eng::Text> receiptsTitle;
  std::vector<eng::Ref<eng::Text>> receiptRows;
  eng::Ref<eng::Button> receiptsUpButton, receiptsDownButton;

  // Reads the ledger for its current day and lays out the page, the receipts
  // from the first.
  void Fill();
  // Pages the receipts list by its rows (negative: back); the up and down
  // buttons call it.
  void ScrollReceipts(int pages);
  int FirstReceipt() const { return _firstReceipt; }

  // One receipts row: "12:05  Burger x2, Fries  7.45  cash, change 2.55".
  static std::string ReceiptLine(const LedgerBook::Receipt& r);
  // An amount with two decimals: 7.45, 12.00, -3.20.
  static std::string AmountText(float value);

  eng::Json DumpState() const;

  bool WantsUpdate() const override { return false; }

 private:
  void ShowReceipts();

  std::vector<std::string> _receipts;
  int _firstReceipt = 0;
  int _day = 0;
};

}  // namespace game
