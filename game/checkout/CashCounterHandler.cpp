/*
 * Runs one cash register: it adds up tapped items, takes the customer's payment, lets the player
 * lay out change and judges it. Control enters through the public calls for placing, ringing up,
 * paying and pressing drawer buttons, and results go out through the GameManager, the front
 * customer and the ledger. The running total, amount received and amount given are the shared
 * state, and labels, helper text and verdict are worked out from them. Money is compared through
 * two-decimal helpers, since sums of floats drift. Notes fly by tweens, so list entries can
 * outlive the moment their value was subtracted.
 */
#include "game/checkout/CashCounterHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/checkout/ItemClickHandler.h"
#include "game/checkout/PaymentPanelHandler.h"
#include "game/core/GameManager.h"
#include "game/core/ICheckoutCustomers.h"
#include "game/core/ILedger.h"
#include "game/core/IPlayerHud.h"
#include "game/core/ItemManage.h"
#include "game/core/Money.h"
#include "game/core/PlayerOptions.h"
#include "game/core/RefAs.h"
#include "game/core/UiManager.h"

namespace game {

namespace {

std::string Dollars(float amount) { return "$" + Money::FormatToTwoDecimalPlaces(amount); }

// Scene references are optional: an unset label is skipped, so a counter without some of its texts
// still works.
void SetLabel(const eng::Ref<eng::WorldLabel>& label, const std::string& text) {
  if (eng::WorldLabel* l = label.get()) l->text = text;
}

void Show(const eng::Ref<eng::GameObject>& go, bool shown) {
  if (eng::GameObject* g = go.get()) g->SetActive(shown);
}

constexpr eng::Color Yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

// Looked up on each call and not kept; null when there is no manager or it has no customer
// interface, so callers test the result.
ICheckoutCustomers* Customers() {
  GameManager* gm = GameManager::instance.get();
  return gm ? RefAs<ICheckoutCustomers>(gm->customerManager) : nullptr;
}

IPlayerHud* Hud() {
  GameManager* gm = GameManager::instance.get();
  UiManager* ui = gm ? gm->UiManager() : nullptr;
  return ui ? ui->PlayerHud() : nullptr;
}

void ShowRedHint(int32_t hint) {
  if (IPlayerHud* hud = Hud()) hud->ShowActionTextOnDialogueBox(hint, true);
}

}  // namespace

// ---------------------------------------------------------------- screens

void CashCounterHandler::ActiveMainScreen(bool isActive) {
  // The screen switch comes first because it hides the item line, then the total is written even
  // when the screens go dark.
  ActiveCurrentScreen(isActive ? MainScreen : OffScreen);
  if (ItemClickHandler* taps = gameObject().GetComponent<ItemClickHandler>()) taps->SetWantsUpdate(isActive);
  SetLabel(totalCashTextOnMainScreen, Dollars(_totalCash));
}

void CashCounterHandler::ActiveCurrentScreen(const std::string& nameOfScreen) {
  bool main = nameOfScreen == MainScreen, cash = nameOfScreen == CashPaymentScreen,
       card = nameOfScreen == CardPaymentScreen;
  // OffScreen passes this test with all three flags false, which is what darkens the register. An
  // unknown name leaves before _screen changes, so ScreenName still matches what is shown.
  if (!main && !cash && !card && nameOfScreen != OffScreen) return;
  _screen = nameOfScreen;
  Show(mainScreen, main);
  Show(cashPaymentScreen, cash);
  Show(cardPaymentScreen, card);
  // Hidden on every switch, even from the main screen to itself; AddInTotalMoney shows it again
  // with the next item.
  Show(itemNameObject, false);
}

// ---------------------------------------------------------------- ringing up

void CashCounterHandler::AddInTotalMoney(const std::string& nameOfItem, float currentItemAmount) {
  // Adds to the total without touching _rungUp or _currentItem, so an amount added by calling this
  // directly appears in neither the sale lines nor the item count.
  _totalCash += currentItemAmount;
  SetLabel(totalCashTextOnMainScreen, Dollars(_totalCash));
  Show(itemNameObject, true);
  SetLabel(currentItemNameText, nameOfItem);
  SetLabel(singleItemAmountText, Dollars(currentItemAmount));
}

void CashCounterHandler::CheckAndShowPaymentScreen(const std::string& nameOfItem, float currentItemAmount) {
  AddInTotalMoney(nameOfItem, currentItemAmount);
  _rungUp.emplace_back(nameOfItem, currentItemAmount);
  ++_currentItem;
  // The payment comes once every item is down and rung up: an item tapped
  // while the customer still puts the rest down does not end the count.
  ICheckoutCustomers* customers = Customers();
  // With no customers interface this is 0, so the test below rests on the count alone.
  size_t bringing = customers ? customers->FrontCustomerItemCount() : 0;
  // Both conditions are needed. If the customer brings 3 items and 2 are down and rung up, the
  // count matches (2 == 2) but 2 < 3, so nothing happens; after the third, 3 == 3 and 3 >= 3 asks
  // for payment. The size includes references whose item is gone.
  if (_currentItem == static_cast<int32_t>(allItems.size()) && allItems.size() >= bringing) {
    if (ICheckoutCustomers* customers = Customers()) customers->PlayGivingCashAnimation();
    // Only the count restarts; _totalCash and _rungUp must survive until the payment is judged and
    // recorded.
    _currentItem = 0;
  }
}

// Drops the total together with the sale lines that make it up, so the two stay in step. The
// placed items and their count are reset separately by ClearItemsOnTable.
void CashCounterHandler::CleatTotalCash() {
  _totalCash = 0.0f;
  _rungUp.clear();
  ActiveMainScreen(true);
}

// Forgets the items without destroying them. The spot index and rung-up count go back to 0
// together with the list, because CheckAndShowPaymentScreen compares that count with the list's
// size.
void CashCounterHandler::ClearItemsOnTable() {
  allItems.clear();
  _currentIndex = 0;
  _currentItem = 0;
}

// ---------------------------------------------------------------- the payment

void CashCounterHandler::GetAmountFromCustomer(float recivedAmountFromCustomer, bool isCashPayment) {
  // Stored before any label is written, since the change due and RefreshGivingText are worked out
  // from it. A received 10.00 against a total of 7.50 shows 2.50 due.
  _recivedCash = recivedAmountFromCustomer;
  if (isCashPayment) {
    ActiveCurrentScreen(CashPaymentScreen);
    SetLabel(totalCashTextOnCashPayment, Dollars(_totalCash));
    SetLabel(recivedCashText, Dollars(_recivedCash));
    SetLabel(changeMoneyText, Dollars(_recivedCash - _totalCash));
    RefreshGivingText();
  } else {
    ActiveCurrentScreen(CardPaymentScreen);
    SetLabel(totalCashTextOnCardPayment, Dollars(_totalCash));
  }
}

std::string CashCounterHandler::ChangeVerdict() const {
  // The change due is derived each time and not stored, so it follows both the total and the
  // amount received.
  float due = _recivedCash - _totalCash;
  if (Money::AreEqualUpToTwoDecimals(_givingMoney, due)) return "exact";
  return Money::IsGreaterThanUpToTwoDecimals(_givingMoney, due) ? "over" : "short";
}

std::vector<std::string> CashCounterHandler::FewestNotes(
    float amount, const std::vector<std::pair<std::string, float>>& denominations) {
  std::vector<long> cents;
  // Works in whole cents so that the search is exact. Rounding with lround matters: 0.29 * 100 can
  // come out just under 29, and a plain cast would cut it to 28.
  for (const auto& [name, value] : denominations) cents.push_back(std::lround(Money::RoundToTwoDecimals(value) * 100.0));
  std::vector<std::string> out;
  // The result holds indexes into denominations, one per piece, so an index that repeats gives the
  // same name again.
  for (size_t i : Money::FewestPieces(std::lround(Money::RoundToTwoDecimals(amount) * 100.0), cents))
    out.push_back(denominations[i].first);
  return out;
}

std::vector<std::string> CashCounterHandler::ChangeStillDue() const {
  std::vector<std::pair<std::string, float>> denominations;
  // Unset templates are skipped, so positions here may differ from those in allTypeOfCurrencies;
  // that is harmless because names are handed on, not indexes.
  for (const auto& ref : allTypeOfCurrencies)
    if (const CurrenyHandler* c = ref.get()) denominations.emplace_back(c->currencyName, c->currencyAmount);
  // Takes off what already lies there: with 2.50 due and 1.00 given, notes for 1.50 are sought.
  return FewestNotes(_recivedCash - _totalCash - _givingMoney, denominations);
}

void CashCounterHandler::RefreshGivingText() {
  const eng::SettingsStore& options = const_cast<CashCounterHandler*>(this)->engine().settings();
  bool helper = PlayerOptions::ChangeHelper(options);
  if (eng::GameObject* fill = fillChangeButton.get()) fill->SetActive(helper);
  if (eng::Text* hint = changeHelperText.get()) {
    hint->gameObject().SetActive(helper);
    std::string text;
    if (helper) {
      std::vector<std::string> notes = ChangeStillDue();
      // Joins runs of equal names, so equal pieces must be adjacent: 5, 1, 1 becomes "$5, 2 x $1".
      // The step to the next run is made by i = same inside the loop.
      for (size_t i = 0; i < notes.size();) {
        size_t same = i;
        while (same < notes.size() && notes[same] == notes[i]) ++same;
        if (!text.empty()) text += ", ";
        text += (same - i > 1 ? std::to_string(same - i) + " x " : "") + "$" + notes[i];
        i = same;
      }
      text = "Change: " + (text.empty() ? std::string("nothing more") : text);
    }
    hint->SetText(text);
  }
  eng::WorldLabel* label = givingMoneyText.get();
  if (!label) return;
  float due = _recivedCash - _totalCash;
  label->text = Dollars(_givingMoney);
  // Adds the word for the verdict, so the result can be read without relying on the green, red or
  // yellow set below.
  if (PlayerOptions::ColourFreeCues(options)) label->text += " " + ChangeVerdict();
  if (Money::AreEqualUpToTwoDecimals(_givingMoney, due))
    label->color = eng::Color::Green();
  else if (Money::IsGreaterThanUpToTwoDecimals(_givingMoney, due))
    label->color = eng::Color::Red();
  else
    label->color = Yellow;
}

void CashCounterHandler::AddInGivingAmountByCashier(float givingMoney) {
  _givingMoney += givingMoney;
  RefreshGivingText();
}

void CashCounterHandler::SubtractInGivingAmountByCashier(float givingMoney) {
  _givingMoney -= givingMoney;
  RefreshGivingText();
}

// ---------------------------------------------------------------- change

void CashCounterHandler::SpawnAndMoveObject(const std::string& nameOfCurrency) {
  CurrenyHandler* found = nullptr;
  for (const auto& ref : allTypeOfCurrencies)
    if (CurrenyHandler* c = ref.get(); c && c->currencyName == nameOfCurrency) {
      found = c;
      break;
    }
  eng::GameObject* drawer = spawnPoint.get();
  // Checked before anything is created or counted. The empty test on targetPoints also guards the
  // random pick below, which is used directly as an index.
  if (!found || !drawer || targetPoints.empty()) return;
  eng::GameObject& copy =
      scene().Instantiate(found->gameObject(), drawer->transform().position(), glm::quat(1, 0, 0, 0));
  copy.SetActive(true);
  CurrenyHandler* note = copy.GetComponent<CurrenyHandler>();
  // The list keeps the order given, which the take-back methods walk from the end.
  givingPaymentsList.emplace_back(note);
  size_t pick = static_cast<size_t>(engine().random().Range(0, static_cast<int>(targetPoints.size())));
  eng::GameObject* spot = targetPoints[pick].get();
  if (spot) {
    glm::vec3 p = spot->transform().position();
    glm::vec3 turn = spot->transform().eulerAngles() + rotationIncrement;
    // The callback runs after the flight, when the spot may be gone, so it holds a Ref and tests
    // it instead of keeping the raw pointer.
    eng::Ref<eng::GameObject> spotRef(spot);
    glm::vec3 increment = rotationIncrement;
    // On landing the spot itself is turned by the increment, so a later note sent there lies at a
    // different angle: with 30 degrees of yaw, the first is turned 30 from the spot's starting yaw
    // and one sent after it lands is turned 60.
    eng::Move(copy.transform(), {p.x, startingYPoint, p.z}, moveSpeed).OnComplete([spotRef, increment] {
      if (eng::GameObject* s = spotRef.get())
        s->transform().SetEulerAngles(s->transform().eulerAngles() + increment);
    });
    eng::Rotate(copy.transform(), turn, moveSpeed);
  }
  // One pile height is shared by all spots: starting at 0 with a step of 0.1, successive notes
  // land at 0, 0.1 and 0.2 wherever they go. It is raised at launch, so notes sent in quick
  // succession still get different heights.
  startingYPoint += targetYIncrement;
  AddInGivingAmountByCashier(note->currencyAmount);
}

// For FillChange the list is worked out once, before the first note is laid; each note laid
// changes the amount given, but not the list being walked.
void CashCounterHandler::OnFunctionalButtons(const std::string& currentFunctionalButton) {
  if (currentFunctionalButton == TakeBackAllPayments)
    TakeBackAll();
  else if (currentFunctionalButton == TakeBackSinglePayment)
    TakeBackSingle();
  else if (currentFunctionalButton == OkButton)
    JudgeChange();
  else if (currentFunctionalButton == FillChange && PlayerOptions::ChangeHelper(engine().settings()))
    for (const std::string& note : ChangeStillDue()) SpawnAndMoveObject(note);
}

void CashCounterHandler::RemoveNote(CurrenyHandler* note) {
  // Also matches references whose note no longer exists, so each removal sweeps out dead entries;
  // a null note does only that.
  auto same = [note](const eng::Ref<CurrenyHandler>& r) { return r.get() == note || !r.get(); };
  givingPaymentsList.erase(std::remove_if(givingPaymentsList.begin(), givingPaymentsList.end(), same),
                           givingPaymentsList.end());
  _returning.erase(std::remove_if(_returning.begin(), _returning.end(), same), _returning.end());
  if (note) scene().Destroy(note->gameObject());
}

// The value and pile height are taken off at launch, while the note stays in givingPaymentsList
// until it lands. The _returning entry marks that interval, so that neither take-back method
// starts the same note twice.
void CashCounterHandler::FlyBack(CurrenyHandler& note, float seconds, bool single) {
  startingYPoint -= targetYIncrement;
  SubtractInGivingAmountByCashier(note.currencyAmount);
  _returning.emplace_back(&note);
  eng::GameObject* drawer = spawnPoint.get();
  glm::vec3 home = drawer ? drawer->transform().position() : note.transform().position();
  eng::Ref<CashCounterHandler> self(this);
  eng::Ref<CurrenyHandler> ref(&note);
  // The note may still be on its way to the counter; without this the old move and the new one
  // would both drive its position.
  eng::KillTweens(note.gameObject());
  // The counter or the note may be gone by landing time, hence the two Refs. The single flag is
  // released here only for a single take-back.
  eng::Move(note.transform(), home, seconds).OnComplete([self, ref, single] {
    CashCounterHandler* counter = self.get();
    if (!counter) return;
    counter->RemoveNote(ref.get());
    if (single) counter->_isSingleMoveBackTriggered = false;
  });
}

void CashCounterHandler::TakeBackSingle() {
  // One single take-back at a time: presses are ignored until the current note has landed.
  if (_isSingleMoveBackTriggered) return;
  // The last note given that is not already on its way back.
  for (auto it = givingPaymentsList.rbegin(); it != givingPaymentsList.rend(); ++it) {
    CurrenyHandler* note = it->get();
    if (!note) continue;
    bool returning = std::any_of(_returning.begin(), _returning.end(),
                                 [note](const eng::Ref<CurrenyHandler>& r) { return r.get() == note; });
    if (returning) continue;
    _isSingleMoveBackTriggered = true;
    FlyBack(*note, moveSpeed, true);
    return;
  }
}

void CashCounterHandler::TakeBackAll() {
  std::vector<eng::Ref<CurrenyHandler>> notes;
  for (const auto& ref : givingPaymentsList) {
    CurrenyHandler* note = ref.get();
    bool returning = std::any_of(_returning.begin(), _returning.end(),
                                 [note](const eng::Ref<CurrenyHandler>& r) { return r.get() == note; });
    // Notes already flying back are left out, so they neither get a second flight nor shorten the
    // flight time worked out from the count.
    if (note && !returning) notes.push_back(ref);
  }
  if (notes.empty()) return;
  // The more notes, the faster each flies, down to a floor: with moveSpeed 2, two notes take 1
  // second each, while ten would take 0.2 and are held at 0.5.
  float flight = std::max(moveSpeed / static_cast<float>(notes.size()), TakeBackAllMinFlight);
  // The lambda captures nothing and gets everything as parameters. The coroutine keeps its own
  // copies of those, whereas captures would live in the lambda object, which is gone once this
  // statement ends.
  eng::StartRoutine(*this, [](CashCounterHandler* self, std::vector<eng::Ref<CurrenyHandler>> notes,
                              float flight) -> eng::Routine {
    for (auto it = notes.rbegin(); it != notes.rend(); ++it) {
      co_await eng::Wait(TakeBackAllGap);
      CurrenyHandler* note = it->get();
      if (!note) continue;
      // Checked again after each wait, because during the pause the note may have been taken back
      // singly or removed from the table.
      bool stillGiven = std::any_of(self->givingPaymentsList.begin(), self->givingPaymentsList.end(),
                                    [note](const eng::Ref<CurrenyHandler>& r) { return r.get() == note; });
      bool returning = std::any_of(self->_returning.begin(), self->_returning.end(),
                                   [note](const eng::Ref<CurrenyHandler>& r) { return r.get() == note; });
      if (stillGiven && !returning) self->FlyBack(*note, flight, false);
    }
  }(this, std::move(notes), flight));
}

void CashCounterHandler::ClearTable() {
  while (!givingPaymentsList.empty()) {
    CurrenyHandler* note = givingPaymentsList.back().get();
    givingPaymentsList.pop_back();
    if (!note) continue;
    startingYPoint -= targetYIncrement;
    SubtractInGivingAmountByCashier(note->currencyAmount);
    scene().Destroy(note->gameObject());
  }
  _returning.clear();
  // Otherwise this flag is released only when a single flight lands, so it is reset here to let
  // the next take-back begin.
  _isSingleMoveBackTriggered = false;
}

void CashCounterHandler::JudgeChange() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  float due = _recivedCash - _totalCash;
  std::string situation;
  bool paid = false;
  if (Money::AreEqualUpToTwoDecimals(_givingMoney, due)) {
    gm->AddMoney(_totalCash);
    paid = true;
    situation = "EqualCash";
  } else if (Money::IsGreaterThanUpToTwoDecimals(_givingMoney, due)) {
    float extra = _givingMoney - due;
    // The extra is compared with the shop's money before the sale is credited. With 2.50 due and
    // 3.00 given, the extra is 0.50: a shop holding at least that gains the 7.50 total and loses
    // 0.50, while one holding less is refused with the same "LessCash" as too little change.
    if (Money::IsGreaterThanUpToTwoDecimals(extra, gm->totalMoney)) {
      ShowRedHint(HintCannotAffordChange);
      situation = "LessCash";
    } else {
      ShowRedHint(HintExtraChange);
      gm->AddMoney(_totalCash);
      gm->TakeOffMoney(extra);
      paid = true;
      situation = "MoreCash";
    }
  } else {
    ShowRedHint(HintWrongAmount);
    situation = "LessCash";
  }
  // Recorded before the customer is told the outcome, while the rung-up lines, the notes and the
  // amounts still describe this sale.
  if (paid) RecordSale(false, situation == "MoreCash" ? _givingMoney - due : 0.0f);
  if (paid)
    if (PaymentPanelHandler* panel = gm->UiManager() ? gm->UiManager()->PaymentPanelHandler() : nullptr)
      panel->DeActiveCurrentPanel();
  if (ICheckoutCustomers* customers = Customers()) customers->PlayAnimationAfterReceivingChange(situation);
}

