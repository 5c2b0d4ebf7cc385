#pragma once
// ILedger: where the shop's money movements are written down one by one: every
// sale at the counter and every purchase (orders, licences, expansions). The
// ledger (game/ledger) implements it; callers reach it with
// GameManager::Ledger(), which is null when the scene has none. Recording
// never changes a balance: the game manager's money stays the one truth.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct LedgerSaleItem {
  std::string item;
  float sellingPrice = 0.0f;  // charged at the counter
  float marketPrice = 0.0f;   // the catalogue's market price at the time of the sale
  float unitCost = 0.0f;      // what one unit cost the shop
};

struct LedgerSale {
  std::string customer;  // the customer template's name
  std::vector<LedgerSaleItem> items;
  float total = 0.0f;
  bool card = false;  // paid by card (otherwise cash)
  float received = 0.0f;  // cash handed over (0 for a card)
  std::vector<std::string> changeGiven;  // notes and coins laid as change, in the order given
  float changeValue = 0.0f;
  bool changeRight = true;  // the change was exactly what was due
  float extraChange = 0.0f;  // paid out beyond what was due
};

struct LedgerPurchase {
  std::string kind;  // "order", "licence" or "expansion"
  std::string what;  // what was bought, e.g. "Burger x2, Fries x1" or a licence name
  int32_t count = 1;
  float amount = 0.0f;
};

class ILedger {
 public:
  virtual ~ILedger() = default;
  // One sale in one transaction; false (logged) when it could not be written.
  virtual bool RecordSale(const LedgerSale& sale) = 0;
  virtual bool RecordPurchase(const LedgerPurchase& purchase) = 0;
};

}  // namespace game
