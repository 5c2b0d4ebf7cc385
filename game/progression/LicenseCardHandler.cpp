/*
 * Fills a card's widgets from plain values, passing over those that are not set, and picks the
 * button that fits the owned and unlocked flags.
 */
#include "game/progression/LicenseCardHandler.h"

#include <fmt/format.h>

#include "engine/GameObject.h"

namespace game {

// cardName must be set before this call, since the title is built from it: "Licence" and 2 give
// "Licence 2".
void LicenseCardHandler::Initialize(int32_t number, int32_t requireLevel, eng::Color productImage, float cost,
                                    bool isOwned, bool isUnlocked) {
  licenseNumber = number;
  if (eng::Text* t = licenseNumberText.get()) t->SetText(fmt::format("{} {}", cardName, number));
  if (eng::Image* image = productsImage.get()) image->color = productImage;
  // The price in its plain general decimal form: 150 reads "$150", 2.5 "$2.5".
  if (eng::Text* t = licenseValueText.get()) t->SetText(fmt::format("${}", cost));
  UpdateButtonStates(isOwned, isUnlocked);
  if (eng::Text* t = requireLevelText.get()) t->SetText(fmt::format("lvl.{}", requireLevel));
}

// The three conditions exclude each other and cover every case. Owned wins: an owned card whose
// level is not reached shows the owned button, not the locked one.
void LicenseCardHandler::UpdateButtonStates(bool isOwned, bool isUnlocked) {
  if (eng::Button* b = ownedButton.get()) b->gameObject().SetActive(isOwned);
  if (eng::Button* b = buyButton.get()) b->gameObject().SetActive(isUnlocked && !isOwned);
  if (eng::Button* b = lockedButton.get()) b->gameObject().SetActive(!isOwned && !isUnlocked);
}

void LicenseCardHandler::ShowTextOnButton(const std::string& text) {
  if (eng::Button* b = buyButton.get()) b->label = text;
}

}  // namespace game
