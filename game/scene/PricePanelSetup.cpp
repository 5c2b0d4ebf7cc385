/*
 * Assembles the item price panel under the canvas and leaves it hidden. Build puts the handler on
 * a root object, hangs the background and the main panel under it, and gathers the main panel's
 * widgets in one PriceListProperties component. The handler then receives both panels, those
 * properties and the list of foods, and only after that are its controls bound.
 */
#include "game/scene/PricePanelSetup.h"

#include "engine/UI.h"
#include "game/core/ItemCatalogueTable.h"
#include "game/pricing/ItemPricePanelHandler.h"
#include "game/pricing/PriceListProperties.h"
#include "game/scene/Scenes.h"

namespace game {

ItemPricePanelHandler& PricePanelSetup::Build(eng::Scene& scene, eng::Transform& canvas, const eng::Json& layout) {
  eng::GameObject& root = scene.CreateGameObject("ItemPricePanel", &canvas);
  auto& panel = root.AddComponent<ItemPricePanelHandler>();

  auto& bg = LaidOutWidget<eng::Image>(scene, root.transform(), "ItemPriceBg", layout);
  bg.color = {0.0f, 0.0f, 0.0f, 0.55f};
  auto& main = LaidOutWidget<eng::Image>(scene, root.transform(), "ItemPriceMain", layout);
  main.color = {0.14f, 0.16f, 0.22f, 0.96f};
  eng::Transform& m = main.transform();
  auto& props = main.gameObject().AddComponent<PriceListProperties>();
  props.itemImage = &LaidOutWidget<eng::Image>(scene, m, "PriceItemImage", layout);
  props.itemNameText = &LaidOutWidget<eng::Text>(scene, m, "PriceItemName", layout);
  props.costText = &LaidOutWidget<eng::Text>(scene, m, "PriceCostText", layout);
  props.marketPriceText = &LaidOutWidget<eng::Text>(scene, m, "PriceMarketText", layout);
  props.priceText = &LaidOutWidget<eng::Text>(scene, m, "PricePriceText", layout);
  props.profitText = &LaidOutWidget<eng::Text>(scene, m, "PriceProfitText", layout);
  LaidOutWidget<eng::Text>(scene, m, "PricePowerLabel", layout).SetText("Power");
  props.powerValueText = &LaidOutWidget<eng::Text>(scene, m, "PricePowerText", layout);
  props.slider = &LaidOutWidget<eng::Slider>(scene, m, "PriceSlider", layout);
  props.decreasePriceButton = &LaidOutWidget<eng::Button>(scene, m, "PriceDown", layout);
  props.increasePriceButton = &LaidOutWidget<eng::Button>(scene, m, "PriceUp", layout);
  props.oKButton = &LaidOutWidget<eng::Button>(scene, m, "PriceOk", layout);

  panel.itemPriceBgPanel = &bg.gameObject();
  panel.itemPriceMainPanel = &main.gameObject();
  panel.priceListProperties = &props;
  // Each known food uses its own name for both text fields of its entry. The size is read from the
  // picture widget, so that widget has to exist before this loop.
  for (const std::string& food : ItemCatalogueTable::KnownItemNames())
    panel.allItemImages.push_back({food, food, props.itemImage->size});
  // Comes after the slider, the buttons and the properties are assigned, because these are the
  // controls to bind.
  panel.BindControls();
  // Only the two panels are switched off; the root that carries the handler stays active.
  bg.gameObject().SetActive(false);
  main.gameObject().SetActive(false);
  return panel;
}

}  // namespace game
