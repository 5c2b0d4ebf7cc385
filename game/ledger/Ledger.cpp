/*
 * Puts the stored day and game time on sales and purchases and passes them to a LedgerBook, which
 * does the database work. Sales are priced on the way through LineFor when a price lookup is set.
 * The book is created on first use by Book, so calls that come before Awake work too.
 */
#include "game/ledger/Ledger.h"

#include "engine/Engine.h"
#include "game/core/GameManager.h"
#include "game/core/Money.h"
#include "game/ledger/LedgerReportPage.h"
#include "game/world/PrefsHandler.h"

namespace game {

void Ledger::Awake() { Book().Open(); }

LedgerBook& Ledger::Book() {
  if (!_book) _book = std::make_unique<LedgerBook>(engine().settings());
  return *_book;
}

int32_t Ledger::CurrentDay() const { return PrefsHandler::DayCount(const_cast<Ledger*>(this)->engine().settings()); }

double Ledger::CurrentMinute() const {
  return PrefsHandler::SavedGameTime(const_cast<Ledger*>(this)->engine().settings());
}

// Without a lookup, market price and unit cost stay 0.
LedgerSaleItem Ledger::LineFor(const std::string& item, float sellingPrice) const {
  LedgerSaleItem line{item, sellingPrice, 0.0f, 0.0f};
  if (itemPrices) {
    ItemPrices p = itemPrices(item);
    line.marketPrice = p.marketPrice;
    line.unitCost = p.unitCost;
  }
  return line;
}

// With a lookup set, the market price and unit cost the caller filled in are replaced; without
// one, the sale is written as given. The caller's sale is const, so the prices go into a copy.
bool Ledger::RecordSale(const LedgerSale& sale) {
  if (!itemPrices) return Book().RecordSale(CurrentDay(), CurrentMinute(), sale);
  LedgerSale priced = sale;
  for (LedgerSaleItem& line : priced.items) line = LineFor(line.item, line.sellingPrice);
  return Book().RecordSale(CurrentDay(), CurrentMinute(), priced);
}

bool Ledger::RecordPurchase(const LedgerPurchase& purchase) {
  return Book().RecordPurchase(CurrentDay(), CurrentMinute(), purchase);
}

eng::Json Ledger::DumpState() {
  LedgerBook& book = Book();
  int32_t day = CurrentDay();
  // Adds up the sale totals without taking off extra change, and rounds once at the end so that
  // rounding errors do not add up.
  float income = 0.0f;
  auto sales = book.SalesOfDay(day);
  for (const auto& r : sales) income += r.sale.total;
  eng::Json dump{{"open", book.isOpen()},
                 {"sales", book.SaleCount()},
                 {"purchases", book.PurchaseCount()},
                 {"todaySales", sales.size()},
                 {"todayIncome", Money::RoundToTwoDecimals(income)}};
  if (const LedgerReportPage* page = reportPage.get()) dump["reportPage"] = page->DumpState();
  return dump;
}

}  // namespace game
