/*
 * Runs a payment from opening to closing. ActiveCurrentPanel picks the amount handed over, gives
 * it to the counter and slides the matching panel in; DeActiveCurrentPanel slides it out and
 * clears the counter and keypad. In between, the keypad methods edit _input and refresh the
 * display, and OK compares that display with the counter's total. _isOpen and _isCashPayment are
 * what the payment keys check before they act.
 */
#include "game/checkout/PaymentPanelHandler.h"

#include <cmath>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "game/checkout/CashCounterHandler.h"
#include "game/core/GameManager.h"
#include "game/core/ICheckoutCustomers.h"
#include "game/core/IPlayerControl.h"
#include "game/core/IPlayerHud.h"
#include "game/core/Money.h"
#include "game/core/PlayerManager.h"
#include "game/core/RefAs.h"
#include "game/core/UiManager.h"

namespace game {

namespace {

IPlayerHud* Hud() {
  GameManager* gm = GameManager::instance.get();
  UiManager* ui = gm ? gm->UiManager() : nullptr;
  return ui ? ui->PlayerHud() : nullptr;
}

// Passes the outcome to the customers for their animation; without a customer manager nothing
// happens.
void React(const char* situation) {
  GameManager* gm = GameManager::instance.get();
  if (ICheckoutCustomers* customers = gm ? RefAs<ICheckoutCustomers>(gm->customerManager) : nullptr)
    customers->PlayAnimationAfterReceivingChange(situation);
}

}  // namespace

// Looked up on each call and not stored, so it follows the player; callers must handle null, which
// comes back if any link in the chain is missing.
CashCounterHandler* PaymentPanelHandler::Counter() const {
  GameManager* gm = GameManager::instance.get();
  PlayerManager* pm = gm ? gm->PlayerManager() : nullptr;
  IPlayerControl* player = pm ? pm->PlayerControl() : nullptr;
  return player ? player->CashCounterHandler() : nullptr;
}

void PaymentPanelHandler::Start() {
  for (eng::UIElement* panel : {cashPanel.get(), cardPanel.get()}) {
    if (!panel) continue;
    Slide(*panel, startPosition, 0.0f, true);
    panel->gameObject().SetActive(false);
  }
  UpdateDisplay();
}

void PaymentPanelHandler::RemapReferences(const eng::CloneMap& map) {
  map.Remap(cashPanel);
  map.Remap(cardPanel);
  map.Remap(displayText);
}

// Places the panel at once when seconds is 0 or no engine runs, otherwise tweens it from its
// current position.
void PaymentPanelHandler::Slide(eng::UIElement& panel, glm::vec2 to, float seconds, bool hideOnArrival) {
  eng::Ref<eng::UIElement> ref(&panel);
  auto place = [ref](glm::vec2 p) {
    eng::UIElement* root = ref.get();
    if (!root) return;
    // Every widget is shifted by the same step as the root. With the root going from (100, 0) to
    // (300, 0), a button at (120, 10) lands at (320, 10). The root is left out of the loop because
    // it is set directly afterwards.
    glm::vec2 delta = p - root->position;
    for (eng::UIElement* w : root->gameObject().GetComponentsInChildren<eng::UIElement>(true))
      if (w != root) w->position += delta;
    root->position = p;
  };
  // Stops an earlier slide without completing it, so a panel reopened while still closing is not
  // hidden by the old slide's arrival.
  eng::KillTweens(panel.gameObject());
  if (seconds <= 0.0f || !scene().hasEngine()) {
    place(to);
    if (hideOnArrival) panel.gameObject().SetActive(false);
    return;
  }
  eng::Tween slide = engine().tweens().To<glm::vec2>([ref] { return ref ? ref->position : glm::vec2(0.0f); },
                                                      place, to, seconds);
  slide.SetEase(eng::Ease::Linear).SetTarget(panel.gameObject());
  if (hideOnArrival)
    slide.OnComplete([ref] {
      if (eng::UIElement* p = ref.get()) p->gameObject().SetActive(false);
    });
}

// Without a counter it returns before changing any state, so no payment counts as open.
void PaymentPanelHandler::ActiveCurrentPanel(bool isCashPayment) {
  CashCounterHandler* counter = Counter();
  if (!counter) return;
  _isCashPayment = isCashPayment;
  float amount = 0.0f;
  if (isCashPayment) {
    int whole = static_cast<int>(std::trunc(counter->TotalCash()));
    // The upper bound is exclusive, hence the + 1: a total of 12.75 gives whole = 12 and an amount
    // from 12 to 110.
    amount = static_cast<float>(engine().random().Range(whole, whole + ReceivedSpread + 1));
  }
  counter->GetAmountFromCustomer(amount, isCashPayment);
  _isOpen = true;
  // The other panel may still be sliding out from the last payment.
  eng::UIElement* other = (isCashPayment ? cardPanel : cashPanel).get();
  if (other) Slide(*other, startPosition, 0.0f, true);
  if (eng::UIElement* panel = (isCashPayment ? cashPanel : cardPanel).get()) {
    // Shown before the slide starts, since the last close left it inactive.
    panel->gameObject().SetActive(true);
    Slide(*panel, targetPosition, SlideInSeconds, false);
  }
  if (IPlayerHud* hud = Hud()) hud->MoveToStart();
}

void PaymentPanelHandler::DeActiveCurrentPanel() {
  // Cleared first, so key presses still in their animation find no open payment when they land.
  _isOpen = false;
  if (eng::UIElement* panel = (_isCashPayment ? cashPanel : cardPanel).get())
    Slide(*panel, startPosition, SlideOutSeconds, true);
  if (IPlayerHud* hud = Hud()) hud->MoveToTarget();
  if (CashCounterHandler* counter = Counter()) {
    // This resets the total, so a caller that still needs the amount must read it before closing.
    counter->CleatTotalCash();
    ClearAll();
    GameManager* gm = GameManager::instance.get();
    // The items are cleared on the game manager's counter, which is looked up separately from the
    // player's counter used above.
    if (CashCounterHandler* served = gm ? gm->CashCounterHandler() : nullptr) served->ClearItemsOnTable();
  }
}

// ---------------------------------------------------------------- keypad

void PaymentPanelHandler::OnNumberButtonPressed(const std::string& number) {
  _input += number;
  UpdateDisplay();
}

void PaymentPanelHandler::OnDecimalButtonPressed(const std::string& decimalNumber) {
  // With "12.5" typed, another "." leaves the input as it is.
  if (_input.find(decimalNumber) == std::string::npos) _input += decimalNumber;
  UpdateDisplay();
}

void PaymentPanelHandler::OnClickOtherButton(const std::string& buttonName) {
  if (buttonName == "Undo")
    ClearLastNumber();
  else if (buttonName == "ClearAll")
    ClearAll();
  else if (buttonName == "OkButton")
    PressOnOkayButton();
}

void PaymentPanelHandler::ClearLastNumber() {
  if (_input.empty()) return;
  _input.pop_back();
  UpdateDisplay();
}

void PaymentPanelHandler::ClearAll() {
  _input.clear();
  UpdateDisplay();
}

void PaymentPanelHandler::UpdateDisplay() {
  if (eng::Text* display = displayText.get()) display->SetText(_input.empty() ? "$0" : "$" + _input);
}

// "$12.50" reads as 12.5. A minus sign is dropped like any other character, so the result is never
// negative, and a digit string too long for a float gives 0.
float PaymentPanelHandler::ReadAmount(const std::string& text) {
  std::string kept;
  for (char c : text)
    if ((c >= '0' && c <= '9') || c == '.') kept += c;
  if (kept.empty()) return 0.0f;
  char* end = nullptr;
  float value = std::strtof(kept.c_str(), &end);
  // "." alone or a second mark ("1.2.3") does not read as a number.
  if (end == kept.c_str() || *end != '\0' || !std::isfinite(value)) return 0.0f;
  return value;
}

float PaymentPanelHandler::ConvertTextToFloat() const {
  const eng::Text* display = displayText.get();
  // Without a display, the same text is built from _input, so the result follows the same rule.
  return ReadAmount(display ? display->text : (_input.empty() ? "$0" : "$" + _input));
}

void PaymentPanelHandler::PressOnOkayButton() {
  CashCounterHandler* counter = Counter();
  if (!counter) return;
  // The total goes through text and ReadAmount just as the typed amount does, so both sides are
  // rounded and parsed alike.
  float due = ReadAmount(Money::FormatToTwoDecimalPlaces(counter->TotalCash()));
  float typed = ConvertTextToFloat();
  if (Money::AreEqualUpToTwoDecimals(typed, due)) {
    // The sale is recorded before closing resets the counter; due is a local copy, so the money
    // can still be added afterwards.
    counter->RecordSale(true, 0.0f);
    DeActiveCurrentPanel();
    if (GameManager* gm = GameManager::instance.get()) gm->AddMoney(due);
    React("EqualCash");
  } else {
    React("LessCash");
    if (IPlayerHud* hud = Hud()) hud->ShowActionTextOnDialogueBox(CashCounterHandler::HintWrongAmount, true);
  }
}

eng::Json PaymentPanelHandler::DumpState() const {
  eng::Json panel = nullptr;
  // _isCashPayment keeps its last value after closing, so the kind is reported only while a
  // payment is open.
  if (_isOpen) panel = _isCashPayment ? "cash" : "card";
  return eng::Json{{"panel", panel}, {"input", _input}};
}

}  // namespace game
