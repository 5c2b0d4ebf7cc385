/*
 * Builds the licence and expansion cards, sells them and applies what they open. Initialize loads
 * the stored lists first, because building the cards, filtering the catalogue and opening shop
 * areas all depend on them. After that, two paths change the state: a click on a buy button pays,
 * updates and saves the lists and refreshes the views, and the CheckNewItemsAvailable event marks
 * cards whose level has been reached. Ownership is kept by card name, cards are matched to their
 * handlers by card number, and expansions open in sequence through currentExpansionIndex.
 */
#include "game/progression/LicenseUiManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/audio/SoundController.h"
#include "game/core/ILedger.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/ordering/InventoryPanelManager.h"
#include "game/progression/ShopManager.h"
#include "game/world/PrefsHandler.h"
#include "game/core/UiWidgets.h"

namespace game {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// The list is searched as it grows, so a name repeated within names is also added once. An item
// unlocked by two cards is stored a single time, in the order first seen.
void AppendMissing(std::vector<std::string>& list, const std::vector<std::string>& names) {
  for (const std::string& n : names)
    if (!Contains(list, n)) list.push_back(n);
}

// A stored list: split on ",", empty entries kept.
std::vector<std::string> Split(const std::string& text) {
  // For "milk,bread" the comma is found at 4, characters 0 to 3 become the first entry and the
  // search goes on from 5, where no further comma makes the rest the last entry. The result holds
  // at least one entry.
  std::vector<std::string> parts;
  size_t from = 0;
  for (;;) {
    size_t comma = text.find(',', from);
    parts.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) return parts;
    from = comma + 1;
  }
}

// Reverses Split as long as no name holds a comma; one that did would come back as two entries.
std::string Join(const std::vector<std::string>& list) {
  std::string text;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) text += ',';
    text += list[i];
  }
  return text;
}

using ui::Label;
using ui::Widget;

}  // namespace

// Both checks listen to the same event, so a single firing can announce a licence as well as an
// expansion.
void LicenseUiManager::OnEnable() {
  EventManager::CheckNewItemsAvailable.Add(this, &LicenseUiManager::CheckNewLicenseUnlocked);
  EventManager::CheckNewItemsAvailable.Add(this, &LicenseUiManager::CheckNewExpansionUnlocked);
}

void LicenseUiManager::OnDisable() {
  EventManager::CheckNewItemsAvailable.Remove(this, &LicenseUiManager::CheckNewLicenseUnlocked);
  EventManager::CheckNewItemsAvailable.Remove(this, &LicenseUiManager::CheckNewExpansionUnlocked);
}

void LicenseUiManager::Initialize() {
  _gameManager = GameManager::instance;
  if (!_inventoryPanelManager) _inventoryPanelManager = gameObject().GetComponent<InventoryPanelManager>();
  // Loading replaces a list that has stored text, so it must come before the default licence is
  // added. The spawns come after both, since they read who owns what.
  LoadData();
  EnsureDefaultLicenseOwned(DefaultLicenseNumber);
  SpawnLicenses();
  SpawnExpansions();
  _currentActivePanel = &licensePanelProperty;
  for (PanelProperties* tab : {&licensePanelProperty, &expansionPanelProperty})
    if (eng::GameObject* face = tab->DisableButton())
      if (auto* button = face->GetComponent<eng::Button>())
        button->AddListener([ref = eng::Ref<LicenseUiManager>(this), tab] {
          if (LicenseUiManager* self = ref.get()) {
            self->ActivePanel(*tab);
            self->PlayButtonSound();
          }
        });
  ActiveCurrentItems();
  ActiveCurrentExpansionArea(currentExpansionIndex);
  // Set last on purpose: the spawns above need ShopLevel to take the saved level.
  _initialized = true;
}

void LicenseUiManager::LoadData() {
  const eng::SettingsStore& s = engine().settings();
  auto load = [&](const char* key, std::vector<std::string>& list) {
    std::string text = s.GetString(key, "");
    // A key without text leaves the list as it is, so entries it already holds stay in place.
    if (!text.empty()) list = Split(text);
  };
  load(PurchasedItemsKey, allPurchasedItems);
  load(UnlockedItemsKey, allUnlockedItems);
  load(PurchasedExpansionKey, allPurchasedExpansionArea);
  load(UnlockedExpansionKey, allUnlockedExpansionArea);
  currentExpansionIndex = s.GetInt(CurrentExpansionIndexKey, 0);
}

