/*
 * Carries a press on a payment key, by pointer or keyboard, to the card panel or the cash counter.
 * PaymentKeys only clicks the matching on-screen button, so both routes go through the same
 * listener, which plays the sound and calls PressKey. PressKey delays the key's Act until the
 * shrink ends, and Act then checks the payment state afresh. A held keypad key skips that route
 * and calls Act directly from Update, without sound or animation.
 */
#include "game/checkout/PaymentButtons.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/audio/SoundController.h"
#include "game/checkout/CashCounterHandler.h"
#include "game/checkout/PaymentPanelHandler.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerOptions.h"
#include "game/core/UiManager.h"

namespace game {

namespace {

void PlaySound(const char* name) {
  GameManager* gm = GameManager::instance.get();
  if (SoundController* sound = gm ? gm->soundController.get() : nullptr) sound->PlaySound(name);
}

PaymentPanelHandler* Panel() {
  GameManager* gm = GameManager::instance.get();
  return gm && gm->UiManager() ? gm->UiManager()->PaymentPanelHandler() : nullptr;
}

}  // namespace

void PressKey(eng::Button& key, float pressedScale, float seconds, std::function<void()> act) {
  eng::Transform& t = key.transform();
  // A key pressed again before its last press has landed: that press acts
  // now (quick typing loses no key), then the new press starts from rest.
  eng::KillTweens(key.gameObject(), true);
  // Completing the old press above runs its callback, which starts a scale back to 1. This second
  // call removes that tween, which would otherwise pull against the new shrink.
  eng::KillTweens(key.gameObject());
  eng::Ref<eng::Button> ref(&key);
  eng::Scale(t, pressedScale, seconds).SetEase(eng::Ease::Linear).OnComplete([ref, seconds, act = std::move(act)] {
    act();
    // act() has already run and may have removed the key, so the Ref is read again before scaling
    // back.
    if (eng::Button* b = ref.get()) eng::Scale(b->transform(), 1.0f, seconds).SetEase(eng::Ease::Linear);
  });
}

// ---------------------------------------------------------------- keypad

void CardButtonHandler::Start() {
  eng::Button* button = currentButton.get();
  if (!button) return;
  // The listener and the delayed press hold Refs instead of this, so either one firing after the
  // component is gone does nothing.
  eng::Ref<CardButtonHandler> self(this);
  button->AddListener([self] {
    CardButtonHandler* key = self.get();
    eng::Button* b = key ? key->currentButton.get() : nullptr;
    if (!b) return;
    PlaySound("POSButtonTap");
    PressKey(*b, PressedScale, PressSeconds, [self] {
      if (CardButtonHandler* k = self.get()) k->Act();
    });
  });
}

void CardButtonHandler::Act() {
  PaymentPanelHandler* panel = paymentPanelHandler.get();
  // Checked when the press lands, not when it starts: the payment can close during the 0.15 s
  // shrink, and a late key must not type into a closed or cash payment.
  if (!panel || !panel->Counter() || !panel->IsPaymentOpen() || panel->IsCashPayment()) return;
  switch (buttonType) {
    case ButtonType::DigitButton: panel->OnNumberButtonPressed(cardString); break;
    case ButtonType::DecimalButton: panel->OnDecimalButtonPressed(cardString); break;
    case ButtonType::OtherButton: panel->OnClickOtherButton(cardString); break;
  }
}

void CardButtonHandler::Update() {
  eng::Button* b = currentButton.get();
  // Letting go, or switching the option off, resets the timer, so the next hold waits the full
  // delay again.
  if (!b || !b->IsHeld() || !Repeats() || !PlayerOptions::HoldToRepeat(engine().settings())) {
    _heldFor = 0.0f;
    return;
  }
  // Unscaled: the payment may be taken while something else slows the game.
  _heldFor += engine().time().unscaledDeltaTime;
  // Until the delay has passed, the next repeat stays set to the delay itself, so the first repeat
  // falls at 0.5 s.
  if (_heldFor < RepeatDelaySeconds) {
    _nextRepeat = RepeatDelaySeconds;
    return;
  }
  // A loop, so that a slow frame loses no repeats: if the held time goes from 0.48 to 0.82 s, the
  // repeats due at 0.5, 0.65 and 0.8 s all act in that frame.
  while (_heldFor >= _nextRepeat) {
    Act();
    _nextRepeat += RepeatSeconds;
  }
}

void CardButtonHandler::RemapReferences(const eng::CloneMap& map) {
  map.Remap(currentButton);
  map.Remap(paymentPanelHandler);
}

// ---------------------------------------------------------------- cash drawer

void CashButtonHandler::Start() {
  eng::Ref<CashButtonHandler> self(this);
  if (eng::Button* note = cashButton.get())
    note->AddListener([self] {
      if (CashButtonHandler* b = self.get()) b->Press("CurrencyNoteTap");
    });
  // When both fields name the same button, only the note listener is added; a second one would
  // make each tap press twice.
  if (eng::Button* coin = coinButton.get(); coin && coin != cashButton.get())
    coin->AddListener([self] {
      if (CashButtonHandler* b = self.get()) b->Press("CurrencyCoinTap");
    });
}

void CashButtonHandler::Press(const char* sound) {
  // Pressed() prefers cashButton, so if both targets are set the note button is the one animated,
  // whichever was tapped.
  eng::Button* key = Pressed();
  if (!key) return;
  PlaySound(sound);
  eng::Ref<CashButtonHandler> self(this);
  PressKey(*key, PressedScale, PressSeconds, [self] {
    if (CashButtonHandler* b = self.get()) b->Act();
  });
}

void CashButtonHandler::Act() {
  PaymentPanelHandler* panel = Panel();
  CashCounterHandler* counter = panel ? panel->Counter() : nullptr;
  // As with the card keys, the payment is checked when the press lands, and here it must be a cash
  // one.
  if (!counter || !panel->IsPaymentOpen() || !panel->IsCashPayment()) return;
  if (isFunctionalButton)
    counter->OnFunctionalButtons(currentButtonName);
  else
    counter->SpawnAndMoveObject(currentButtonName);
}

void CashButtonHandler::RemapReferences(const eng::CloneMap& map) {
  map.Remap(cashButton);
  map.Remap(coinButton);
}

// ---------------------------------------------------------------- keyboard

namespace {

// The keyboard keys the panels listen to, once each.
const std::vector<std::string>& PaymentKeyNames() {
  // Built on the first call and then reused: six named keys plus two names for each digit, 26 in
  // all.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n{".", "Keypad .", "Backspace", "Delete", "Return", "Keypad Enter"};
    for (char d = '0'; d <= '9'; ++d) {
      n.emplace_back(1, d);
      n.push_back(std::string("Keypad ") + d);
    }
    return n;
  }();
  return names;
}

const std::string Keypad = "Keypad ";

}  // namespace

