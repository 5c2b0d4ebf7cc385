#pragma once
// LoadingScene: the first scene's one behaviour. When it starts it loads
// "MainScene" in the background; the main scene replaces it when ready. With
// the start screen it waits until the player chooses to play.
#include <memory>

#include "engine/Component.h"
#include "engine/SceneManager.h"

namespace game {

class LoadingScene : public eng::Component {
 public:
  static constexpr const char* MainSceneName = "MainScene";

  // True: Start does not load; the start screen calls LoadScene.
  bool waitsForStartScreen = false;

  // Loads once; a second call keeps the first load.
  void LoadScene();
  const std::shared_ptr<eng::AsyncOperation>& operation() const { return _sceneLoadingOperation; }

  void Start() override {
    if (!waitsForStartScreen) LoadScene();
  }
  bool WantsUpdate() const override { return false; }

 private:
  std::shared_ptr<eng::AsyncOperation> _sceneLoadingOperation;
};

}  // namespace game