// Writes the whole list and flushes at once, so a purchase does not wait for some later save.
void LicenseUiManager::SaveList(const char* key, const std::vector<std::string>& list) {
  eng::SettingsStore& s = engine().settings();
  s.SetString(key, Join(list));
  s.Flush();
}

// Grants the card without going through Pay, so no money is taken and no purchase is recorded. It
// does nothing when the card is already owned or when no licence has that number.
void LicenseUiManager::EnsureDefaultLicenseOwned(int32_t licenseNumber) {
  auto it = std::find_if(licensesData.begin(), licensesData.end(),
                         [&](const CardDetails& c) { return c.cardNumber == licenseNumber; });
  if (it == licensesData.end() || Contains(allPurchasedItems, it->cardName)) return;
  allPurchasedItems.push_back(it->cardName);
  SaveList(PurchasedItemsKey, allPurchasedItems);
  AppendMissing(allUnlockedItems, it->unlockedItems);
  SaveList(UnlockedItemsKey, allUnlockedItems);
}

int32_t LicenseUiManager::ShopLevel() const {
  // At start-up the shop manager has not read its level yet: the saved one counts.
  GameManager* gm = _gameManager.get();
  const ShopManager* shop = gm ? gm->ShopManager() : nullptr;
  if (_initialized && shop) return shop->ShopProgressLevel();
  // Also the fallback after start-up when there is no shop manager to ask.
  return PrefsHandler::CurrentLevel(const_cast<LicenseUiManager*>(this)->engine().settings());
}

// Only builds and places the widgets. The title, picture colour, price and choice of button come
// from Initialize, which the caller must run afterwards. Object names end in the card number, so
// numbers must differ within a kind for the names to differ.
LicenseCardHandler& LicenseUiManager::BuildCard(const Kind& kind, const CardDetails& card, size_t index) {
  eng::Scene& s = scene();
  const std::string n = std::to_string(card.cardNumber);
  const std::string p = kind.prefix;
  eng::GameObject& go = s.CreateGameObject(p + "Card_" + n, kind.parent ? &kind.parent->transform() : &transform());
  eng::Transform& t = go.transform();
  // At least one column, because zero would divide by zero below and a negative count would turn
  // into a huge size_t.
  size_t columns = static_cast<size_t>(std::max(cardColumns, 1));
  // Cards fill row by row: with 3 columns, index 4 gives column 1 and row 1, so the card sits one
  // cardStep from cardOrigin in both directions.
  glm::vec2 c = cardOrigin + cardStep * glm::vec2(static_cast<float>(index % columns), static_cast<float>(index / columns));
  // Half the card's size: the parts below are placed from c by -h.y towards one edge and by +h.y
  // towards the opposite one.
  glm::vec2 h = 0.5f * cardSize;
  auto& back = go.AddComponent<eng::Image>();
  back.position = c;
  back.size = cardSize;
  back.color = {0.16f, 0.19f, 0.26f, 0.95f};
  auto& handler = go.AddComponent<LicenseCardHandler>();
  handler.cardName = *kind.title;
  handler.licenseNumberText = &Label(s, t, p + "Title_" + n, c + glm::vec2(0, -h.y + 30), {cardSize.x - 20, 40}, 28);
  handler.productsImage = &Widget<eng::Image>(s, t, p + "Picture_" + n, c + glm::vec2(0, -h.y + 110), {120, 80});
  handler.licenseValueText =
      &Label(s, t, p + "Cost_" + n, c + glm::vec2(0, h.y - 110), {cardSize.x - 20, 34}, 26, {1.0f, 0.85f, 0.2f, 1});
  handler.requireLevelText =
      &Label(s, t, p + "Level_" + n, c + glm::vec2(0, h.y - 75), {cardSize.x - 20, 28}, 20, {0.75f, 0.8f, 0.9f, 1});
  // The three buttons share one place and size because UpdateButtonStates leaves just one of them
  // on. Owned and locked are not interactable, so only buy reacts to a click.
  const glm::vec2 at = c + glm::vec2(0, h.y - 30), size{cardSize.x - 30, 44};
  auto& owned = Widget<eng::Button>(s, t, "Owned" + p + "_" + n, at, size);
  owned.label = "OWNED";
  owned.color = {0.4f, 0.55f, 0.45f, 1};
  owned.interactable = false;
  auto& buy = Widget<eng::Button>(s, t, "Buy" + p + "_" + n, at, size);
  buy.label = BuyText;
  buy.color = {0.35f, 0.75f, 0.4f, 1};
  auto& locked = Widget<eng::Button>(s, t, "Locked" + p + "_" + n, at, size);
  locked.label = "LOCKED";
  locked.color = {0.45f, 0.45f, 0.5f, 1};
  locked.interactable = false;
  handler.ownedButton = &owned;
  handler.buyButton = &buy;
  handler.lockedButton = &locked;
  return handler;
}

