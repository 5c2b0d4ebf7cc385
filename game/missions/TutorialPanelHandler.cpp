#include "game/missions/TutorialPanelHandler.h"

#include "engine/GameObject.h"
#include "game/core/PanelFader.h"
#include "game/missions/TutorialManager.h"

namespace game {

void TutorialPanelHandler::ShowCurrentTutorialPanel(int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= tutorialPanels.size()) return;
  if (eng::GameObject* panel = tutorialPanels[static_cast<size_t>(i)].get()) panel->SetActive(true);
  if (PanelFader* fader = panelFader.get()) fader->gameObject().SetActive(true);
}

void TutorialPanelHandler::HideCurrentPanel(int32_t i) {
  if (i >= 0 && static_cast<size_t>(i) < tutorialPanels.size())
    if (eng::GameObject* panel = tutorialPanels[static_cast<size_t>(i)].get()) panel->SetActive(false);
  if (PanelFader* fader = panelFader.get()) fader->gameObject().SetActive(false);
  ActiveNextTutorial();
}

void TutorialPanelHandler::ActiveNextTutorial() {
  if (TutorialManager* tutorial = tutorialManager.get()) tutorial->ActiveNextTutorial(false);
}

}  // namespace game
