/*
 * Joins the markup of the text pieces in their stored order and sets it on the label once, at
 * Start.
 */
#include "game/core/ChangeDescriptionTextColour.h"

namespace game {

std::string ChangeDescriptionTextColour::BuildDescription() const {
  std::string out;
  for (const TextData& piece : textGroups.texts) out += piece.ToMarkup();
  return out;
}

void ChangeDescriptionTextColour::Start() {
  if (eng::Text* text = descriptionText.get()) text->SetText(BuildDescription());
}

}  // namespace game