void LicenseUiManager::SpawnLicenses() {
  const Kind kind{"Licence", &licenseCardTitle, licensesParent.get()};
  int32_t level = ShopLevel();
  for (size_t i = 0; i < licensesData.size(); ++i) {
    CardDetails& card = licensesData[i];
    LicenseCardHandler& handler = BuildCard(kind, card, i);
    allLicenseCardHandlers.emplace_back(&handler);
    bool owned = Contains(allPurchasedItems, card.cardName);
    bool available = level >= card.requiredLevel;
    // An owned card is shown with cost 0, while card.cost keeps the real price.
    handler.Initialize(card.cardNumber, card.requiredLevel, card.productImage, owned ? 0.0f : card.cost, owned,
                       available);
    // Cards already within reach at start-up are marked here without a message, so
    // CheckNewLicenseUnlocked later announces only those reached during play.
    card.isReadyToUnlock = available;
    if (eng::Button* buy = handler.BuyButton())
      buy->AddListener([ref = eng::Ref<LicenseUiManager>(this), card = eng::Ref<LicenseCardHandler>(&handler), i] {
        LicenseUiManager* self = ref.get();
        LicenseCardHandler* h = card.get();
        if (!self || !h || i >= self->licensesData.size()) return;
        self->BuyLicense(self->licensesData[i], *h);
        self->PlayButtonSound();
      });
  }
}

void LicenseUiManager::SpawnExpansions() {
  const Kind kind{"Expansion", &expansionCardTitle, expansionCardsParent.get()};
  int32_t level = ShopLevel();
  for (size_t i = 0; i < expansionData.size(); ++i) {
    CardDetails& card = expansionData[i];
    LicenseCardHandler& handler = BuildCard(kind, card, i);
    allExpansionCardHandlers.emplace_back(&handler);
    bool owned = Contains(allPurchasedExpansionArea, card.cardName);
    bool available = level >= card.requiredLevel;
    handler.Initialize(card.cardNumber, card.requiredLevel, card.productImage, owned ? 0.0f : card.cost, owned,
                       available);
    card.isReadyToUnlock = available;
    // The i == 0 test lets the first expansion be bought straight away and also keeps
    // expansionData[i - 1] within range.
    bool previousBought = i == 0 || Contains(allPurchasedExpansionArea, expansionData[i - 1].cardName);
    handler.ShowTextOnButton(previousBought ? BuyText : UnlockPreviousText);
    if (eng::Button* buy = handler.BuyButton())
      buy->AddListener([ref = eng::Ref<LicenseUiManager>(this), card = eng::Ref<LicenseCardHandler>(&handler), i] {
        LicenseUiManager* self = ref.get();
        LicenseCardHandler* h = card.get();
        if (!self || !h || i >= self->expansionData.size()) return;
        self->BuyExpansion(self->expansionData[i], *h);
        self->PlayButtonSound();
      });
  }
}

void LicenseUiManager::ActivePanel(PanelProperties& activePanel) {
  // The old tab goes off before the new one goes on; in the other order, choosing the tab that is
  // already open would close it.
  if (_currentActivePanel) _currentActivePanel->OnOffPanel(false);
  activePanel.OnOffPanel(true);
  _currentActivePanel = &activePanel;
}

void LicenseUiManager::ActiveCurrentItems() {
  InventoryPanelManager* catalogue = _inventoryPanelManager.get();
  if (!catalogue) {
    eng::Log::Error("Inventory Panel Manager is not found");
    return;
  }
  for (const auto& ref : catalogue->AllFoodItemsList())
    if (InventoryItemHandler* row = ref.get())
      row->gameObject().SetActive(Contains(allUnlockedItems, row->itemProperties.itemName));
  // Layout waits until the loop has settled which rows are shown.
  catalogue->LayOutShownRows(catalogue->AllFoodItemsList());
}

