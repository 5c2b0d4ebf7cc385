#pragma once
// PaymentPanelHandler: the two payment panels that slide in front of the
// player at the cash counter when the front customer pays: the cash drawer
// (one button per banknote or coin and three functional buttons) and the card
// keypad with its display.
//
// Opening a payment fixes what the customer hands over: for cash a whole
// amount drawn from the game's generator between the total with its cents
// dropped and that + 98; for a card nothing. The counter the player last
// stood at takes the payment and shows its cash or card screen; the panel
// slides in (0.35 s) and the leave-counter button goes away. Closing slides
// the panel out (0.2 s), brings the leave button back, clears the keypad and
// resets the counter for the next customer.
//
// Keypad: digits append, a second decimal mark is ignored, "Undo" drops the
// last character, "ClearAll" empties; the display reads "$0" when empty,
// otherwise "$" and the input. OK reads the display (every character but
// 0-9 and "." dropped, 0 when it does not read as a number) and compares it
// with the total to two decimals: equal credits the total and closes;
// anything else is refused with hint 16 and the input kept.
//
// Without a counter (the player never stood at one) nothing opens and no
// key acts. Nothing here is stored.
#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace game {

class CashCounterHandler;

class PaymentPanelHandler : public eng::Component {
 public:
  static constexpr float SlideInSeconds = 0.35f;
  static constexpr float SlideOutSeconds = 0.2f;
  static constexpr int ReceivedSpread = 98;  // the most over the whole-number total a customer hands over

  // Scene references.
  eng::Ref<eng::UIElement> cashPanel, cardPanel;
  glm::vec2 targetPosition{0.0f};  // on screen
  glm::vec2 startPosition{0.0f};   // off screen
  eng::Ref<eng::Text> displayText;  // the keypad display

  void ActiveCurrentPanel(bool isCashPayment);
  void DeActiveCurrentPanel();
  void OnNumberButtonPressed(const std::string& number);
  void OnDecimalButtonPressed(const std::string& decimalNumber);
  void OnClickOtherButton(const std::string& buttonName);
  void ClearLastNumber();
  void ClearAll();
  void UpdateDisplay();
  void PressOnOkayButton();
  // The display text read as an amount (see the banner).
  float ConvertTextToFloat() const;
  // The same rule for any text.
  static float ReadAmount(const std::string& text);

  // A payment is open (from ActiveCurrentPanel to DeActiveCurrentPanel).
  bool IsPaymentOpen() const { return _isOpen; }
  bool IsCashPayment() const { return _isCashPayment; }
  const std::string& Input() const { return _input; }
  // The counter a payment concerns: the one the player last stood at.
  CashCounterHandler* Counter() const;
  // "panel": "cash", "card" or null; "input": the keypad text.
  eng::Json DumpState() const;

  // Both panels start hidden at startPosition.
  void Start() override;
  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }

 private:
  // Moves the panel and every widget on it together.
  void Slide(eng::UIElement& panel, glm::vec2 to, float seconds, bool hideOnArrival);

  std::string _input;
  bool _isCashPayment = false;
  bool _isOpen = false;
};

}  // namespace game
