#pragma once
// IPlayerHud: the player's HUD as the shop's machines, shelves and the
// checkout use it. The UI manager reaches it through UiManager::PlayerHud().
#include <cstdint>
#include <string>

namespace game {

class IPlayerHud {
 public:
  virtual ~IPlayerHud() = default;
  virtual void HideOnStorageFull() = 0;
  virtual void HidePlaceFurnitureButton(bool isHide) = 0;
  virtual void ShowActionTextOnDialogueBox(int32_t currentTextIndex, bool isRed,
                                           const std::string& extraString = "") = 0;
  // The leave-counter button slides away and hides (a payment is open), or
  // shows and slides back into view (the payment is closed).
  virtual void MoveToStart() = 0;
  virtual void MoveToTarget() = 0;
};

}  // namespace game