void CashCounterHandler::RecordSale(bool card, float extraChange) {
  GameManager* gm = GameManager::instance.get();
  ILedger* ledger = gm ? gm->Ledger() : nullptr;
  if (!ledger) return;
  LedgerSale sale;
  if (ICheckoutCustomers* customers = Customers()) sale.customer = customers->FrontCustomerName();
  for (const auto& [name, price] : _rungUp) sale.items.push_back({name, price, 0.0f, 0.0f});
  sale.total = _totalCash;
  sale.card = card;
  // The change fields are filled for cash only; a card sale leaves them at the defaults of
  // LedgerSale. An extra of 0 marks the change as right, anything above it as too much.
  if (!card) {
    sale.received = _recivedCash;
    for (const auto& ref : givingPaymentsList)
      if (const CurrenyHandler* note = ref.get()) sale.changeGiven.push_back(note->currencyName);
    sale.changeValue = _givingMoney;
    sale.changeRight = extraChange <= 0.0f;
    sale.extraChange = extraChange;
  }
  ledger->RecordSale(sale);
}

// ---------------------------------------------------------------- items on the counter

void CashCounterHandler::PlaceItemOnTable(ItemManage* currentItem) {
  // All refusals come before the first change, so an item that finds no free spot keeps its
  // parent, rotation and visibility.
  if (!currentItem || _currentIndex < 0 || static_cast<size_t>(_currentIndex) >= allItemPoints.size()) return;
  eng::GameObject* spot = allItemPoints[static_cast<size_t>(_currentIndex)].get();
  if (!spot) return;
  eng::GameObject& go = currentItem->gameObject();
  go.transform().SetParent(nullptr, true);
  go.SetActive(true);
  currentItem->ActiveHighLight(true);
  go.transform().SetRotation(eng::Transform::EulerToQuat({0.0f, 90.0f, 0.0f}));
  MoveItemInArc(*currentItem, spot->transform().position(), PlaceSeconds, PlaceArcHeight);
  // Advanced only after a successful placement, so a refused item uses up no spot.
  ++_currentIndex;
}