std::string PaymentKeys::CardKeyFor(const std::string& key) {
  // Dropping the prefix lets both key groups share the tests below: "Keypad 7" becomes "7", and
  // "Keypad Enter" becomes "Enter", which gives "OkButton".
  std::string k = key.compare(0, Keypad.size(), Keypad) == 0 ? key.substr(Keypad.size()) : key;
  if (k.size() == 1 && ((k[0] >= '0' && k[0] <= '9') || k[0] == '.')) return k;
  if (k == "Backspace") return "Undo";
  if (k == "Delete") return "ClearAll";
  if (k == "Return" || k == "Enter") return "OkButton";
  return "";
}

// Full names are compared here, so digits and marks give "": cash is counted out with the drawer's
// buttons, not typed.
std::string PaymentKeys::CashKeyFor(const std::string& key) {
  if (key == "Backspace") return CashCounterHandler::TakeBackSinglePayment;
  if (key == "Delete") return CashCounterHandler::TakeBackAllPayments;
  if (key == "Return" || key == "Keypad Enter") return CashCounterHandler::OkButton;
  return "";
}

void PaymentKeys::Update() {
  const PaymentPanelHandler* panel = paymentPanelHandler.get();
  if (!panel || !panel->IsPaymentOpen()) return;
  const eng::Input& input = engine().input();
  // The payment kind is read once per frame, so the button map and the name lookup below always
  // belong to the same panel.
  const bool cash = panel->IsCashPayment();
  const auto& buttons = cash ? cashKeys : cardKeys;
  for (const std::string& key : PaymentKeyNames()) {
    if (!input.GetKeyDown(key)) continue;
    auto it = buttons.find(cash ? CashKeyFor(key) : CardKeyFor(key));
    // Keys with no entry in the map, or whose button is gone, are skipped.
    if (eng::Button* button = it != buttons.end() ? it->second.get() : nullptr) button->Click();
  }
}

void PaymentKeys::RemapReferences(const eng::CloneMap& map) {
  map.Remap(paymentPanelHandler);
  for (auto& [name, button] : cardKeys) map.Remap(button);
  for (auto& [name, button] : cashKeys) map.Remap(button);
}

}  // namespace game
