#pragma once
// LoadingScene: the first scene's one behaviour. When it starts it loads
// "MainScene" in the background; the main scene replaces it when ready.
#include <memory>

#include "engine/Component.h"
#include "engine/SceneManager.h"

namespace game {

class LoadingScene : public eng::Component {
 public:
  static constexpr const char* MainSceneName = "MainScene";

  void LoadScene();
  const std::shared_ptr<eng::AsyncOperation>& operation() const { return _sceneLoadingOperation; }

  void Start() override { LoadScene(); }
  bool WantsUpdate() const override { return false; }

 private:
  std::shared_ptr<eng::AsyncOperation> _sceneLoadingOperation;
};

}  // namespace game