// currentIndex is a count of bought expansions: 2 opens entries 0 and 1. Calling it again repeats
// the same switches with the same outcome, so each purchase can run it from the start. Zero opens
// nothing, and a count beyond the list stops at its end.
void LicenseUiManager::ActiveCurrentExpansionArea(int32_t currentIndex) {
  for (int32_t i = 0; i < currentIndex && i < static_cast<int32_t>(allExpansionData.size()); ++i) {
    const ExpandArea& area = allExpansionData[static_cast<size_t>(i)];
    for (const auto& wall : area.currentRemoveAbleWalls)
      if (eng::GameObject* w = wall.get()) w->SetActive(false);
    if (eng::GameObject* a = area.newExpandArea.get()) a->SetActive(true);
  }
}

void LicenseUiManager::ReCheckButtonText() {
  // Starts at the first expansion not yet bought. With one bought the index is 1, so the card at 1
  // gets BuyText and those after it UnlockPreviousText. The max keeps a negative index from
  // becoming a huge size_t.
  for (size_t i = static_cast<size_t>(std::max(currentExpansionIndex, 0)); i < allExpansionCardHandlers.size(); ++i)
    if (LicenseCardHandler* card = allExpansionCardHandlers[i].get())
      card->ShowTextOnButton(static_cast<int32_t>(i) == currentExpansionIndex ? BuyText : UnlockPreviousText);
}

// The callers change their lists only when this returns true. Money equal to the cost is enough,
// and without a GameManager the purchase is refused.
bool LicenseUiManager::Pay(float cost, const char* kind, const std::string& what) {
  GameManager* gm = _gameManager ? _gameManager.get() : GameManager::instance.get();
  if (!gm) return false;
  if (gm->TotalMoney() < cost) {
    // Clicks while the notice is up start no second routine; otherwise the first one to finish
    // would hide the notice early for the later ones.
    if (!_isNotEnoughMoneyShowing) eng::StartRoutine(*this, ShowNotEnoughMoney());
    return false;
  }
  // A free card skips the withdrawal but is still entered in the ledger.
  if (cost > 0.0f) gm->TakeOffMoney(cost);
  if (ILedger* ledger = gm->Ledger()) ledger->RecordPurchase({kind, what, 1, cost});
  return true;
}

eng::Routine LicenseUiManager::ShowNotEnoughMoney() {
  _isNotEnoughMoneyShowing = true;
  if (eng::GameObject* o = notEnoughMoneyObject.get()) o->SetActive(true);
  co_await eng::Wait(NotEnoughMoneySeconds);
  // Looked up again, since the notice object may have gone during the wait.
  if (eng::GameObject* o = notEnoughMoneyObject.get()) o->SetActive(false);
  _isNotEnoughMoneyShowing = false;
}

// The ownership test stands before Pay, so a repeated click does not charge twice. The required
// level is kept by the card itself, whose buy button is on only once that level is reached.
void LicenseUiManager::BuyLicense(CardDetails& licenseData, LicenseCardHandler& licenseCardHandler) {
  if (Contains(allPurchasedItems, licenseData.cardName)) return;
  if (!Pay(licenseData.cost, "licence", licenseData.cardName)) return;
  allPurchasedItems.push_back(licenseData.cardName);
  SaveList(PurchasedItemsKey, allPurchasedItems);
  // Merged before ActiveCurrentItems, which reads this list to decide which catalogue rows are
  // shown.
  AppendMissing(allUnlockedItems, licenseData.unlockedItems);
  ActiveCurrentItems();
  SaveList(UnlockedItemsKey, allUnlockedItems);
  licenseCardHandler.UpdateButtonStates(true, licenseData.isReadyToUnlock);
}

