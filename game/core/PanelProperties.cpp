/*
 * Shows enableButton and currentPanel together and disableButton in the opposite state, skipping
 * any reference that is empty.
 */
#include "game/core/PanelProperties.h"

namespace game {

void PanelProperties::OnOffPanel(bool isOn) const {
  if (eng::GameObject* face = enableButton.get()) face->SetActive(isOn);
  if (eng::GameObject* page = currentPanel.get()) page->SetActive(isOn);
  if (eng::GameObject* face = disableButton.get()) face->SetActive(!isOn);
}

}  // namespace game