void CashCounterHandler::MoveItemInArc(ItemManage& item, const glm::vec3& targetPosition, float duration,
                                       float arcHeight) {
  eng::Transform& t = item.transform();
  // The peak is half way between start and target, raised: from (0, 1, 0) to (2, 1, 0) with an arc
  // of 0.5 it is (1, 1.5, 0). Easing out on the way up and in on the way down slows the item at
  // the top.
  glm::vec3 middle = (t.position() + targetPosition) * 0.5f + glm::vec3(0.0f, arcHeight, 0.0f);
  eng::Sequence flight = engine().tweens().CreateSequence();
  flight.Append(eng::Move(t, middle, duration * 0.5f).SetEase(eng::Ease::OutQuad));
  flight.Append(eng::Move(t, targetPosition, duration * 0.5f).SetEase(eng::Ease::InQuad));
  // Joined at take-off, not on landing, so an item still in the air already counts in the payment
  // test.
  allItems.emplace_back(&item);
}

// ---------------------------------------------------------------- set-up and dump

eng::Json CashCounterHandler::DumpState() const {
  eng::Json items = eng::Json::array();
  for (const auto& ref : allItems)
    if (const ItemManage* item = ref.get()) items.push_back(item->ItemName());
  eng::Json notes = eng::Json::array();
  for (const auto& ref : givingPaymentsList)
    if (const CurrenyHandler* note = ref.get()) notes.push_back(note->currencyName);
  return eng::Json{{"screen", _screen},
                   {"total", Money::RoundToTwoDecimals(_totalCash)},
                   {"received", Money::RoundToTwoDecimals(_recivedCash)},
                   {"due", Money::RoundToTwoDecimals(_recivedCash - _totalCash)},
                   {"given", Money::RoundToTwoDecimals(_givingMoney)},
                   {"counterItems", items},
                   {"notes", notes}};
}

