/*
 * Opens and closes modal panels under one shared flag on the UiManager. ActivePanel checks the
 * flag before touching any object and sets it last; HidePanel clears it.
 */
#include "game/core/BasePanel.h"

#include "engine/Log.h"
#include "engine/Tween.h"
#include "game/core/GameManager.h"
#include "game/core/UiManager.h"

namespace game {

void BasePanel::Start() { GetGameManager(); }

GameManager* BasePanel::GetGameManager() {
  // Looked up again while the reference is empty, so a manager that appears after Start is still
  // found.
  if (!_gameManager) _gameManager = GameManager::instance;
  return _gameManager.get();
}

void BasePanel::ActivePanel(eng::GameObject* bgPanel, eng::GameObject* mainPanel) {
  GameManager* gm = GetGameManager();
  game::UiManager* ui = gm ? gm->UiManager() : nullptr;
  if (!ui) {
    eng::Log::Error("BasePanel: no UiManager to open the panel with.");
    return;
  }
  if (ui->IsAnyPanelOpened()) return;
  if (bgPanel) bgPanel->SetActive(true);
  if (mainPanel) {
    mainPanel->SetActive(true);
    eng::Transform& t = mainPanel->transform();
    eng::KillTweens(*mainPanel);  // hidden by other means while still growing
    // Set to zero so that each opening grows from nothing, whatever scale the last one left.
    t.SetLocalScale(glm::vec3(0.0f));
    eng::Tween grow = eng::Scale(t, 1.0f, OpenDuration);
    if (grow.valid())
      grow.SetEase(eng::Ease::OutQuad);
    else
      t.SetLocalScale(glm::vec3(1.0f));  // no running scene to animate in: show it at full size
  }
  ui->SetPanelState(true);
}

void BasePanel::HidePanel(eng::GameObject* bgPanel, eng::GameObject* mainPanel) {
  // The objects are hidden before the manager is looked up, so they disappear even when there is
  // no flag to clear.
  if (bgPanel) bgPanel->SetActive(false);
  if (mainPanel) {
    eng::KillTweens(*mainPanel);  // a hidden panel does not go on growing
    mainPanel->SetActive(false);
  }
  GameManager* gm = GetGameManager();
  if (game::UiManager* ui = gm ? gm->UiManager() : nullptr)
    ui->SetPanelState(false);
  else
    eng::Log::Error("BasePanel: no UiManager to close the panel with.");
}

}  // namespace game
