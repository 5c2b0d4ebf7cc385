/*
 * Keeps sales, their item lines and purchases in three SQLite tables, and reads them back as
 * receipts, chart figures and CSV. Database methods start with EnsureStatements, which sets up the
 * tables and the insert statements once per connection, and fall back to false, zeros or an empty
 * result when that fails. A sale and its lines are written in one transaction, so readers can rely
 * on complete sales. Write results go through ReportWrite, which shares one flag to keep a lasting
 * failure from filling the log.
 */
#include "game/ledger/LedgerBook.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include <fmt/format.h>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/core/Money.h"

namespace game {

namespace {

constexpr const char* kOwner = "ledger";
constexpr const char* kWriteFailedText = "A ledger entry could not be written.";
constexpr const char* kExportFailedText = "The ledger could not be exported.";

// Each step brings the tables one version up; never edit a step once shipped.
const std::vector<std::string>& SchemaSteps() {
  // The adjacent literals join into a single string, so this list holds one step. A later change
  // to the tables goes in as a new element after it.
  static const std::vector<std::string> steps = {
      "CREATE TABLE ledger_sales("
      "id INTEGER PRIMARY KEY, day INTEGER NOT NULL, minute REAL NOT NULL, customer TEXT NOT NULL, "
      "total REAL NOT NULL, payment TEXT NOT NULL, received REAL NOT NULL, change_given TEXT NOT NULL, "
      "change_value REAL NOT NULL, change_right INTEGER NOT NULL, extra_change REAL NOT NULL);"
      "CREATE INDEX ledger_sales_by_day ON ledger_sales(day);"
      "CREATE TABLE ledger_sale_items("
      "sale_id INTEGER NOT NULL REFERENCES ledger_sales(id), line INTEGER NOT NULL, item TEXT NOT NULL, "
      "selling_price REAL NOT NULL, market_price REAL NOT NULL, unit_cost REAL NOT NULL, "
      "PRIMARY KEY(sale_id, line)) WITHOUT ROWID;"
      "CREATE TABLE ledger_purchases("
      "id INTEGER PRIMARY KEY, day INTEGER NOT NULL, minute REAL NOT NULL, kind TEXT NOT NULL, "
      "what TEXT NOT NULL, count INTEGER NOT NULL, amount REAL NOT NULL);"
      "CREATE INDEX ledger_purchases_by_day ON ledger_purchases(day);",
  };
  return steps;
}

// Notes share one text column, separated by spaces: "10" and "5" are stored as "10 5", and
// SplitNotes turns that back into two. This round trip holds only for notes that are not empty and
// contain no whitespace.
std::string JoinNotes(const std::vector<std::string>& notes) {
  std::string out;
  for (const std::string& n : notes) {
    if (!out.empty()) out += ' ';
    out += n;
  }
  return out;
}

std::vector<std::string> SplitNotes(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string n; in >> n;) out.push_back(n);
  return out;
}

std::string Amount(double value) { return Money::FormatToTwoDecimalPlaces(static_cast<float>(value)); }

}  // namespace

LedgerBook::LedgerBook(eng::SettingsStore& store) : _store(store), _db(store) {}

bool LedgerBook::Open() { return EnsureStatements(); }

// Only looks and never opens. Statements prepared on an earlier connection do not count, and the
// last term rules out the case where both pointers are null.
bool LedgerBook::isOpen() const { return _schemaReady && _preparedOn == _db.connection() && _preparedOn; }

