#include "game/scene/PricePanelSetup.h"

#include "engine/UI.h"
#include "game/core/ItemCatalogueTable.h"
#include "game/pricing/ItemPricePanelHandler.h"
#include "game/pricing/PriceListProperties.h"
#include "game/scene/Scenes.h"

namespace game {

namespace {

template <class T>
T& Widget(eng::Scene& scene, eng::Transform& parent, const std::string& name, const eng::Json& layout) {
  T& widget = scene.CreateGameObject(name, &parent).AddComponent<T>();
  ApplyLayout(layout, name, widget);
  return widget;
}

}  // namespace

ItemPricePanelHandler& PricePanelSetup::Build(eng::Scene& scene, eng::Transform& canvas, const eng::Json& layout) {
  eng::GameObject& root = scene.CreateGameObject("ItemPricePanel", &canvas);
  auto& panel = root.AddComponent<ItemPricePanelHandler>();

  auto& bg = Widget<eng::Image>(scene, root.transform(), "ItemPriceBg", layout);
  bg.color = {0.0f, 0.0f, 0.0f, 0.55f};
  auto& main = Widget<eng::Image>(scene, root.transform(), "ItemPriceMain", layout);
  main.color = {0.14f, 0.16f, 0.22f, 0.96f};
  eng::Transform& m = main.transform();
  auto& props = main.gameObject().AddComponent<PriceListProperties>();
  props.itemImage = &Widget<eng::Image>(scene, m, "PriceItemImage", layout);
  props.itemNameText = &Widget<eng::Text>(scene, m, "PriceItemName", layout);
  props.costText = &Widget<eng::Text>(scene, m, "PriceCostText", layout);
  props.marketPriceText = &Widget<eng::Text>(scene, m, "PriceMarketText", layout);
  props.priceText = &Widget<eng::Text>(scene, m, "PricePriceText", layout);
  props.profitText = &Widget<eng::Text>(scene, m, "PriceProfitText", layout);
  Widget<eng::Text>(scene, m, "PricePowerLabel", layout).SetText("Power");
  props.powerValueText = &Widget<eng::Text>(scene, m, "PricePowerText", layout);
  props.slider = &Widget<eng::Slider>(scene, m, "PriceSlider", layout);
  props.decreasePriceButton = &Widget<eng::Button>(scene, m, "PriceDown", layout);
  props.increasePriceButton = &Widget<eng::Button>(scene, m, "PriceUp", layout);
  props.oKButton = &Widget<eng::Button>(scene, m, "PriceOk", layout);

  panel.itemPriceBgPanel = &bg.gameObject();
  panel.itemPriceMainPanel = &main.gameObject();
  panel.priceListProperties = &props;
  for (const std::string& food : ItemCatalogueTable::KnownItemNames())
    panel.allItemImages.push_back({food, food, props.itemImage->size});
  panel.BindControls();
  bg.gameObject().SetActive(false);
  main.gameObject().SetActive(false);
  return panel;
}

}  // namespace game
