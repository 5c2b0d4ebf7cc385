/*
 * Builds the order computer's screen and the delivery timer tab, and hands the widgets to the
 * panel manager and the order manager through their fields. The screen nests: a main panel holds
 * the pages, and the shop page holds the catalogue tabs, their row containers and the cart. The
 * code supplies default places for the screen and the layout replaces them by widget name. Both
 * builders leave what they made switched off; showing it is left to the managers.
 */
#include "game/scene/OrderingSetup.h"

#include <string>

#include "engine/JsonRead.h"
#include "engine/UI.h"
#include "game/core/PanelProperties.h"
#include "game/core/TimerHandler.h"
#include "game/ordering/AllInventoryPanelHandler.h"
#include "game/ordering/InventoryPanelManager.h"
#include "game/ordering/OrderManager.h"
#include "game/scene/Scenes.h"

namespace game {

namespace {


glm::vec2 Point(const eng::Json& layout, const char* key, glm::vec2 fallback) {
  return eng::JsonRead::Vec2(eng::JsonRead::Section(layout, "points"), key, fallback);
}

// The given place and size go in before ApplyLayout, so the layout has the last word; the reverse
// order would undo it. What callers set after the call, such as labels and colours, replaces the
// layout's value instead.
template <class T>
T& At(eng::Scene& scene, eng::Transform& parent, const std::string& name, const eng::Json& layout, glm::vec2 position,
      glm::vec2 size) {
  T& widget = scene.CreateGameObject(name, &parent).AddComponent<T>();
  widget.position = position;
  widget.size = size;
  ApplyLayout(layout, name, widget);
  return widget;
}

}  // namespace

void OrderingSetup::BuildInventoryPanel(eng::Scene& scene, InventoryPanelManager& panel, const eng::Json& layout,
                                        OrderManager& orders) {
  using eng::JsonRead::Section;
  using eng::JsonRead::Vec2;
  eng::Transform& root = panel.transform();
  const eng::Json& spec = Section(layout, "inventory");
  panel.orderManager = &orders;
  // The panel's current values serve as the fallback, so a key missing from the layout leaves that
  // field unchanged.
  panel.rowOrigin = Vec2(spec, "rowOrigin", panel.rowOrigin);
  panel.rowStep = Vec2(spec, "rowStep", panel.rowStep);
  panel.rowSize = Vec2(spec, "rowSize", panel.rowSize);
  panel.rowColumns = static_cast<int>(eng::JsonRead::Number(spec, "rowColumns", static_cast<float>(panel.rowColumns)));
  panel.cartOrigin = Vec2(spec, "cartOrigin", panel.cartOrigin);
  panel.cartStep = Vec2(spec, "cartStep", panel.cartStep);
  panel.cartRowSize = Vec2(spec, "cartRowSize", panel.cartRowSize);
  // The keys of this object are item names and its values colours. Entries are appended, so a
  // second call on the same panel would list them twice.
  const eng::Json& icons = Section(spec, "icons");
  if (icons.is_object())
    for (auto it = icons.begin(); it != icons.end(); ++it)
      panel.allItemSprites.push_back({it.key(), eng::JsonRead::ColorOf(icons, it.key(), eng::Color::White())});

  // The background is a sibling of the main panel, not its parent, so the two are switched on and
  // off separately.
  auto& dim = At<eng::Image>(scene, root, "InventoryBackground", layout, {960, 540}, {1920, 1080});
  dim.color = {0.0f, 0.0f, 0.0f, 0.55f};
  dim.gameObject().SetActive(false);
  panel.inventoryBgPanel = &dim.gameObject();

  auto& main = At<eng::Image>(scene, root, "InventoryMain", layout, {960, 540}, {1700, 960});
  main.color = {0.09f, 0.11f, 0.16f, 0.97f};
  eng::Transform& m = main.transform();
  panel.inventoryPanel = &main.gameObject();
  // The computer's pages, one tab each along the top inside the panel (clear
  // of the HUD's top row), the page's title to their right. The shop
  // page holds the catalogue and the cart; the licence cards are added to the
  // licences page by the licences feature; the hiring page has only its title.
  auto& pages = main.gameObject().AddComponent<AllInventoryPanelHandler>();
  // The order must match AllInventoryPanelHandler::Page: the index is cast to that enum below, and
  // its values pick the page roots for the titles and the shop.
  const char* pageNames[] = {"Shop", "Licences", "Hiring"};
  eng::Transform* pageRoots[3] = {};
  for (int i = 0; i < AllInventoryPanelHandler::PageCount; ++i) {
    // Centres fall at x 330, 630 and 930; with a width of 280 that leaves gaps of 20.
    glm::vec2 at{330.0f + 300.0f * static_cast<float>(i), 110.0f};
    auto& off = At<eng::Button>(scene, m, std::string("Page_") + pageNames[i], layout, at, {280, 70});
    off.label = pageNames[i];
    off.color = {0.55f, 0.6f, 0.7f, 1};
    // Shares its default place with the inactive button, since one of the pair stands for the tab
    // at a time.
    auto& on = At<eng::Button>(scene, m, std::string("PageActive_") + pageNames[i], layout, at, {280, 70});
    on.label = pageNames[i];
    on.color = {1.0f, 0.8f, 0.3f, 1};
    eng::GameObject& page = scene.CreateGameObject(std::string(pageNames[i]) + "Page", &m);
    pageRoots[i] = &page.transform();
    PanelProperties& tab = pages.Properties(static_cast<AllInventoryPanelHandler::Page>(i));
    tab = {&off.gameObject(), &on.gameObject(), &page};
    // Must follow the assignment above, as it works on the objects stored there. The shop is the
    // page that starts open.
    tab.OnOffPanel(i == AllInventoryPanelHandler::Shop);
  }
  At<eng::Text>(scene, *pageRoots[AllInventoryPanelHandler::Licences], "LicencesTitle", layout, {1340, 110}, {560, 60})
      .text = "Licences";
  At<eng::Text>(scene, *pageRoots[AllInventoryPanelHandler::Hiring], "HiringTitle", layout, {1340, 110}, {560, 60})
      .text = "Hiring";

  eng::Transform& shop = *pageRoots[AllInventoryPanelHandler::Shop];
  At<eng::Text>(scene, shop, "InventoryTitle", layout, {1340, 110}, {560, 60}).text = "Order stock";

  // The tab strip, built at its shown place (the panel slides it in).
  eng::GameObject& strip = scene.CreateGameObject("SideButtons", &shop);
  panel.sideButtonsTab = &strip;
  auto& tabs = shop.gameObject().AddComponent<InventoryPanelUiHandler>();
  const char* names[] = {"Food", "Equipment", "Decorations"};
  eng::GameObject* containers[3] = {};
  for (int i = 0; i < 3; ++i) {
    // Centres fall at y 260, 380 and 500, so buttons 90 high have gaps of 30.
    glm::vec2 at{960.0f + InventoryPanelManager::SideTabsShownX, 260.0f + 120.0f * static_cast<float>(i)};
    auto& off = At<eng::Button>(scene, strip.transform(), std::string("Tab_") + names[i], layout, at, {200, 90});
    off.label = names[i];
    off.color = {0.55f, 0.6f, 0.7f, 1};
    auto& on = At<eng::Button>(scene, strip.transform(), std::string("TabActive_") + names[i], layout, at, {200, 90});
    on.label = names[i];
    on.color = {1.0f, 0.8f, 0.3f, 1};
    // The rows hang under the shop page, not under the strip, so the strip can be handled apart
    // from them.
    containers[i] = &scene.CreateGameObject(std::string("Items_") + names[i], &shop);
    // The active button comes first here, while the page tabs above take the inactive one first.
    tabs.tabs[i] = {&on, &off, containers[i]};
  }
  // The indices follow the order of names above.
  panel.foodItemsPrefabParent = containers[0];
  panel.equipmentItemsPrefabParent = containers[1];
  panel.decorationsItemsPrefabParent = containers[2];

  // Hangs under the main panel, not the shop page, so it is there on the other pages too.
  auto& close = At<eng::Button>(scene, m, "CloseInventory", layout,
                                {960.0f + InventoryPanelManager::CloseShownX, 110.0f}, {80, 80});
  close.label = "X";
  close.color = {0.85f, 0.35f, 0.3f, 1};
  panel.closeInventoryPanelButton = &close;

  // The cart.
  auto& cartBack = At<eng::Image>(scene, shop, "CartBackground", layout, {1640, 560}, {500, 820});
  cartBack.color = {0.13f, 0.15f, 0.21f, 1};
  At<eng::Text>(scene, shop, "CartTitle", layout, {1600, 200}, {300, 50}).text = "Cart";
  panel.totalItemsText = &At<eng::Text>(scene, shop, "CartRowCount", layout, {1780, 200}, {100, 50});
  panel.itemInCartPrefabParent = &scene.CreateGameObject("CartRows", &shop);
  panel.itemsTotalCostInCartText = &At<eng::Text>(scene, shop, "CartTotal", layout, {1640, 850}, {400, 50});
  auto& buy = At<eng::Button>(scene, shop, "BuyButton", layout, {1720, 930}, {220, 80});
  buy.label = "Buy";
  buy.color = {0.35f, 0.75f, 0.4f, 1};
  panel.buyButton = &buy;
  auto& clear = At<eng::Button>(scene, shop, "ClearCartButton", layout, {1500, 930}, {200, 80});
  clear.label = "Clear";
  panel.clearCartListButton = &clear;
  auto& pointer = At<eng::Image>(scene, shop, "CartButtonPointer", layout, {1720, 870}, {30, 30});
  pointer.color = {1.0f, 0.85f, 0.1f, 1};
  pointer.gameObject().SetActive(false);
  panel.cartButtonPointer = &pointer.gameObject();
  auto& shortMoney = At<eng::Text>(scene, shop, "NotEnoughMoney", layout, {1640, 780}, {460, 50});
  shortMoney.text = "Not enough money";
  shortMoney.color = eng::Color::Red();
  shortMoney.gameObject().SetActive(false);
  panel.notEnoughMoneyObject = &shortMoney.gameObject();

  // Switched off after the children are set up; they keep their own states for when the panel
  // opens.
  main.gameObject().SetActive(false);
}

void OrderingSetup::BuildTimerTab(eng::Scene& scene, eng::Transform& canvas, const eng::Json& layout,
                                  OrderManager& orders) {
  eng::GameObject& tab = scene.CreateGameObject("DeliveryTimer", &canvas);
  auto& back = tab.AddComponent<eng::Image>();
  back.position = {1780, 200};
  back.size = {240, 150};
  back.color = {0.1f, 0.12f, 0.18f, 0.85f};
  ApplyLayout(layout, "DeliveryTimer", back);
  auto& text = LaidOutWidget<eng::Text>(scene, tab.transform(), "DeliveryTimerText", layout);
  auto& button = LaidOutWidget<eng::Button>(scene, tab.transform(), "SpeedUpButton", layout);
  // The built-in label applies when the layout gives none.
  if (button.label.empty()) button.label = "Speed up";
  auto& price = LaidOutWidget<eng::Text>(scene, button.transform(), "SpeedUpPowerText", layout);

  auto& speedUp = tab.AddComponent<TimerHandler>();
  speedUp.speedUpButton = &button;
  speedUp.numberOfPowerText = &price;
  const eng::Json& tuning = eng::JsonRead::Section(layout, "deliveryTimer");
  speedUp.numberOfPower = static_cast<int32_t>(eng::JsonRead::Number(tuning, "speedUpPower", DefaultSpeedUpPower));

  orders.timerObject = &tab;
  orders.timerText = &text;
  // Both fallbacks start from back.position as ApplyLayout left it, so a tab moved in the layout
  // takes its two points along. With the built-in place the target is (1780, 200) and the start
  // (2180, 200), outside the 1920-wide area that the order screen's background covers.
  orders.timerTabTargetPoint = Point(layout, "timerTabTargetPoint", back.position);
  orders.timerTabStartPoint = Point(layout, "timerTabStartPoint", back.position + glm::vec2(400.0f, 0.0f));
  orders.spawnInterval = eng::JsonRead::Number(tuning, "spawnInterval", orders.spawnInterval);
  tab.SetActive(false);
}

}  // namespace game
