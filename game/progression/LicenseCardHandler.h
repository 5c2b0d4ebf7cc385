#pragma once
// LicenseCardHandler: one licence or expansion card on the licences page: its
// title ("<title word> <number>"), picture, price ("$<cost>"), required level
// ("lvl.<level>") and one of three buttons: owned, buy (while its level is
// reached and it is not owned) or locked (neither).
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace game {

class LicenseCardHandler : public eng::Component {
 public:
  int32_t licenseNumber = 0;
  eng::Ref<eng::Text> licenseNumberText, licenseValueText, requireLevelText;
  eng::Ref<eng::Image> productsImage;
  eng::Ref<eng::Button> ownedButton, buyButton, lockedButton;
  std::string cardName;  // the title word, such as "Licence" or "Expansion"

  eng::Button* BuyButton() const { return buyButton.get(); }
  int32_t LicenseNumber() const { return licenseNumber; }

  void Initialize(int32_t number, int32_t requireLevel, eng::Color productImage, float cost, bool isOwned,
                  bool isUnlocked);
  void UpdateButtonStates(bool isOwned, bool isUnlocked);
  // The buy button's text.
  void ShowTextOnButton(const std::string& text);

  bool WantsUpdate() const override { return false; }
};

}  // namespace game
