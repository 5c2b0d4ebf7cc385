#include "game/scene/LedgerSetup.h"

#include "game/core/GameManager.h"
#include "game/core/ItemProperties.h"
#include "game/ledger/Ledger.h"
#include "game/pricing/RateListHandler.h"

namespace game {

Ledger& LedgerSetup::Build(eng::Scene& scene, GameManager& gm) {
  auto& ledger = scene.CreateGameObject("Ledger").AddComponent<Ledger>();
  eng::Scene* where = &scene;
  // The first tag showing the item: its unit cost and market multiplier.
  ledger.itemPrices = [where](const std::string& item) {
    Ledger::ItemPrices prices;
    bool found = false;
    where->ForEach<RateListHandler>([&](RateListHandler& tag) {
      const auto& row = tag.ItemProperties();
      if (found || !row || row->ItemName() != item) return;
      prices.unitCost = row->UnitItemPrice();
      prices.marketPrice = row->UnitItemPrice() * tag.marketValueMultiplier;
      found = true;
    });
    return prices;
  };
  gm.ledger = &ledger;
  return ledger;
}

}  // namespace game
