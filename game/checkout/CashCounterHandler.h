#pragma once
// CashCounterHandler: a cash counter with its register screens, where the
// player rings up a customer's items and takes the payment.
//
// The register shows one of four screens: "MainScreen" (the running total),
// "CashPaymentScreen" (total, amount received, change due, change given),
// "CardPaymentScreen" (total) and "OffScreen" (all dark, while the player is
// away). Amounts read "$" and two decimals.
//
// Ringing up: every scanned item adds its price to the running total and
// shows its line; once the count reaches the number of items the customer put
// on the counter, the front customer is asked to pay and the count restarts.
//
// Change: each drawer button sends one note or coin from the drawer point to
// a landing spot on the counter, the pile growing by targetYIncrement per
// note; notes can be taken back one at a time or all together (last given
// first), and the customer takes whatever lies there when it leaves
// (ClearTable). OK judges the change against received - total to two
// decimals: equal credits the total; more credits the total and debits the
// extra when the shop can pay it (hint 15), or is refused (hint 14); less is
// refused (hint 16). A refusal leaves the payment open.
//
// Nothing of the counter is stored.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "game/core/CurrenyHandler.h"
#include "game/core/ICashRegister.h"

namespace game {

class ItemManage;

class CashCounterHandler : public eng::Component, public ICashRegister {
 public:
  static constexpr const char* MainScreen = "MainScreen";
  static constexpr const char* CashPaymentScreen = "CashPaymentScreen";
  static constexpr const char* CardPaymentScreen = "CardPaymentScreen";
  static constexpr const char* OffScreen = "OffScreen";
  // The drawer's functional buttons.
  static constexpr const char* TakeBackAllPayments = "TakeBackAllPayments";
  static constexpr const char* TakeBackSinglePayment = "TakeBackSinglePayment";
  static constexpr const char* OkButton = "OkButton";
  // Lays the change still due as the fewest notes and coins (change helper on).
  static constexpr const char* FillChange = "FillChange";
  // Hint numbers of the HUD's hint box.
  static constexpr int32_t HintCannotAffordChange = 14;
  static constexpr int32_t HintExtraChange = 15;
  static constexpr int32_t HintWrongAmount = 16;
  static constexpr float TakeBackAllGap = 0.025f;        // seconds between notes leaving
  static constexpr float TakeBackAllMinFlight = 0.5f;    // shortest flight of one note
  static constexpr float PlaceSeconds = 0.2f;
  static constexpr float PlaceArcHeight = 0.5f;

  // Scene references: the screens and their texts.
  eng::Ref<eng::GameObject> mainScreen, cashPaymentScreen, cardPaymentScreen;
  eng::Ref<eng::GameObject> itemNameObject;             // the line of the last item rung up
  eng::Ref<eng::WorldLabel> currentItemNameText;        // its name
  eng::Ref<eng::WorldLabel> singleItemAmountText;       // its price
  eng::Ref<eng::WorldLabel> totalCashTextOnMainScreen;  // the running total on each screen
  eng::Ref<eng::WorldLabel> totalCashTextOnCashPayment;
  eng::Ref<eng::WorldLabel> totalCashTextOnCardPayment;
  eng::Ref<eng::WorldLabel> recivedCashText;   // amount the customer handed over
  eng::Ref<eng::WorldLabel> changeMoneyText;   // change due
  eng::Ref<eng::WorldLabel> givingMoneyText;   // change lying on the counter so far
  // The change helper on the cash panel: the fewest notes and coins still due,
  // and the button laying them; both shown only while the helper is on.
  eng::Ref<eng::Text> changeHelperText;
  eng::Ref<eng::GameObject> fillChangeButton;
  // One template per banknote or coin, found by currencyName.
  std::vector<eng::Ref<CurrenyHandler>> allTypeOfCurrencies;
  // Notes and coins lying on the counter as change, in the order given.
  std::vector<eng::Ref<CurrenyHandler>> givingPaymentsList;
  std::vector<eng::Ref<eng::GameObject>> targetPoints;  // landing spots for change
  // Items put on the counter for the current customer, in the order placed.
  std::vector<eng::Ref<ItemManage>> allItems;
  // Spots on the counter for the customer's items, used in order.
  std::vector<eng::Ref<eng::GameObject>> allItemPoints;
  eng::Ref<eng::GameObject> spawnPoint;  // the cash drawer: where change is made and returns
  float moveSpeed = 2.0f;                // seconds of one note's flight
  float targetYIncrement = 0.1f;         // pile height added per note
  glm::vec3 rotationIncrement{0.0f, 30.0f, 0.0f};  // extra turn per note, degrees
  float startingYPoint = 0.0f;           // landing height of the next note

