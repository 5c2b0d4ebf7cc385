#pragma once
// Ledger: the running game's sale-by-sale record. It stamps every sale and
// purchase it is given with the day ("DayCount") and the game time
// ("SavedGameTime") the clock last stored, and writes it to the LedgerBook in
// the settings database. It changes no balance and no rule: with no ledger in
// the scene the game plays the same.
//
// Market price and unit cost of an item come from the price tags the scene
// wiring registers (SetItemPrices), so a sale records what the catalogue said
// at the moment of the sale.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "game/core/ILedger.h"
#include "game/ledger/LedgerBook.h"

namespace game {

class LedgerReportPage;

class Ledger : public eng::Component, public ILedger {
 public:
  // The day-end report's charts page reading this ledger (for the dump).
  eng::Ref<LedgerReportPage> reportPage;
  struct ItemPrices {
    float marketPrice = 0.0f;
    float unitCost = 0.0f;
  };
  // Looks up the catalogue prices of an item (set by the scene wiring).
  std::function<ItemPrices(const std::string&)> itemPrices;

  // Market price and unit cost of each line are filled in from itemPrices.
  bool RecordSale(const LedgerSale& sale) override;
  bool RecordPurchase(const LedgerPurchase& purchase) override;
  // A sale line for an item at its selling price, filled with the catalogue prices.
  LedgerSaleItem LineFor(const std::string& item, float sellingPrice) const;

  int32_t CurrentDay() const;
  double CurrentMinute() const;
  // The book (opened on first use); never null.
  LedgerBook& Book();

  // "sales", "purchases" (counts), "todaySales", "todayIncome": the day's
  // sales count and income; "reportPage": what the charts page shows.
  eng::Json DumpState();

  void Awake() override;
  bool WantsUpdate() const override { return false; }

 private:
  std::unique_ptr<LedgerBook> _book;
};

}  // namespace game
