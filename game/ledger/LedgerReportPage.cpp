/*
 * Turns one day of the ledger into the report page's texts, charts and receipts list. Fill queries
 * the book once per part, turns each sale into a line of text and keeps those lines, so that
 * paging needs no further query. ScrollReceipts then moves only the index of the first receipt
 * shown, and ShowReceipts draws the rows, title and buttons from that index and the stored lines.
 */
#include "game/ledger/LedgerReportPage.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "game/core/Money.h"
#include "game/ledger/Ledger.h"

namespace game {

std::string LedgerReportPage::AmountText(float value) {
  // A small negative such as -0.001 rounds to "-0.00"; it is shown without the sign, while -3.2
  // keeps its own.
  std::string text = Money::FormatToTwoDecimalPlaces(value);
  return text == "-0.00" ? "0.00" : text;
}

std::string LedgerReportPage::ReceiptLine(const LedgerBook::Receipt& r) {
  // The items in the order scanned, each food once with its count.
  std::vector<std::pair<std::string, int>> counted;
  for (const LedgerSaleItem& line : r.sale.items) {
    // A linear search keeps the foods in the order first scanned, which a sorted map would lose:
    // Burger, Fries, Burger gives "Burger x2, Fries".
    auto it = std::find_if(counted.begin(), counted.end(), [&](const auto& c) { return c.first == line.item; });
    if (it == counted.end())
      counted.emplace_back(line.item, 1);
    else
      ++it->second;
  }
  std::string items;
  for (const auto& [name, count] : counted) {
    if (!items.empty()) items += ", ";
    items += count > 1 ? fmt::format("{} x{}", name, count) : name;
  }
  std::string paid = "card";
  if (!r.sale.card) {
    paid = "cash, change " + AmountText(r.sale.changeValue);
    // Only a positive excess is mentioned: change of 3.00 with 0.50 extra reads "cash, change 3.00
    // (0.50 over)".
    if (r.sale.extraChange > 0.0f) paid += " (" + AmountText(r.sale.extraChange) + " over)";
  }
  return fmt::format("{}  {}  {}  {}", LedgerBook::ClockText(r.minute), items, AmountText(r.sale.total), paid);
}

void LedgerReportPage::Fill() {
  Ledger* source = ledger.get();
  // Without a ledger the page keeps whatever it showed before. Further down, a missing chart skips
  // only its own query.
  if (!source) return;
  LedgerBook& book = source->Book();
  _day = source->CurrentDay();
  if (eng::Text* t = titleText.get()) t->SetText(fmt::format("Day {} in figures", _day));

  if (BarChart* chart = incomeChart.get()) {
    std::vector<BarChart::Entry> entries;
    const auto income = book.IncomePerHour(_day);
    for (int h = 0; h < LedgerBook::Hours; ++h) {
      const float v = income[static_cast<size_t>(h)];
      // Hour slot 3 is labelled "12" (9 + 3). An hour without income keeps its bar entry, so the
      // axis stays complete, but gets no amount text.
      entries.push_back({std::to_string(LedgerBook::FirstHour + h), v, v != 0.0f ? AmountText(v) : std::string()});
    }
    chart->Set(entries);
  }
  if (BarChart* chart = itemsChart.get()) {
    std::vector<BarChart::Entry> entries;
    for (const auto& [food, sold] : book.ItemsSoldPerFood(_day))
      entries.push_back({food, static_cast<float>(sold), std::to_string(sold)});
    chart->Set(entries);
  }
  if (BarChart* chart = marginChart.get()) {
    std::vector<BarChart::Entry> entries;
    for (const auto& [food, margin] : book.MarginPerFood(_day)) entries.push_back({food, margin, AmountText(margin)});
    chart->Set(entries);
  }
  if (BarChart* chart = profitChart.get()) {
    std::vector<BarChart::Entry> entries;
    for (const auto& [day, profit] : book.ProfitPerDay(_day, ProfitDays))
      entries.push_back({std::to_string(day), profit, AmountText(profit)});
    chart->Set(entries);
  }

  _receipts.clear();
  for (const LedgerBook::Receipt& r : book.SalesOfDay(_day)) _receipts.push_back(ReceiptLine(r));
  // Back to the first page before drawing, as an offset left from a longer day could lie past the
  // end of this one.
  _firstReceipt = 0;
  ShowReceipts();
}

void LedgerReportPage::ScrollReceipts(int pages) {
  const int rows = static_cast<int>(receiptRows.size());
  // Also guards the division by rows below.
  if (rows == 0) return;
  const int count = static_cast<int>(_receipts.size());
  // The first index of the last page that holds a receipt. With 10 rows, 25 sales give 24 / 10 *
  // 10 = 20, and 20 sales give 10 rather than an empty page at 20.
  const int lastFirst = count > rows ? (count - 1) / rows * rows : 0;
  _firstReceipt = std::clamp(_firstReceipt + pages * rows, 0, lastFirst);
  ShowReceipts();
}

void LedgerReportPage::ShowReceipts() {
  const int count = static_cast<int>(_receipts.size());
  const int rows = static_cast<int>(receiptRows.size());
  if (eng::Text* t = receiptsTitle.get()) {
    if (count == 0)
      t->SetText("Receipts: no sales");
    else if (count <= rows)
      t->SetText(fmt::format("Receipts: {} sales", count));
    else
      t->SetText(fmt::format("Receipts {}-{} of {}", _firstReceipt + 1, std::min(count, _firstReceipt + rows), count));
  }
  for (int i = 0; i < rows; ++i) {
    eng::Text* row = receiptRows[static_cast<size_t>(i)].get();
    if (!row) continue;
    const int at = _firstReceipt + i;
    // Rows past the last receipt are hidden and emptied: on the page from 20 of 25 sales, rows 5
    // to 9 go.
    row->gameObject().SetActive(at < count);
    row->SetText(at < count ? _receipts[static_cast<size_t>(at)] : std::string());
  }
  if (eng::Button* up = receiptsUpButton.get()) up->gameObject().SetActive(count > rows);
  if (eng::Button* down = receiptsDownButton.get()) down->gameObject().SetActive(count > rows);
  // When the list is longer than the rows both buttons stay visible, and the one with nowhere to
  // go is disabled.
  if (eng::Button* up = receiptsUpButton.get()) up->interactable = _firstReceipt > 0;
  if (eng::Button* down = receiptsDownButton.get()) down->interactable = _firstReceipt + rows < count;
}

eng::Json LedgerReportPage::DumpState() const {
  auto chart = [](const eng::Ref<BarChart>& c) { return c ? c->DumpState() : eng::Json(); };
  eng::Json rows = eng::Json::array();
  // Reports only the rows that are active, so the dump matches the receipts on the current page.
  for (const auto& r : receiptRows)
    if (const eng::Text* t = r.get(); t && t->gameObject().activeSelf()) rows.push_back(t->text);
  const eng::Text* title = titleText.get();
  const eng::Text* receipts = receiptsTitle.get();
  return eng::Json{{"shown", gameObject().activeInHierarchy()},
                   {"title", title ? title->text : std::string()},
                   {"incomePerHour", chart(incomeChart)},
                   {"itemsPerFood", chart(itemsChart)},
                   {"marginPerFood", chart(marginChart)},
                   {"profitPerDay", chart(profitChart)},
                   {"receiptsTitle", receipts ? receipts->text : std::string()},
                   {"receipts", rows}};
}

}  // namespace game