void LicenseUiManager::BuyExpansion(CardDetails& currentExpansionData, LicenseCardHandler& expansionCardHandler) {
  // Expansions are sold strictly in order of card number, counted from 1: with none bought only
  // number 1 passes, and with currentExpansionIndex at 2 only number 3. Anything else returns
  // before money is taken.
  if (Contains(allPurchasedExpansionArea, currentExpansionData.cardName) ||
      currentExpansionData.cardNumber != currentExpansionIndex + 1)
    return;
  if (!Pay(currentExpansionData.cost, "expansion", currentExpansionData.cardName)) return;
  allPurchasedExpansionArea.push_back(currentExpansionData.cardName);
  SaveList(PurchasedExpansionKey, allPurchasedExpansionArea);
  AppendMissing(allUnlockedExpansionArea, currentExpansionData.unlockedItems);
  // Raised before the next calls, because both the opened areas and the button texts follow the
  // new count.
  ++currentExpansionIndex;
  ActiveCurrentExpansionArea(currentExpansionIndex);
  SaveList(UnlockedExpansionKey, allUnlockedExpansionArea);
  ReCheckButtonText();
  expansionCardHandler.UpdateButtonStates(true, currentExpansionData.isReadyToUnlock);
  eng::SettingsStore& s = engine().settings();
  // The count is stored apart from the bought names, and the two must stay in step: the names
  // decide which cards are owned, the count which one can be bought next.
  s.SetInt(CurrentExpansionIndexKey, currentExpansionIndex);
  s.Flush();
}

void LicenseUiManager::CheckNewLicenseUnlocked() {
  int32_t level = ShopLevel();
  eng::Log::Info("ShopProgressLevel " + std::to_string(level));
  bool any = false;
  for (CardDetails& card : licensesData) {
    // isReadyToUnlock makes the announcement happen once per card; without it each firing of the
    // event would report the same unbought licences again.
    if (Contains(allPurchasedItems, card.cardName) || card.requiredLevel > level || card.isReadyToUnlock) continue;
    any = true;
    card.isReadyToUnlock = true;
    // The handler is found by number, so licence numbers must be unique. The flags can be fixed
    // because owned cards and those out of reach were passed over above.
    for (const auto& ref : allLicenseCardHandlers)
      if (LicenseCardHandler* h = ref.get(); h && h->LicenseNumber() == card.cardNumber)
        h->UpdateButtonStates(false, true);
  }
  if (!any) return;
  // One message covers the whole pass: two licences reached at the same level give a single
  // announcement.
  EventManager::NewItemUnlocked(NewLicenseMessage);
  SaveList(UnlockedItemsKey, allUnlockedItems);
}

// Works on level alone, so an expansion can be announced while the one before it is still
// unbought; its button then keeps the UnlockPreviousText label until its turn comes.
void LicenseUiManager::CheckNewExpansionUnlocked() {
  int32_t level = ShopLevel();
  bool any = false;
  for (CardDetails& card : expansionData) {
    if (Contains(allPurchasedExpansionArea, card.cardName) || card.requiredLevel > level || card.isReadyToUnlock)
      continue;
    any = true;
    card.isReadyToUnlock = true;
    for (const auto& ref : allExpansionCardHandlers)
      if (LicenseCardHandler* h = ref.get(); h && h->LicenseNumber() == card.cardNumber)
        h->UpdateButtonStates(false, true);
  }
  if (!any) return;
  EventManager::NewItemUnlocked(NewExpansionMessage);
  SaveList(UnlockedExpansionKey, allUnlockedExpansionArea);
}

void LicenseUiManager::PlayButtonSound() {
  GameManager* gm = GameManager::instance.get();
  if (SoundController* sound = gm ? gm->soundController.get() : nullptr) sound->PlaySound("Button");
}

eng::Json LicenseUiManager::DumpState() const {
  eng::Json owned = eng::Json::array(), available = eng::Json::array(), unlocked = eng::Json::array(),
            expansions = eng::Json::array();
  for (const CardDetails& card : licensesData) {
    // Owned is tested first, so a card is listed once at most, and one that is neither owned nor
    // within reach appears in neither list.
    if (Contains(allPurchasedItems, card.cardName))
      owned.push_back(card.cardNumber);
    else if (card.isReadyToUnlock)
      available.push_back(card.cardNumber);
  }
  for (const std::string& item : allUnlockedItems)
    if (!item.empty()) unlocked.push_back(item);
  for (const CardDetails& card : expansionData)
    if (Contains(allPurchasedExpansionArea, card.cardName)) expansions.push_back(card.cardNumber);
  return eng::Json{{"owned", owned}, {"available", available}, {"unlockedItems", unlocked}, {"expansions", expansions}};
}

}  // namespace game
