#pragma once
// LedgerBook: the sale-by-sale ledger, kept in tables of its own in the
// settings database (owner "ledger", versioned schema steps; see
// eng::SqlDatabase). It owns three tables:
//   ledger_sales       one row per sale: day, game minute, customer template,
//                      total, payment kind, amount received, the change given
//                      (note and coin names, space separated), its value,
//                      whether it was right and the extra change paid out
//   ledger_sale_items  the sale's items: selling, market price and unit cost
//   ledger_purchases   one row per purchase: day, minute, kind, what, count, amount
// A sale is written in one transaction (its row and its items together); a
// failed write leaves nothing behind and is logged once until writes work again.
// With the store in memory only nothing is written and queries read empty.
//
// Figures per day (the charts of the day-end report):
//   income per hour   sales totals by the whole hour of the sale, 9:00 to 20:00
//   items per food    units sold per item name, most sold first
//   margin per food   selling price - unit cost summed per item name
//   profit per day    sales - extra change - purchases, for the last days
// The export writes every row as CSV (RFC 4180: fields quoted when they hold a
// comma, a quote or a line break, quotes doubled, CRLF line ends).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/SqlDatabase.h"
#include "game/core/ILedger.h"

namespace eng {
class SettingsStore;
}

namespace game {

class LedgerBook {
 public:
  static constexpr int FirstHour = 9;
  static constexpr int Hours = 12;  // 9:00 to 20:59

  // One sale as the receipts list shows it.
  struct Receipt {
    int64_t id = 0;
    int32_t day = 0;
    double minute = 0.0;
    LedgerSale sale;
  };

  explicit LedgerBook(eng::SettingsStore& store);

  // Creates or updates the tables; false when the store is memory only or the
  // schema could not be applied (then nothing is recorded).
  bool Open();
  bool isOpen() const;

  bool RecordSale(int32_t day, double minute, const LedgerSale& sale);
  bool RecordPurchase(int32_t day, double minute, const LedgerPurchase& purchase);
  // Empties the book (every sale, its items and every purchase), as a new shop
  // starts with none; false (logged) when the store could not be written.
  bool Clear();

  std::vector<Receipt> SalesOfDay(int32_t day);
  std::array<float, Hours> IncomePerHour(int32_t day);
  std::vector<std::pair<std::string, int32_t>> ItemsSoldPerFood(int32_t day);
  std::vector<std::pair<std::string, float>> MarginPerFood(int32_t day);
  // The `days` days ending at lastDay (oldest first, days before 1 left out).
  std::vector<std::pair<int32_t, float>> ProfitPerDay(int32_t lastDay, int32_t days);
  int64_t SaleCount();
  int64_t PurchaseCount();

  // Every sale, item and purchase as CSV text.
  std::string CsvText();
  // Writes CsvText to path atomically; false (logged) when it cannot.
  bool ExportCsv(const std::string& path);
  // One CSV field, quoted when it needs to be.
  static std::string CsvField(const std::string& text);

  // "12:05" for a game minute.
  static std::string ClockText(double minute);

 private:
  bool EnsureStatements();
  void ReportWrite(bool ok);

  eng::SettingsStore& _store;
  eng::SqlDatabase _db;
  sqlite3* _preparedOn = nullptr;
  bool _schemaReady = false;
  bool _writeFailing = false;
  eng::SqlStatement _insertSale, _insertItem, _insertPurchase;
};

}  // namespace game
