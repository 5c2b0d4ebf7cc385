#pragma once
// BasePanel: the base of the modal panels (order computer, price panel,
// level-up panel). One modal panel is open at a time: the open flag lives on
// the UiManager, and while it is set the player can neither walk nor look.
// Opening shows the background and the main panel and grows the main panel
// from scale 0 to 1 over OpenDuration seconds (out-quad easing, scaled time).
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

class GameManager;

class BasePanel : public eng::Component {
 public:
  static constexpr float OpenDuration = 0.25f;

  // Opens the panel when no panel is open; when one is, nothing changes (this
  // panel included). Either object may be missing (it is then skipped).
  void ActivePanel(eng::GameObject* bgPanel, eng::GameObject* mainPanel);
  // Hides both and clears the open flag, which frees the player.
  void HidePanel(eng::GameObject* bgPanel, eng::GameObject* mainPanel);

  // Subclasses that override Start call this one.
  void Start() override;
  bool WantsUpdate() const override { return false; }

 protected:
  // The game manager, taken from GameManager::instance when first needed.
  GameManager* GetGameManager();

 private:
  eng::Ref<GameManager> _gameManager;
};

}  // namespace game