void CashCounterHandler::Start() {
  if (GameManager* gm = GameManager::instance.get()) gm->AssignCurrentCashCounter(this);
}

// Points a cloned counter at its own copies of the scene objects. A new scene reference field has
// to be added here too; the lists filled during play, such as allItems and givingPaymentsList, are
// not remapped.
void CashCounterHandler::RemapReferences(const eng::CloneMap& map) {
  for (auto* ref : {&mainScreen, &cashPaymentScreen, &cardPaymentScreen, &itemNameObject, &spawnPoint,
                    &fillChangeButton})
    map.Remap(*ref);
  map.Remap(changeHelperText);
  for (auto* ref : {&currentItemNameText, &singleItemAmountText, &totalCashTextOnMainScreen,
                    &totalCashTextOnCashPayment, &totalCashTextOnCardPayment, &recivedCashText, &changeMoneyText,
                    &givingMoneyText})
    map.Remap(*ref);
  for (auto& spot : allItemPoints) map.Remap(spot);
  for (auto& spot : targetPoints) map.Remap(spot);
  for (auto& note : allTypeOfCurrencies) map.Remap(note);
}

// These two accessors share their names with the types they return, so the return types are
// written with the namespace.
game::CashCounterHandler* GameManager::CashCounterHandler() const { return cashCounterHandler.get(); }
game::PaymentPanelHandler* UiManager::PaymentPanelHandler() const { return paymentPanelHandler.get(); }

}  // namespace game
