/*
 * Shows one tutorial panel at a time with an optional dimming fader, and passes control back to
 * the tutorial manager when a panel is hidden. The manager's delayed step display calls
 * ShowCurrentTutorialPanel; HideCurrentPanel closes the loop by advancing the step.
 */
#include "game/missions/TutorialPanelHandler.h"

#include "engine/GameObject.h"
#include "game/core/PanelFader.h"
#include "game/missions/TutorialManager.h"

namespace game {

void TutorialPanelHandler::ShowCurrentTutorialPanel(int32_t i) {
  // A step without a slot in the list returns early, leaving the panels and fader as they are.
  if (i < 0 || static_cast<size_t>(i) >= tutorialPanels.size()) return;
  for (size_t k = 0; k < tutorialPanels.size(); ++k)
    if (eng::GameObject* other = tutorialPanels[k].get(); other && k != static_cast<size_t>(i)) other->SetActive(false);
  if (eng::GameObject* panel = tutorialPanels[static_cast<size_t>(i)].get()) panel->SetActive(true);
  // A step past the end of panelDims dims: with two entries, step 2 shows the fader.
  const bool dims = static_cast<size_t>(i) >= panelDims.size() || panelDims[static_cast<size_t>(i)];
  if (PanelFader* fader = panelFader.get()) fader->gameObject().SetActive(dims);
}

void TutorialPanelHandler::HideCurrentPanel(int32_t i) {
  if (i < 0) i = ShownPanel();
  if (i >= 0 && static_cast<size_t>(i) < tutorialPanels.size())
    if (eng::GameObject* panel = tutorialPanels[static_cast<size_t>(i)].get()) panel->SetActive(false);
  if (PanelFader* fader = panelFader.get()) fader->gameObject().SetActive(false);
  ActiveNextTutorial();
}

void TutorialPanelHandler::ActiveNextTutorial() {
  if (TutorialManager* tutorial = tutorialManager.get()) tutorial->ActiveNextTutorial(false);
}

int32_t TutorialPanelHandler::ShownPanel() const {
  // If several panels are on, the lowest index wins.
  for (size_t i = 0; i < tutorialPanels.size(); ++i)
    if (const eng::GameObject* p = tutorialPanels[i].get(); p && p->activeSelf()) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace game
