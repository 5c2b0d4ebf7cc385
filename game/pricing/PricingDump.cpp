/*
 * Turns live pricing state into JSON by reading it only. One function lists the price book's
 * records beside the shelf tags now visible in the scene, and the other reads the price panel. A
 * missing book, rack, row or label gives an empty list or an empty string, while a missing panel
 * gives a JSON null.
 */
#include "game/pricing/PricingDump.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/UiManager.h"
#include "game/pricing/AllItemsPriceHandler.h"
#include "game/pricing/ItemPricePanelHandler.h"
#include "game/pricing/PriceListProperties.h"
#include "game/pricing/RateListHandler.h"

namespace game {

eng::Json DumpPrices(const eng::Scene& scene, const GameManager& gm) {
  eng::Json book = eng::Json::array();
  if (const AllItemsPriceHandler* prices = gm.AllItemsPriceHandler())
    for (const AllTypeOfValues& record : prices->valueList) book.push_back(eng::JsonFields::ToJson(record));
  eng::Json tags = eng::Json::array();
  for (const RateListHandler* tag : scene.FindObjectsOfType<RateListHandler>()) {
    const eng::GameObject* shown = tag->rateList.get();
    // A tag that is on but sits under a switched-off parent is left out too, so the list holds
    // what the player could see.
    if (!shown || !shown->activeInHierarchy()) continue;
    const eng::Component* rack = tag->equipmentHandler.get();
    const auto& row = tag->ItemProperties();
    const eng::WorldLabel* text = tag->currentTagPrice.get();
    tags.push_back(eng::Json{{"rack", rack ? rack->gameObject().name() : std::string()},
                             {"slot", tag->currentIndex},
                             {"itemName", row ? row->itemName : std::string()},
                             {"text", text ? text->text : std::string()},
                             {"slider", tag->sliderValue}});
  }
  return eng::Json{{"book", book}, {"tags", tags}};
}

eng::Json DumpPricePanel(const GameManager& gm) {
  const game::UiManager* ui = gm.UiManager();
  const ItemPricePanelHandler* panel = ui ? ui->ItemPricePanelHandler() : nullptr;
  const PriceListProperties* props = panel ? panel->priceListProperties.get() : nullptr;
  // One test covers the whole chain: props can only come from a non-null panel, so panel may be
  // used freely below.
  if (!props) return nullptr;
  // An unset label reads as an empty string, so the keys stay the same whichever labels are wired.
  auto text = [](const eng::Ref<eng::Text>& ref) { return ref.get() ? ref.get()->text : std::string(); };
  return eng::Json{{"open", panel->IsPanelOpen()},
                   {"slider", props->SliderValue()},
                   {"cost", text(props->costText)},
                   {"price", text(props->priceText)},
                   {"market", text(props->marketPriceText)},
                   {"profit", text(props->profitText)},
                   {"power", text(props->powerValueText)},
                   {"charge", props->powerValue}};
}

}  // namespace game
