/*
 * Runs the ordering screen from catalogue data to a paid cart. Initialize turns the JSON records
 * into catalogue rows, whose buttons change a box amount and pass a copy of the record to
 * SpawnItemInCart; cart rows then report their changes back to the manager. The cart list is the
 * shared state: the cost is summed afresh from it after a change, and totalItems counts its rows,
 * not its boxes. BuyProducts compares that sum with the player's money, and the order manager has
 * to read the list before ClearList empties it. Widgets stand at absolute positions, so laying out
 * a row shifts its widgets by one common offset.
 */
#include "game/ordering/InventoryPanelManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "game/audio/SoundController.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/ILedger.h"
#include "game/core/ItemWrapper.h"
#include "game/core/Money.h"
#include "game/core/UiManager.h"
#include "game/core/UiWidgets.h"
#include "game/missions/TutorialManager.h"
#include "game/missions/TutorialSteps.h"
#include "game/ordering/OrderManager.h"
#include "game/ordering/UiSlide.h"
#include "game/world/PrefsHandler.h"

namespace game {

game::InventoryPanelManager* UiManager::InventoryPanelManager() const { return inventoryPanelManager.get(); }

namespace {

// A price in its plain general decimal form: 4.5 reads "4.5", 9 reads "9".
std::string Plain(float value) { return fmt::format("{}", value); }

// Accepts null because a catalogue row has no manager until AssignTextValues gives it one.
void PlayButton(InventoryPanelManager* manager) {
  if (manager) manager->PlayButtonSound();
}

using ui::Label;
using ui::Widget;

// Ties a button to a component through a weak-style check: the listener keeps a Ref, looks it up
// at the press and does nothing if it yields null. The callable is copied into the listener, so it
// must not capture references to locals of the function that registers it.
template <class Self, class F>
void OnClick(eng::Button& button, Self* self, F f) {
  button.AddListener([ref = eng::Ref<Self>(self), f] {
    if (Self* s = ref.get()) f(*s);
  });
}

}  // namespace

// ---------------------------------------------------------------- catalogue row

void InventoryItemHandler::AssignTextValues(InventoryPanelManager* manager, const eng::Color* icon) {
  _inventoryPanelManager = manager;
  const ItemProperties& p = itemProperties;
  if (auto* t = nameOfItemText.get()) t->SetText(p.itemName);
  if (auto* t = numberOfItemsText.get()) t->SetText(std::to_string(p.noOfItems));
  if (auto* t = storageTypeText.get()) t->SetText(p.storageType);
  if (auto* t = itemAmountText.get()) t->SetText("1");
  if (auto* img = imageOfItemIcon.get()) {
    // A null icon means that no sprite entry matched the item; the image is then hidden rather
    // than shown in a leftover colour.
    if (icon) img->color = *icon;
    img->gameObject().SetActive(icon != nullptr);
  }
  // Cached as the price of one box. RefreshAmount multiplies it by the chosen amount, so it must
  // stay the single-box figure.
  _totalBoxPrice = p.totalUnitItemPrice;
  if (auto* t = singleUnitPriceText.get()) t->SetText("$" + Plain(p.unitItemPrice));
  if (auto* t = totalUnitPriceText.get()) t->SetText("$" + Plain(_totalBoxPrice));
  if (auto* b = subtractButton.get()) b->interactable = amountOfItem > 1;
}

// Brings the row's amount, price and minus button in line with amountOfItem, so it has to follow
// each change of that field. With a box price of 9 and an amount of 3 the price reads "$27"; at an
// amount of 1 the minus button is disabled.
void InventoryItemHandler::RefreshAmount() {
  if (auto* t = itemAmountText.get()) t->SetText(std::to_string(amountOfItem));
  if (auto* t = totalUnitPriceText.get()) t->SetText("$" + Plain(_totalBoxPrice * static_cast<float>(amountOfItem)));
  if (auto* b = subtractButton.get()) b->interactable = amountOfItem > 1;
}

// Resets the choice to one box each time the row is enabled, so an amount left from an earlier
// visit is not kept. The level is checked here too, which lets a row pick up a level gained while
// it was disabled.
void InventoryItemHandler::OnEnable() {
  amountOfItem = 1;
  RefreshAmount();
  if (auto* t = requireLevel.get()) t->SetText("lvl " + std::to_string(itemProperties.requireLevel));
  CheckLevel();
}

// The required level itself is enough: an item that requires level 3 is locked at shop level 2 and
// open at 3. Without a manager there is no level to compare, and the row counts as unlocked.
bool InventoryItemHandler::IsLocked() const {
  const InventoryPanelManager* m = _inventoryPanelManager.get();
  return m && m->ShopLevel() < itemProperties.requireLevel;
}

void InventoryItemHandler::CheckLevel() {
  // Leaves both buttons as they were built when the row is enabled before its manager is assigned.
  if (!_inventoryPanelManager) return;
  bool locked = IsLocked();
  // The two buttons stand at the same place on the card, so exactly one of them may be active.
  if (auto* b = requireButton.get()) b->gameObject().SetActive(locked);
  if (auto* b = addToCartButton.get()) b->gameObject().SetActive(!locked);
}

void InventoryItemHandler::AddAmountOfItem() {
  ++amountOfItem;
  RefreshAmount();
  PlayButton(_inventoryPanelManager.get());
}

void InventoryItemHandler::ReduceAmountOfItem() {
  // Keeps the amount at one or more even if this is called while the minus button is disabled.
  if (amountOfItem > 1) --amountOfItem;
  RefreshAmount();
  PlayButton(_inventoryPanelManager.get());
}

void InventoryItemHandler::AddToCart() {
  InventoryPanelManager* m = _inventoryPanelManager.get();
  if (!m) return;
  // Passes a clone of the record, so the cart row holds its own copy. The amount on the catalogue
  // row is not reset; a second press adds the same number of boxes again.
  m->SpawnItemInCart(itemProperties.Clone(), amountOfItem);
  if (auto* p = pointer.get()) p->SetActive(false);
  // Has to come after SpawnItemInCart: the cart is then no longer empty, so the call reaches the
  // pointer at the cart button instead of the one on a food row.
  m->ActiveOrHideCurrentCardPointer(true);
  m->PlayButtonSound();
}

// Lists the row's references to its widgets and manager. A new Ref field that should follow a
// cloned row has to be added here as well.
void InventoryItemHandler::RemapReferences(const eng::CloneMap& map) {
  map.Remap(nameOfItemText); map.Remap(numberOfItemsText); map.Remap(storageTypeText);
  map.Remap(singleUnitPriceText); map.Remap(totalUnitPriceText); map.Remap(itemAmountText);
  map.Remap(requireLevel); map.Remap(subtractButton); map.Remap(addButton); map.Remap(addToCartButton);
  map.Remap(requireButton); map.Remap(imageOfItemIcon); map.Remap(pointer); map.Remap(_inventoryPanelManager);
}

// ---------------------------------------------------------------- cart row

void CartItemHandler::AssignTextValues() {
  if (auto* t = itemNameText.get()) t->SetText(itemProperties.itemName);
}

// Shows the count and the row's price, and disables minus at one box. It touches this row only;
// the cart total needs a separate UpdateCartItemValues call.
void CartItemHandler::UpdateCountText() {
  if (auto* t = totalItemText.get()) t->SetText(std::to_string(itemCount));
  if (auto* t = itemAmountText.get()) t->SetText("$" + Money::ConvertToReadableFormat(ItemsTotalPrice()));
  if (auto* b = subtractItem.get()) b->interactable = itemCount > 1;
}

void CartItemHandler::AddItem() {
  ++itemCount;
  UpdateCountText();
  // The manager sums the rows anew, so the count must already have changed when it is called.
  if (auto* m = inventoryPanelManager.get()) {
    m->UpdateCartItemValues();
    m->PlayButtonSound();
  }
}

void CartItemHandler::SubtractItem() {
  // One box is the lowest count a press can reach; taking the row out of the cart is left to
  // DeleteItem.
  if (itemCount > 1) --itemCount;
  UpdateCountText();
  if (auto* m = inventoryPanelManager.get()) {
    m->UpdateCartItemValues();
    m->PlayButtonSound();
  }
}

void CartItemHandler::DeleteItem() {
  if (auto* m = inventoryPanelManager.get()) {
    m->PlayButtonSound();
    // Leaves the list before the object is destroyed, so the layout and totals that RemoveFromList
    // refreshes no longer include this row.
    m->RemoveFromList(*this);
  }
  scene().Destroy(gameObject());
}

void CartItemHandler::RemapReferences(const eng::CloneMap& map) {
  map.Remap(addItem); map.Remap(subtractItem); map.Remap(deleteItemButton); map.Remap(totalItemText);
  map.Remap(itemNameText); map.Remap(itemAmountText); map.Remap(inventoryPanelManager);
}

// ---------------------------------------------------------------- tabs

void InventoryPanelUiHandler::Select(int index) {
  for (int i = 0; i < 3; ++i) {
    bool on = i == index;
    if (auto* b = tabs[i].activeButton.get()) b->gameObject().SetActive(on);
    if (auto* b = tabs[i].deActiveButton.get()) b->gameObject().SetActive(!on);
    if (auto* p = tabs[i].panel.get()) p->SetActive(on);
  }
}

void InventoryPanelUiHandler::Start() {
  for (int i = 0; i < 3; ++i)
    if (auto* b = tabs[i].deActiveButton.get())
      OnClick(*b, this, [i](InventoryPanelUiHandler& self) {
        self.Select(i);
        GameManager* gm = GameManager::instance.get();
        if (auto* sound = gm ? gm->soundController.get() : nullptr) sound->PlaySound("Button");
      });
}

void InventoryPanelUiHandler::RemapReferences(const eng::CloneMap& map) {
  for (Tab& t : tabs) {
    map.Remap(t.activeButton); map.Remap(t.deActiveButton); map.Remap(t.panel);
  }
}

// ---------------------------------------------------------------- the panel

void InventoryPanelManager::Initialize() {
  LoadItemsFromJson();
  SpawnItems();
  if (auto* b = closeInventoryPanelButton.get()) OnClick(*b, this, [](InventoryPanelManager& m) {
    m.PlayButtonSound();
    m.DeActiveInventoryPanel();
  });
  if (auto* b = buyButton.get()) OnClick(*b, this, [](InventoryPanelManager& m) {
    m.PlayButtonSound();
    m.BuyProducts();
  });
  if (auto* b = clearCartListButton.get()) OnClick(*b, this, [](InventoryPanelManager& m) {
    m.PlayButtonSound();
    m.ClearList();
  });
  UpdateTotalItemText();
  UpdateCartItemValues();
}

void InventoryPanelManager::LoadItemsFromJson() {
  // Cleared before anything can fail, so a missing or unreadable file leaves an empty catalogue
  // and SpawnItems then builds nothing.
  itemList.clear();
  auto text = eng::Resources::LoadText(jsonFilePath);
  if (!text) {
    eng::Log::Error("JSON file not found!");
    return;
  }
  auto parsed = eng::ParseJson(*text);
  auto wrapper = parsed ? ItemWrapper::FromJson(*parsed) : std::nullopt;
  if (!wrapper) {
    eng::Log::Error("The item catalogue does not read; the order computer has no rows.");
    return;
  }
  itemList = wrapper->items;
  // The box price is never taken from the file.
  for (ItemProperties& p : itemList) p.totalUnitItemPrice = p.ItemsTotalPrice();
}

// Sorts the records into the three tabs by their type text, which must match exactly, including
// case. Each tab has its own parent object and its own row list, and catalogue order is kept
// within a tab.
void InventoryPanelManager::SpawnItems() {
  for (const ItemProperties& record : itemList) {
    eng::GameObject* parent = nullptr;
    std::vector<eng::Ref<InventoryItemHandler>>* rows = nullptr;
    if (record.itemType == "Food") {
      parent = foodItemsPrefabParent.get();
      rows = &allFoodItemsList;
    } else if (record.itemType == "Equipment") {
      parent = equipmentItemsPrefabParent.get();
      rows = &allEquipmentItemsList;
    } else if (record.itemType == "Decorations") {
      parent = decorationsItemsPrefabParent.get();
      rows = &allDecorationItemsList;
    }
    // Skips a record with an unknown type as well as one whose tab has no parent object. Past this
    // point rows is set too, because both pointers are assigned together.
    if (!parent) continue;
    // The list size before the push is the new row's index, so the first row of each tab gets grid
    // place 0.
    InventoryItemHandler& row = BuildRow(*parent, record, rows->size());
    const eng::Color* icon = nullptr;
    for (const ItemSpriteProperties& s : allItemSprites)
      if (s.itemName == record.itemName) {
        // The first sprite entry with the item's name wins. The pointer refers into allItemSprites
        // and is used only for the call below.
        icon = &s.itemSprite;
        break;
      }
    ItemProperties own;
    own.AssignItemPropertyValues(record.itemType, record.itemName, record.storageType, record.unitItemPrice,
                                 record.noOfItems, record.requireLevel);
    // The record goes in before AssignTextValues, which reads it for the texts and the box price.
    row.itemProperties = own;
    row.AssignTextValues(this, icon);
    rows->push_back(&row);
  }
}

glm::vec2 InventoryPanelManager::RowCentre(size_t index) const {
  size_t columns = static_cast<size_t>(std::max(rowColumns, 1));
  return rowOrigin + rowStep * glm::vec2(static_cast<float>(index % columns), static_cast<float>(index / columns));
}

void InventoryPanelManager::LayOutShownRows(const std::vector<eng::Ref<InventoryItemHandler>>& rows) {
  size_t shown = 0;
  for (const auto& ref : rows) {
    InventoryItemHandler* row = ref.get();
    if (!row || !row->gameObject().activeSelf()) continue;
    auto* card = row->gameObject().GetComponent<eng::Image>();
    if (!card) continue;
    // The card's position stands for the whole row. The counter moves on only here, after the
    // checks, so a skipped row uses up no grid place.
    glm::vec2 delta = RowCentre(shown++) - card->position;
    // Adding one offset to the card and its widgets keeps their arrangement; setting positions
    // directly would pile them up at the centre.
    ForEachWidget(row->gameObject(), [&](eng::UIElement& e) { e.position += delta; });
  }
}

// Creates the card and its widgets at their final places for the given index. It does not fill in
// the record's values or the manager; the caller does that through itemProperties and
// AssignTextValues. Widget names end in the item name, so they can be told apart by item.
InventoryItemHandler& InventoryPanelManager::BuildRow(eng::GameObject& parent, const ItemProperties& record,
                                                      size_t index) {
  eng::Scene& s = scene();
  const std::string& n = record.itemName;
  eng::GameObject& go = s.CreateGameObject("Row_" + n, &parent.transform());
  eng::Transform& t = go.transform();
  glm::vec2 c = RowCentre(index);
  // Half the card size, so offsets such as -h.x + 45 are measured from an edge. With the default
  // 310 by 185 card that is 155 - 45 = 110 to the left of the centre.
  glm::vec2 h = 0.5f * rowSize;
  auto& card = go.AddComponent<eng::Image>();
  card.position = c;
  card.size = rowSize;
  card.color = {0.16f, 0.19f, 0.26f, 0.95f};
  auto& row = go.AddComponent<InventoryItemHandler>();
  row.imageOfItemIcon = &Widget<eng::Image>(s, t, "Icon_" + n, c + glm::vec2(-h.x + 45, -h.y + 45), {70, 70});
  row.nameOfItemText = &Label(s, t, "Name_" + n, c + glm::vec2(35, -h.y + 25), {rowSize.x - 100, 34}, 24);
  row.storageTypeText = &Label(s, t, "Storage_" + n, c + glm::vec2(35, -h.y + 55), {rowSize.x - 100, 26}, 18,
                               {0.75f, 0.8f, 0.9f, 1});
  row.numberOfItemsText = &Label(s, t, "Units_" + n, c + glm::vec2(-h.x + 45, -h.y + 100), {70, 24}, 18);
  row.singleUnitPriceText = &Label(s, t, "UnitPrice_" + n, c + glm::vec2(35, -h.y + 85), {rowSize.x - 100, 26}, 18,
                                   {0.75f, 0.8f, 0.9f, 1});
  row.totalUnitPriceText = &Label(s, t, "BoxPrice_" + n, c + glm::vec2(35, -h.y + 112), {rowSize.x - 100, 28}, 22,
                                  {1.0f, 0.85f, 0.2f, 1});
  row.requireLevel = &Label(s, t, "Level_" + n, c + glm::vec2(h.x - 35, -h.y + 100), {60, 24}, 16);
  // Common line for the amount controls and the cart button, 28 in from the card's edge: for a
  // first-line card at y 260 this is 260 + 92.5 - 28 = 324.5.
  const float y = c.y + h.y - 28;
  row.subtractButton = &Widget<eng::Button>(s, t, "RowMinus_" + n, {c.x - h.x + 30, y}, {44, 40});
  row.subtractButton->label = "-";
  row.itemAmountText = &Label(s, t, "Amount_" + n, {c.x - h.x + 72, y}, {36, 40}, 24);
  row.addButton = &Widget<eng::Button>(s, t, "RowPlus_" + n, {c.x - h.x + 114, y}, {44, 40});
  row.addButton->label = "+";
  row.addToCartButton = &Widget<eng::Button>(s, t, "AddToCart_" + n, {c.x + h.x - 75, y}, {130, 44});
  row.addToCartButton->label = "Add to cart";
  row.addToCartButton->color = {0.35f, 0.75f, 0.4f, 1};
  // Shares its place and size with the cart button and starts hidden. CheckLevel swaps the two,
  // and this one cannot be pressed because it only marks the lock.
  row.requireButton = &Widget<eng::Button>(s, t, "Locked_" + n, {c.x + h.x - 75, y}, {130, 44});
  row.requireButton->label = "Locked";
  row.requireButton->interactable = false;
  row.requireButton->gameObject().SetActive(false);
  auto& pointer = Widget<eng::Image>(s, t, "Pointer_" + n, {c.x + h.x - 75, y - 40}, {30, 30});
  pointer.color = {1.0f, 0.85f, 0.1f, 1};
  // Stays hidden until ActiveOrHideCurrentCardPointer shows it during the ordering step of the
  // tutorial.
  pointer.gameObject().SetActive(false);
  row.pointer = &pointer.gameObject();
  OnClick(*row.subtractButton, &row, [](InventoryItemHandler& r) { r.ReduceAmountOfItem(); });
  OnClick(*row.addButton, &row, [](InventoryItemHandler& r) { r.AddAmountOfItem(); });
  OnClick(*row.addToCartButton, &row, [](InventoryItemHandler& r) { r.AddToCart(); });
  return row;
}

// Builds the widgets of a cart row but leaves its count, record and manager unset. SpawnItemInCart
// must fill these in before the row can show a price or react to its buttons.
CartItemHandler& InventoryPanelManager::BuildCartRow(const ItemProperties& record) {
  eng::Scene& s = scene();
  const std::string& n = record.itemName;
  eng::GameObject* parent = itemInCartPrefabParent.get();
  // Falls back to the panel's own transform when no cart parent is set, so the row still has a
  // parent.
  eng::GameObject& go = s.CreateGameObject("Cart_" + n, parent ? &parent->transform() : &transform());
  eng::Transform& t = go.transform();
  // Built at the first place; LayOutCart moves it to its own.
  glm::vec2 c = cartOrigin, h = 0.5f * cartRowSize;
  auto& back = go.AddComponent<eng::Image>();
  back.position = c;
  back.size = cartRowSize;
  back.color = {0.2f, 0.23f, 0.3f, 0.95f};
  auto& row = go.AddComponent<CartItemHandler>();
  row.itemNameText = &Label(s, t, "CartName_" + n, c + glm::vec2(-h.x + 85, 0), {150, 40}, 20);
  row.subtractItem = &Widget<eng::Button>(s, t, "Minus_" + n, c + glm::vec2(10, 0), {36, 40});
  row.subtractItem->label = "-";
  row.totalItemText = &Label(s, t, "CartCount_" + n, c + glm::vec2(45, 0), {34, 40}, 22);
  row.addItem = &Widget<eng::Button>(s, t, "Plus_" + n, c + glm::vec2(80, 0), {36, 40});
  row.addItem->label = "+";
  row.itemAmountText = &Label(s, t, "CartPrice_" + n, c + glm::vec2(h.x - 70, 0), {64, 40}, 20, {1.0f, 0.85f, 0.2f, 1});
  row.deleteItemButton = &Widget<eng::Button>(s, t, "Delete_" + n, c + glm::vec2(h.x - 20, 0), {32, 40});
  row.deleteItemButton->label = "x";
  row.deleteItemButton->color = {0.85f, 0.35f, 0.3f, 1};
  OnClick(*row.addItem, &row, [](CartItemHandler& r) { r.AddItem(); });
  OnClick(*row.subtractItem, &row, [](CartItemHandler& r) { r.SubtractItem(); });
  OnClick(*row.deleteItemButton, &row, [](CartItemHandler& r) { r.DeleteItem(); });
  return row;
}

void InventoryPanelManager::LayOutCart() {
  for (size_t i = 0; i < allItemsInList.size(); ++i) {
    CartItemHandler* row = allItemsInList[i].get();
    if (!row) continue;
    auto* back = row->gameObject().GetComponent<eng::Image>();
    if (!back) continue;
    // Measured from where the row stands now, so repeating the layout moves nothing. With the
    // defaults the third row (i = 2) goes to y 300 + 2 * 72 = 444, and rows after a removed one
    // close up.
    glm::vec2 delta = cartOrigin + cartStep * static_cast<float>(i) - back->position;
    ForEachWidget(row->gameObject(), [&](eng::UIElement& e) { e.position += delta; });
  }
}

// Adds boxes to the row with the same item name, or appends a new row. Adding 3 boxes to a row of
// 2 gives one row of 5, and totalItems does not change because it counts rows.
void InventoryPanelManager::SpawnItemInCart(const ItemProperties& itemProperties, int32_t noOfItems) {
  for (auto& ref : allItemsInList) {
    CartItemHandler* row = ref.get();
    if (row && row->itemProperties.itemName == itemProperties.itemName) {
      row->itemCount += noOfItems;
      row->UpdateCountText();
      UpdateCartItemValues();
      return;
    }
  }
  CartItemHandler& row = BuildCartRow(itemProperties);
  // Count and record are set before UpdateCountText, which works out the row's price from them.
  row.itemCount = noOfItems;
  row.itemProperties = itemProperties;
  row.inventoryPanelManager = this;
  row.AssignTextValues();
  row.UpdateCountText();
  // The row must be in the list before the layout and the totals run, as both work from the list
  // alone.
  allItemsInList.push_back(&row);
  ++totalItems;
  LayOutCart();
  UpdateTotalItemText();
  UpdateCartItemValues();
}

void InventoryPanelManager::RemoveFromList(CartItemHandler& currentItem) {
  auto it = std::find_if(allItemsInList.begin(), allItemsInList.end(),
                         [&](const eng::Ref<CartItemHandler>& r) { return r.get() == &currentItem; });
  // A row that is not in the list changes nothing, which keeps totalItems from being lowered twice
  // for the same row.
  if (it == allItemsInList.end()) return;
  allItemsInList.erase(it);
  --totalItems;
  LayOutCart();
  UpdateTotalItemText();
  UpdateCartItemValues();
}

// Starts from zero instead of adding differences, so rounding errors do not build up over many
// presses. Call it after a count or the list changes; BuyProducts charges the sum stored here.
void InventoryPanelManager::UpdateCartItemValues() {
  itemsTotalCostInCart = 0.0f;
  for (const auto& ref : allItemsInList)
    if (const CartItemHandler* row = ref.get()) itemsTotalCostInCart += row->ItemsTotalPrice();
  UpdateTotalAmountOfItemsText();
}

void InventoryPanelManager::UpdateTotalAmountOfItemsText() {
  eng::Text* text = itemsTotalCostInCartText.get();
  if (!text) return;
  text->SetText(itemsTotalCostInCart > 0.0f ? "$" + Money::ConvertToReadableFormat(itemsTotalCostInCart) : "0.00$");
  GameManager* gm = GetGameManager();
  // Uses the same strict comparison as BuyProducts: a balance equal to the total is enough and
  // stays white. Without a game manager the text is white as well.
  bool short_ = gm && gm->totalMoney < itemsTotalCostInCart;
  text->color = short_ ? eng::Color::Red() : eng::Color::White();
}

void InventoryPanelManager::UpdateTotalItemText() {
  if (eng::Text* text = totalItemsText.get()) text->SetText(totalItems > 0 ? "x" + std::to_string(totalItems) : "");
}

// Destroys the row objects directly instead of going through RemoveFromList, which would erase
// from the list during the loop. The list and the counter are reset together, then both texts
// follow.
void InventoryPanelManager::ClearList() {
  for (auto& ref : allItemsInList)
    if (CartItemHandler* row = ref.get()) scene().Destroy(row->gameObject());
  allItemsInList.clear();
  totalItems = 0;
  UpdateTotalItemText();
  UpdateCartItemValues();
}

// Either shows the shortage message and keeps the cart, or closes the panel, takes the money,
// records the purchase, queues the delivery and empties the cart.
void InventoryPanelManager::BuyProducts() {
  GameManager* gm = GetGameManager();
  if (!gm) return;
  if (gm->totalMoney < itemsTotalCostInCart) {
    // The flag stops a second routine from starting while the first still runs; otherwise the
    // earlier one would hide the message too soon for the later press.
    if (!_isPanelActive) eng::StartRoutine(*this, ManageActivation());
  } else {
    DeActiveInventoryPanel();
    // Read before the money is taken, so it tells whether there was any balance beforehand. It
    // decides whether the ledger gets an entry.
    bool debited = gm->totalMoney > 0.0f;
    gm->TakeOffMoney(itemsTotalCostInCart);
    if (ILedger* ledger = gm->Ledger(); ledger && debited && !allItemsInList.empty()) {
      // Collects the cart into one entry. Two boxes of A and one of B give the text "A x2, B x1"
      // and a count of 3.
      LedgerPurchase order{"order", "", 0, itemsTotalCostInCart};
      for (const auto& ref : allItemsInList)
        if (const CartItemHandler* row = ref.get()) {
          if (!order.what.empty()) order.what += ", ";
          order.what += row->ItemProperties().ItemName() + " x" + std::to_string(row->ItemCount());
          order.count += row->ItemCount();
        }
      ledger->RecordPurchase(order);
    }
    if (OrderManager* orders = orderManager.get())
      orders->PlaceOrder(*this);
    else
      eng::Log::Error("InventoryPanelManager: no OrderManager to hand the cart to.");
    ClearList();
  }
  EventManager::CompleteCurrentTutorial(TutorialStep::OrderStock, CurrentTutorialToHide::ComputerPointer);
}

// The flag marks the whole run, the message and the pause after it, not whether the panel is open;
// IsOpen answers that.
eng::Routine InventoryPanelManager::ManageActivation() {
  _isPanelActive = true;
  if (auto* o = notEnoughMoneyObject.get()) o->SetActive(true);
  co_await eng::Wait(NotEnoughMoneySeconds);
  if (auto* o = notEnoughMoneyObject.get()) o->SetActive(false);
  co_await eng::Wait(NotEnoughMoneyRestSeconds);
  _isPanelActive = false;
}

// Tests the hierarchy, so a panel that is active itself but sits under an inactive parent counts
// as closed.
bool InventoryPanelManager::IsOpen() const {
  const eng::GameObject* p = inventoryPanel.get();
  return p && p->activeInHierarchy();
}

void InventoryPanelManager::ActiveInventoryPanel() {
  ActivePanel(inventoryBgPanel.get(), inventoryPanel.get());
  // Puts the side widgets at their hidden places first, so that the delayed routine has a start to
  // slide from.
  HideSideButtons();
  eng::StartRoutine(*this, ShowSideButtons());
  ActiveOrHideCurrentCardPointer(true);
}

void InventoryPanelManager::DeActiveInventoryPanel() {
  HidePanel(inventoryBgPanel.get(), inventoryPanel.get());
  GameManager* gm = GetGameManager();
  if (TutorialManager* tutorial = gm ? gm->TutorialManager() : nullptr) tutorial->ActiveShopPointer();
}

void InventoryPanelManager::HideSideButtons() {
  // The strip and the close button are built at their shown places.
  if (auto* tabs = sideButtonsTab.get()) {
    // Offsets are relative to the shown place. The strip moves by -570 + 758 = 188 and the close
    // button by 615 - 750 = -135, so both hide towards the panel's centre.
    PlaceWidgets(*tabs, _sideTabsAt, {SideTabsHiddenX - SideTabsShownX, 0.0f});
    tabs->SetActive(false);
  }
  if (auto* close = closeInventoryPanelButton.get()) {
    PlaceWidgets(close->gameObject(), _closeAt, {CloseHiddenX - CloseShownX, 0.0f});
    close->gameObject().SetActive(false);
  }
}

// Waits before it looks up the widgets, then slides the tab strip to offset zero and the close
// button after it. Without a strip the close button slides at once.
eng::Routine InventoryPanelManager::ShowSideButtons() {
  co_await eng::Wait(SideButtonsDelay);
  eng::GameObject* tabs = sideButtonsTab.get();
  eng::Button* close = closeInventoryPanelButton.get();
  if (tabs) tabs->SetActive(true);
  if (close) close->gameObject().SetActive(true);
  if (tabs) {
    SlideWidgets(*tabs, _sideTabsAt, {0.0f, 0.0f}, SideButtonsSlide, eng::Ease::InOutQuad);
    co_await eng::Wait(SideButtonsSlide);
  }
  // Looked up again because the button may have gone while the routine was waiting.
  if ((close = closeInventoryPanelButton.get()))
    SlideWidgets(close->gameObject(), _closeAt, {0.0f, 0.0f}, SideButtonsSlide, eng::Ease::InOutQuad);
}

// Acts only during the ordering step of the tutorial. With an empty cart it shows the pointer on
// the second food row and does not use isActive; with a filled cart isActive sets the pointer at
// the cart button.
void InventoryPanelManager::ActiveOrHideCurrentCardPointer(bool isActive) {
  GameManager* gm = GetGameManager();
  TutorialManager* tutorial = gm ? gm->TutorialManager() : nullptr;
  if (!tutorial || tutorial->CurrentTutorialIndex() != TutorialStep::OrderStock) return;
  if (allItemsInList.empty()) {
    if (allFoodItemsList.size() > 1)
      if (InventoryItemHandler* row = allFoodItemsList[1].get())
        if (eng::GameObject* p = row->pointer.get()) p->SetActive(true);
  } else if (eng::GameObject* p = cartButtonPointer.get()) {
    p->SetActive(isActive);
  }
}

// Read from the settings at each call, so no stored copy has to be refreshed after a level-up. The
// cast is needed because engine() is called here from a const method.
int32_t InventoryPanelManager::ShopLevel() const {
  return PrefsHandler::CurrentLevel(const_cast<InventoryPanelManager*>(this)->engine().settings());
}

void InventoryPanelManager::CheckItemsAvailableOnLevelUp(const std::vector<eng::Ref<InventoryItemHandler>>& rows,
                                                        const std::string& message) {
  int32_t level = ShopLevel();
  for (const auto& ref : rows)
    if (const InventoryItemHandler* row = ref.get(); row && row->itemProperties.requireLevel == level) {
      EventManager::NewItemUnlocked(message);
      return;
    }
}

void InventoryPanelManager::CheckEquipmentAvailableOnLevelUp() {
  CheckItemsAvailableOnLevelUp(allEquipmentItemsList, "New Equipment Available");
}

void InventoryPanelManager::CheckDecorationAvailableOnLevelUp() {
  CheckItemsAvailableOnLevelUp(allDecorationItemsList, "New Decoration Available");
}

void InventoryPanelManager::PlayButtonSound() {
  GameManager* gm = GetGameManager();
  if (SoundController* sound = gm ? gm->soundController.get() : nullptr) sound->PlaySound("Button");
}

// Subscribes two handlers, so one event can announce both equipment and decorations. OnDisable
// must remove the same pair, or a disabled panel would go on announcing items.
void InventoryPanelManager::OnEnable() {
  EventManager::CheckNewItemsAvailable.Add(this, &InventoryPanelManager::CheckEquipmentAvailableOnLevelUp);
  EventManager::CheckNewItemsAvailable.Add(this, &InventoryPanelManager::CheckDecorationAvailableOnLevelUp);
}

void InventoryPanelManager::OnDisable() {
  EventManager::CheckNewItemsAvailable.Remove(this, &InventoryPanelManager::CheckEquipmentAvailableOnLevelUp);
  EventManager::CheckNewItemsAvailable.Remove(this, &InventoryPanelManager::CheckDecorationAvailableOnLevelUp);
}

eng::Json InventoryPanelManager::DumpCart() const {
  eng::Json rows = eng::Json::array();
  for (const auto& ref : allItemsInList)
    if (const CartItemHandler* row = ref.get())
      rows.push_back(
          eng::Json{{"itemName", row->itemProperties.itemName}, {"boxes", row->itemCount}, {"total", row->ItemsTotalPrice()}});
  // The total is the stored sum, not a new one, so it shows what BuyProducts would charge.
  return eng::Json{{"rows", rows}, {"total", itemsTotalCostInCart}};
}

void InventoryPanelManager::RemapReferences(const eng::CloneMap& map) {
  map.Remap(orderManager); map.Remap(inventoryPanel); map.Remap(inventoryBgPanel);
  map.Remap(closeInventoryPanelButton); map.Remap(sideButtonsTab); map.Remap(foodItemsPrefabParent);
  map.Remap(equipmentItemsPrefabParent); map.Remap(decorationsItemsPrefabParent); map.Remap(itemInCartPrefabParent);
  map.Remap(notEnoughMoneyObject); map.Remap(buyButton); map.Remap(clearCartListButton);
  map.Remap(cartButtonPointer); map.Remap(itemsTotalCostInCartText); map.Remap(totalItemsText);
}

}  // namespace game