  // "MainScreen" with the running total (true) or "OffScreen" (false).
  void ActiveMainScreen(bool isActive);
  // Shows the named screen's objects and hides the others (and the item
  // line); an unknown name changes nothing.
  void ActiveCurrentScreen(const std::string& nameOfScreen);
  const std::string& ScreenName() const { return _screen; }

  // An item from the front customer's hand: into the world, shown, tappable
  // (outline and collision box), turned to yaw 90 and flown in an arc to the
  // next free spot. Nothing when every spot is in use.
  void PlaceItemOnTable(ItemManage* currentItem);
  // Two moves: to the midpoint raised by arcHeight (out-quadratic), then to
  // the target (in-quadratic), half the duration each; the item joins
  // allItems as the flight starts.
  void MoveItemInArc(ItemManage& item, const glm::vec3& targetPosition, float duration, float arcHeight);
  // Spots of the counter in use for the current customer.
  int32_t CurrentIndex() const { return _currentIndex; }
  // Empties allItems; the next customer's items start at the first spot.
  void ClearItemsOnTable();

  // Rings up one scanned item: total += price, the total and item line are
  // refreshed and shown, and the rung-up count grows. When it reaches the
  // number of items in allItems the front customer is asked to pay and the
  // count restarts.
  void CheckAndShowPaymentScreen(const std::string& nameOfItem, float currentItemAmount) override;
  // The same without counting the item.
  void AddInTotalMoney(const std::string& nameOfItem, float currentItemAmount);
  // Total 0, then the main screen.
  void CleatTotalCash();

  // The customer's payment: cash shows the cash screen with the amount
  // received, the change due and the change given; a card shows the card
  // screen (received is 0).
  void GetAmountFromCustomer(float recivedAmountFromCustomer, bool isCashPayment);

  // One note or coin of that name from the drawer onto the counter; a name
  // with no template gives nothing.
  void SpawnAndMoveObject(const std::string& nameOfCurrency);
  // "TakeBackAllPayments", "TakeBackSinglePayment", "OkButton" or (change
  // helper on) "FillChange"; any other text does nothing.
  void OnFunctionalButtons(const std::string& currentFunctionalButton);
  // The fewest notes and coins (currencyName, largest first) making up the
  // amount to the cent from these denominations; empty when it cannot be made
  // exactly or is not above 0.
  static std::vector<std::string> FewestNotes(float amount,
                                              const std::vector<std::pair<std::string, float>>& denominations);
  // What FillChange would lay now: the fewest notes for due - given.
  std::vector<std::string> ChangeStillDue() const;
  // The change text's word for the change given against the change due:
  // "exact", "over" or "short".
  std::string ChangeVerdict() const;
  // The customer takes the change lying on the counter.
  void ClearTable();
  void AddInGivingAmountByCashier(float givingMoney);
  void SubtractInGivingAmountByCashier(float givingMoney);

  // Total of the items rung up for the current customer.
  float TotalCash() const { return _totalCash; }
  float RecivedCash() const { return _recivedCash; }
  float GivingMoney() const { return _givingMoney; }
  // Items rung up for the current customer since the count last restarted.
  int32_t CurrentItem() const { return _currentItem; }
  bool IsSingleMoveBackTriggered() const { return _isSingleMoveBackTriggered; }

  // Writes the current customer's sale to the game's ledger (when there is
  // one): the lines rung up, the payment, and for cash the change given.
  void RecordSale(bool card, float extraChange);
  // Items rung up for the current customer: name and selling price.
  const std::vector<std::pair<std::string, float>>& RungUp() const { return _rungUp; }

  // "screen", "total", "received", "due", "given", "counterItems" (names of
  // the items lying on the counter, in the order put there), "notes"
  // (currencyName of each note on the counter, in the order given).
  eng::Json DumpState() const;

  // The counter registers with the game manager (and so the customers) when its scene starts.
  void Start() override;
  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }

 private:
  void RefreshGivingText();
  void TakeBackSingle();
  void TakeBackAll();
  void JudgeChange();
  // The flight of one note back to the drawer; on arrival it leaves the list and is destroyed.
  void FlyBack(CurrenyHandler& note, float seconds, bool single);
  void RemoveNote(CurrenyHandler* note);

  std::string _screen = OffScreen;
  int32_t _currentIndex = 0;
  float _totalCash = 0.0f;
  float _recivedCash = 0.0f;
  float _givingMoney = 0.0f;
  int32_t _currentItem = 0;
  bool _isSingleMoveBackTriggered = false;
  // Notes already on their way back (taken back all together), not counted again.
  std::vector<eng::Ref<CurrenyHandler>> _returning;
  std::vector<std::pair<std::string, float>> _rungUp;
};

}  // namespace game