// Prepared statements belong to the connection they were made on, so a changed connection pointer
// means setting up again. With the same pointer, this is a cheap comparison that can run before
// each operation.
bool LedgerBook::EnsureStatements() {
  sqlite3* db = _db.connection();
  if (!db) return false;
  if (db == _preparedOn) return _schemaReady;
  // Noted before the outcome is known, so a failed setup is not tried again on the same
  // connection; later calls just get the stored false.
  _preparedOn = db;
  _schemaReady = _db.ApplySchema(kOwner, SchemaSteps());
  if (!_schemaReady) return false;
  _insertSale = _db.Prepare(
      "INSERT INTO ledger_sales(day, minute, customer, total, payment, received, change_given, change_value, "
      "change_right, extra_change) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
  _insertItem = _db.Prepare(
      "INSERT INTO ledger_sale_items(sale_id, line, item, selling_price, market_price, unit_cost) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  _insertPurchase = _db.Prepare(
      "INSERT INTO ledger_purchases(day, minute, kind, what, count, amount) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  // From here the flag also stands for the three inserts having compiled, not just for the tables
  // being there.
  _schemaReady = _insertSale.ok() && _insertItem.ok() && _insertPurchase.ok();
  return _schemaReady;
}

// Logs only the first failure in a row: fail, fail, success, fail gives two reports, since the
// success clears the flag.
void LedgerBook::ReportWrite(bool ok) {
  if (!ok && !_writeFailing) {
    eng::Log::Error(kWriteFailedText);
    eng::Log::Debug("Ledger: " + _db.LastError());
  }
  _writeFailing = !ok;
}

// The sale row and its lines succeed or fail together; the first step that fails turns ok false,
// which skips the remaining steps and leads to the rollback.
bool LedgerBook::RecordSale(int32_t day, double minute, const LedgerSale& sale) {
  if (!EnsureStatements()) return false;
  bool ok = _db.Begin();
  if (ok) {
    ok = _insertSale.Bind(1, int64_t{day})
             .Bind(2, minute)
             .Bind(3, std::string_view(sale.customer))
             .Bind(4, static_cast<double>(sale.total))
             .Bind(5, std::string_view(sale.card ? "card" : "cash"))
             .Bind(6, static_cast<double>(sale.received))
             .Bind(7, std::string_view(JoinNotes(sale.changeGiven)))
             .Bind(8, static_cast<double>(sale.changeValue))
             .Bind(9, int64_t{sale.changeRight ? 1 : 0})
             .Bind(10, static_cast<double>(sale.extraChange))
             .Run();
    // Read straight after the sale's own insert, because an insert into another table with row ids
    // would replace it. The lines need it as their sale_id.
    int64_t saleId = ok ? _db.LastInsertId() : 0;
    // The line number counts from 0 and is half of the primary key; it lets identical items appear
    // twice in a sale and keeps their order for reading.
    for (size_t line = 0; ok && line < sale.items.size(); ++line) {
      const LedgerSaleItem& item = sale.items[line];
      ok = _insertItem.Bind(1, saleId)
               .Bind(2, static_cast<int64_t>(line))
               .Bind(3, std::string_view(item.item))
               .Bind(4, static_cast<double>(item.sellingPrice))
               .Bind(5, static_cast<double>(item.marketPrice))
               .Bind(6, static_cast<double>(item.unitCost))
               .Run();
    }
    if (ok) ok = _db.Commit();
  }
  if (!ok) _db.Rollback();
  ReportWrite(ok);
  return ok;
}

// A single insert is atomic in SQLite, so this needs no transaction of its own.
bool LedgerBook::RecordPurchase(int32_t day, double minute, const LedgerPurchase& purchase) {
  if (!EnsureStatements()) return false;
  bool ok = _insertPurchase.Bind(1, int64_t{day})
                .Bind(2, minute)
                .Bind(3, std::string_view(purchase.kind))
                .Bind(4, std::string_view(purchase.what))
                .Bind(5, int64_t{purchase.count})
                .Bind(6, static_cast<double>(purchase.amount))
                .Run();
  ReportWrite(ok);
  return ok;
}

bool LedgerBook::Clear() {
  if (!EnsureStatements()) return false;
  bool ok = _db.Begin();
  // Item lines go before sales because they reference them; with foreign keys enforced, the other
  // order would be refused. The transaction keeps the three tables in step if one delete fails.
  for (const char* sql : {"DELETE FROM ledger_sale_items", "DELETE FROM ledger_sales", "DELETE FROM ledger_purchases"})
    if (ok) ok = _db.Prepare(sql).Run();
  if (ok) ok = _db.Commit();
  if (!ok) _db.Rollback();
  ReportWrite(ok);
  return ok;
}

// Builds the day's receipts with two queries instead of one per sale: first the sales, then all
// their lines, which are merged in by id.
std::vector<LedgerBook::Receipt> LedgerBook::SalesOfDay(int32_t day) {
  std::vector<Receipt> out;
  if (!EnsureStatements()) return out;
  eng::SqlStatement sales = _db.Prepare(
      "SELECT id, day, minute, customer, total, payment, received, change_given, change_value, change_right, "
      "extra_change FROM ledger_sales WHERE day = ?1 ORDER BY id");
  sales.Bind(1, int64_t{day});
  while (sales.Step()) {
    Receipt r;
    r.id = sales.Int(0);
    r.day = static_cast<int32_t>(sales.Int(1));
    r.minute = sales.Double(2);
    r.sale.customer = sales.Text(3);
    r.sale.total = static_cast<float>(sales.Double(4));
    r.sale.card = sales.Text(5) == "card";
    r.sale.received = static_cast<float>(sales.Double(6));
    r.sale.changeGiven = SplitNotes(sales.Text(7));
    r.sale.changeValue = static_cast<float>(sales.Double(8));
    r.sale.changeRight = sales.Int(9) != 0;
    r.sale.extraChange = static_cast<float>(sales.Double(10));
    out.push_back(std::move(r));
  }
  eng::SqlStatement items = _db.Prepare(
      "SELECT i.sale_id, i.item, i.selling_price, i.market_price, i.unit_cost FROM ledger_sale_items i "
      "JOIN ledger_sales s ON s.id = i.sale_id WHERE s.day = ?1 ORDER BY i.sale_id, i.line");
  items.Bind(1, int64_t{day});
  // Both results are sorted by sale id, so this index only moves forward. With sales 3, 4 and 7
  // and lines for 3, 3 and 7, it stays at 0 for two lines and then moves to 2, leaving sale 4
  // without items. Changing either ORDER BY would break the merge.
  size_t at = 0;
  while (items.Step()) {
    int64_t id = items.Int(0);
    while (at < out.size() && out[at].id < id) ++at;
    if (at == out.size()) break;
    out[at].sale.items.push_back({items.Text(1), static_cast<float>(items.Double(2)),
                                  static_cast<float>(items.Double(3)), static_cast<float>(items.Double(4))});
  }
  return out;
}

// Dividing the minute by 60 and cutting off the fraction gives the hour: minute 605 counts for
// hour 10.
std::array<float, LedgerBook::Hours> LedgerBook::IncomePerHour(int32_t day) {
  std::array<float, Hours> out{};
  if (!EnsureStatements()) return out;
  eng::SqlStatement q = _db.Prepare(
      "SELECT CAST(minute / 60 AS INTEGER) AS hour, SUM(total) FROM ledger_sales WHERE day = ?1 GROUP BY hour");
  q.Bind(1, int64_t{day});
  while (q.Step()) {
    // Sales outside the charted hours go to the first or last one, so the sum over the array still
    // covers the whole day. That can bring several rows to the same place, which is why the next
    // line adds instead of assigning.
    int hour = std::clamp(static_cast<int>(q.Int(0)), FirstHour, FirstHour + Hours - 1);
    out[static_cast<size_t>(hour - FirstHour)] += static_cast<float>(q.Double(1));
  }
  return out;
}

// Each item line stands for one piece sold, so counting lines gives the quantity. Equal counts are
// sorted by name to keep the order stable.
std::vector<std::pair<std::string, int32_t>> LedgerBook::ItemsSoldPerFood(int32_t day) {
  std::vector<std::pair<std::string, int32_t>> out;
  if (!EnsureStatements()) return out;
  eng::SqlStatement q = _db.Prepare(
      "SELECT i.item, COUNT(*) AS sold FROM ledger_sale_items i JOIN ledger_sales s ON s.id = i.sale_id "
      "WHERE s.day = ?1 GROUP BY i.item ORDER BY sold DESC, i.item");
  q.Bind(1, int64_t{day});
  while (q.Step()) out.emplace_back(q.Text(0), static_cast<int32_t>(q.Int(1)));
  return out;
}

// Uses the unit cost stored with each line, so later price changes leave old margins alone. A food
// sold below cost has a negative margin and sorts towards the end.
std::vector<std::pair<std::string, float>> LedgerBook::MarginPerFood(int32_t day) {
  std::vector<std::pair<std::string, float>> out;
  if (!EnsureStatements()) return out;
  eng::SqlStatement q = _db.Prepare(
      "SELECT i.item, SUM(i.selling_price - i.unit_cost) AS margin FROM ledger_sale_items i "
      "JOIN ledger_sales s ON s.id = i.sale_id WHERE s.day = ?1 GROUP BY i.item ORDER BY margin DESC, i.item");
  q.Bind(1, int64_t{day});
  while (q.Step()) out.emplace_back(q.Text(0), static_cast<float>(q.Double(1)));
  return out;
}

std::vector<std::pair<int32_t, float>> LedgerBook::ProfitPerDay(int32_t lastDay, int32_t days) {
  std::vector<std::pair<int32_t, float>> out;
  // Day 1 is the earliest: last day 10 with 7 days gives 4 to 10, while last day 3 gives just 1 to
  // 3. With days at 0 or less, the range is empty.
  int32_t first = std::max(1, lastDay - days + 1);
  // Days without entries must still appear, so each one starts at 0. The unbroken run of days is
  // also what lets add use the day minus first as an index.
  for (int32_t d = first; d <= lastDay; ++d) out.emplace_back(d, 0.0f);
  if (out.empty() || !EnsureStatements()) return out;
  auto add = [&](const char* sql, float sign) {
    eng::SqlStatement q = _db.Prepare(sql);
    q.Bind(1, int64_t{first}).Bind(2, int64_t{lastDay});
    while (q.Step()) {
      int64_t d = q.Int(0);
      if (d >= first && d <= lastDay) out[static_cast<size_t>(d - first)].second += sign * static_cast<float>(q.Double(1));
    }
  };
  // Profit is sale totals less extra change, less purchases: 100 sold, 2 of extra change and 60
  // spent leave 38. Costs count on the day of purchase, not when the goods are sold.
  add("SELECT day, SUM(total - extra_change) FROM ledger_sales WHERE day BETWEEN ?1 AND ?2 GROUP BY day", 1.0f);
  add("SELECT day, SUM(amount) FROM ledger_purchases WHERE day BETWEEN ?1 AND ?2 GROUP BY day", -1.0f);
  return out;
}

// 0 can also mean that the book could not be opened; isOpen tells the two apart.
int64_t LedgerBook::SaleCount() {
  if (!EnsureStatements()) return 0;
  eng::SqlStatement q = _db.Prepare("SELECT COUNT(*) FROM ledger_sales");
  return q.Step() ? q.Int(0) : 0;
}

int64_t LedgerBook::PurchaseCount() {
  if (!EnsureStatements()) return 0;
  eng::SqlStatement q = _db.Prepare("SELECT COUNT(*) FROM ledger_purchases");
  return q.Step() ? q.Int(0) : 0;
}

// Quotes a field only when it holds a comma, quote or line break, and doubles the quotes inside:
// say "hi" becomes "say ""hi""".
std::string LedgerBook::CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string LedgerBook::ClockText(double minute) {
  // The small addition keeps a time that floating point left just under a whole minute from
  // showing a minute early: 599.9999999 gives 10:00, while 605.7 still gives 10:05.
  int64_t whole = static_cast<int64_t>(std::floor(minute + 1e-6));
  return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

// Puts three kinds of record under one header, told apart by the first column. Each row call must
// pass 17 fields, with empty ones where a column does not apply, or the later values slip into the
// wrong columns.
std::string LedgerBook::CsvText() {
  std::string out;
  auto row = [&out](std::initializer_list<std::string> fields) {
    bool first = true;
    for (const std::string& f : fields) {
      if (!first) out += ',';
      out += CsvField(f);
      first = false;
    }
    out += "\r\n";
  };
  row({"record", "id", "day", "time", "customer_or_kind", "item_or_what", "count", "selling_price", "market_price",
       "unit_cost", "total_or_amount", "payment", "received", "change_given", "change_value", "change_right",
       "extra_change"});
  // An unopened book yields the header row alone.
  if (!EnsureStatements()) return out;
  eng::SqlStatement sales = _db.Prepare(
      "SELECT id, day, minute, customer, total, payment, received, change_given, change_value, change_right, "
      "extra_change FROM ledger_sales ORDER BY id");
  // Prepared once and run again for each sale with a new id, so that a sale's lines follow
  // directly below it.
  eng::SqlStatement items = _db.Prepare(
      "SELECT line, item, selling_price, market_price, unit_cost FROM ledger_sale_items WHERE sale_id = ?1 "
      "ORDER BY line");
  while (sales.Step()) {
    int64_t id = sales.Int(0);
    std::string day = std::to_string(sales.Int(1)), time = ClockText(sales.Double(2));
    row({"sale", std::to_string(id), day, time, sales.Text(3), "", "", "", "", "", Amount(sales.Double(4)),
         sales.Text(5), Amount(sales.Double(6)), sales.Text(7), Amount(sales.Double(8)),
         sales.Int(9) ? "yes" : "no", Amount(sales.Double(10))});
    items.Bind(1, id);
    while (items.Step())
      row({"sale_item", std::to_string(id), day, time, "", items.Text(1), "1", Amount(items.Double(2)),
           Amount(items.Double(3)), Amount(items.Double(4)), "", "", "", "", "", "", ""});
    // SQLite takes no new binding on a statement that has been stepped until it is reset, so the
    // next sale's id depends on this.
    items.Reset();
  }
  eng::SqlStatement purchases =
      _db.Prepare("SELECT id, day, minute, kind, what, count, amount FROM ledger_purchases ORDER BY id");
  while (purchases.Step())
    row({"purchase", std::to_string(purchases.Int(0)), std::to_string(purchases.Int(1)),
         ClockText(purchases.Double(2)), purchases.Text(3), purchases.Text(4), std::to_string(purchases.Int(5)),
         "", "", "", Amount(purchases.Double(6)), "", "", "", "", "", ""});
  return out;
}

// The whole text is built in memory before the file is touched. On failure the general message is
// logged as an error and the path only at debug level.
bool LedgerBook::ExportCsv(const std::string& path) {
  if (eng::Files::WriteAtomic(path, CsvText())) return true;
  eng::Log::Error(kExportFailedText);
  eng::Log::Debug("Ledger export to '" + path + "' failed.");
  return false;
}

}  // namespace game
