#pragma once
// InventoryPanelManager: the order computer. It loads the catalogue
// ("itemData"), builds one row per item under the food, equipment and
// decoration tabs, keeps the cart (one row per item name, with box counts)
// and its totals, and on the buy button takes the money and hands the cart
// to the delivery queue. A purchase the money does not cover shows a message
// for 1.5 s and changes nothing; a second press within 3.25 s shows nothing
// new. On a level-up it announces new equipment and decorations.
//
// Pressable names: "AddToCart_<item>", "RowPlus_<item>", "RowMinus_<item>"
// on catalogue rows; "Plus_<item>", "Minus_<item>", "Delete_<item>" on cart
// rows; "BuyButton", "ClearCartButton", "CloseInventory", and the tabs
// "Tab_Food", "Tab_Equipment", "Tab_Decorations".
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"
#include "game/core/BasePanel.h"
#include "game/core/ItemProperties.h"
#include "game/ordering/CartItemHandler.h"
#include "game/ordering/InventoryItemHandler.h"

namespace game {

class OrderManager;

struct ItemSpriteProperties {
  std::string itemName;
  eng::Color itemSprite;  // the item's picture, drawn as a coloured icon
};

// Switches the three catalogue tabs: pressing a tab's face shows its panel.
class InventoryPanelUiHandler : public eng::Component {
 public:
  struct Tab {
    eng::Ref<eng::Button> activeButton;    // the highlighted face of the shown tab
    eng::Ref<eng::Button> deActiveButton;  // the face pressed to switch to it
    eng::Ref<eng::GameObject> panel;
  };
  Tab tabs[3];  // food, equipment, decorations

  void Select(int index);
  void Start() override;
  void OnEnable() override { Select(0); }  // the food tab whenever the catalogue shows
  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }
};

class InventoryPanelManager : public BasePanel {
 public:
  static constexpr float NotEnoughMoneySeconds = 1.5f;
  static constexpr float NotEnoughMoneyRestSeconds = 1.75f;
  static constexpr float SideButtonsDelay = 0.21f;
  static constexpr float SideButtonsSlide = 0.2f;
  // Local x (from the panel's centre) of the side tab strip and the close button, hidden and shown.
  static constexpr float SideTabsHiddenX = -570.0f, SideTabsShownX = -758.0f;
  static constexpr float CloseHiddenX = 615.0f, CloseShownX = 750.0f;

  eng::Ref<game::OrderManager> orderManager;
  eng::Ref<eng::GameObject> inventoryPanel, inventoryBgPanel;
  eng::Ref<eng::Button> closeInventoryPanelButton;
  eng::Ref<eng::GameObject> sideButtonsTab;
  eng::Ref<eng::GameObject> foodItemsPrefabParent, equipmentItemsPrefabParent, decorationsItemsPrefabParent;
  std::string jsonFilePath = "itemData";
  std::vector<ItemProperties> itemList;
  eng::Ref<eng::GameObject> itemInCartPrefabParent;
  eng::Ref<eng::GameObject> notEnoughMoneyObject;
  eng::Ref<eng::Button> buyButton, clearCartListButton;
  eng::Ref<eng::GameObject> cartButtonPointer;
  eng::Ref<eng::Text> itemsTotalCostInCartText, totalItemsText;
  int32_t totalItems = 0;
  float itemsTotalCostInCart = 0.0f;
  std::vector<ItemSpriteProperties> allItemSprites;
  // Where rows stand (reference pixels): the first catalogue card's centre,
  // the step between cards, cards per line, the card size; the first cart
  // row's centre, the step between cart rows, the cart row size.
  glm::vec2 rowOrigin{330, 260}, rowStep{330, 200}, rowSize{310, 185};
  int rowColumns = 4;
  glm::vec2 cartOrigin{1640, 300}, cartStep{0, 72}, cartRowSize{460, 64};
  glm::vec2 panelCentre{960, 540};

  // Start-up step run by the game manager in its fixed order.
  void Initialize();
  void LoadItemsFromJson();
  void SpawnItems();

  void ActiveInventoryPanel();
  void DeActiveInventoryPanel();
  bool IsOpen() const;

  void SpawnItemInCart(const ItemProperties& itemProperties, int32_t noOfItems);
  void RemoveFromList(CartItemHandler& currentItem);
  void UpdateCartItemValues();
  void BuyProducts();
  void ClearList();
  void ActiveCurrentPointer() { ActiveOrHideCurrentCardPointer(true); }
  void ActiveOrHideCurrentCardPointer(bool isActive);
  // Places the shown rows of one tab one after another on the grid, in their
  // order (hidden rows leave no gap).
  void LayOutShownRows(const std::vector<eng::Ref<InventoryItemHandler>>& rows);
  void CheckEquipmentAvailableOnLevelUp();
  void CheckDecorationAvailableOnLevelUp();
  void PlayButtonSound();
  // The shop level rows are checked against.
  int32_t ShopLevel() const;

  const std::vector<eng::Ref<CartItemHandler>>& AllItemsInList() const { return allItemsInList; }
  const std::vector<eng::Ref<InventoryItemHandler>>& AllFoodItemsList() const { return allFoodItemsList; }
  const std::vector<eng::Ref<InventoryItemHandler>>& AllEquipmentItemsList() const { return allEquipmentItemsList; }
  const std::vector<eng::Ref<InventoryItemHandler>>& AllDecorationItemsList() const { return allDecorationItemsList; }
  bool IsNotEnoughMoneyShowing() const { return _isPanelActive; }
  // For the state dump: the cart rows and the total.
  eng::Json DumpCart() const;

  std::vector<eng::Ref<CartItemHandler>> allItemsInList;
  std::vector<eng::Ref<InventoryItemHandler>> allFoodItemsList, allEquipmentItemsList, allDecorationItemsList;

  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const eng::CloneMap& map) override;

 private:
  void UpdateTotalAmountOfItemsText();
  void UpdateTotalItemText();
  void CheckItemsAvailableOnLevelUp(const std::vector<eng::Ref<InventoryItemHandler>>& rows,
                                    const std::string& message);
  glm::vec2 RowCentre(size_t index) const;
  InventoryItemHandler& BuildRow(eng::GameObject& parent, const ItemProperties& record, size_t index);
  CartItemHandler& BuildCartRow(const ItemProperties& record);
  void LayOutCart();
  void HideSideButtons();
  eng::Routine ShowSideButtons();
  eng::Routine ManageActivation();

  bool _isPanelActive = false;
  glm::vec2 _sideTabsAt{0.0f}, _closeAt{0.0f};
};

}  // namespace game
