#pragma once
// The keys of the payment panels. Each key registers for taps when its scene
// starts; a tap plays the key's sound and a press animation (down to 0.9 in
// 0.15 s, linear), and the key acts when the press ends, then scales back to
// 1 in 0.15 s. A key acts only while a payment of its panel's kind is open.
//
// CardButtonHandler: a keypad key. Digits append their digit, the decimal key
// its mark, the other keys ("Undo", "ClearAll", "OkButton") go to the panel.
//
// CashButtonHandler: a cash drawer button. A banknote's tap target is
// cashButton ("CurrencyNoteTap"), a coin's coinButton ("CurrencyCoinTap");
// the functional buttons ("TakeBackAllPayments", "TakeBackSinglePayment",
// "OkButton") go to the counter's OnFunctionalButtons, every other name puts
// one note or coin of that name on the counter.
#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace game {

class PaymentPanelHandler;

enum class ButtonType { DigitButton = 0, DecimalButton = 1, OtherButton = 2 };

class CardButtonHandler : public eng::Component {
 public:
  static constexpr float PressSeconds = 0.15f;
  static constexpr float PressedScale = 0.9f;
  // Hold to repeat (an option): a digit, mark or Undo key held this long acts
  // again, then once every RepeatSeconds while it stays held. OK and ClearAll
  // never repeat.
  static constexpr float RepeatDelaySeconds = 0.5f;
  static constexpr float RepeatSeconds = 0.15f;

  eng::Ref<eng::Button> currentButton;
  std::string cardString;  // the digit, ".", or "Undo", "ClearAll", "OkButton"
  eng::Ref<PaymentPanelHandler> paymentPanelHandler;
  ButtonType buttonType = ButtonType::DigitButton;

  void Start() override;
  void RemapReferences(const eng::CloneMap& map) override;
  // Watches the held key for the repeat, only while the keypad shows.
  void Update() override;
  void OnEnable() override { SetWantsUpdate(true); }
  void OnDisable() override { SetWantsUpdate(false); }
  bool WantsUpdate() const override { return false; }
  bool Repeats() const { return buttonType != ButtonType::OtherButton || cardString == "Undo"; }

 private:
  void Act();
  float _heldFor = 0.0f;
  float _nextRepeat = 0.0f;
};

class CashButtonHandler : public eng::Component {
 public:
  static constexpr float PressSeconds = 0.15f;
  static constexpr float PressedScale = 0.9f;

  std::string currentButtonName;  // a currencyName, or a functional button's name
  eng::Ref<eng::Button> cashButton, coinButton;
  bool isFunctionalButton = false;

  void Start() override;
  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }

 private:
  void Press(const char* sound);
  void Act();
  eng::Button* Pressed() const { return cashButton.get() ? cashButton.get() : coinButton.get(); }
};

// PaymentKeys: the keyboard on the payment panels, for players at a desktop.
// While a card payment is open the digits (top row or keypad) and "." type on
// the keypad, Backspace is Undo, Delete clears the input and Return (or the
// keypad's Enter) is OK. While a cash payment is open Return is the drawer's
// OK, Backspace takes back the last note or coin and Delete takes back all.
// A key presses its panel button exactly as a click would (sound, press
// animation, then the act); keys are the input's key names ("7", "Keypad 7",
// "Backspace", ...).
class PaymentKeys : public eng::Component {
 public:
  eng::Ref<PaymentPanelHandler> paymentPanelHandler;
  std::map<std::string, eng::Ref<eng::Button>> cardKeys;  // by keypad key: "7", ".", "Undo", "ClearAll", "OkButton"
  std::map<std::string, eng::Ref<eng::Button>> cashKeys;  // by drawer button: "OkButton", "TakeBackSinglePayment", ...

  // The panel key a keyboard key stands for on each panel, or "".
  static std::string CardKeyFor(const std::string& key);
  static std::string CashKeyFor(const std::string& key);

  void Update() override;
  void RemapReferences(const eng::CloneMap& map) override;
};

// The press animation shared by both kinds of key: act() runs when the key is down.
void PressKey(eng::Button& key, float pressedScale, float seconds, std::function<void()> act);

}  // namespace game
