#pragma once
// IPlayerHud: the player's HUD as the shop's machines and shelves use it. The
// UI manager reaches it through UiManager::PlayerHud().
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
};

}  // namespace game
