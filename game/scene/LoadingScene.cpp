/*
 * Starts loading the main scene in the background, once for each component.
 */
#include "game/scene/LoadingScene.h"

#include "engine/Engine.h"

namespace game {

void LoadingScene::LoadScene() {
  if (_sceneLoadingOperation) return;
  _sceneLoadingOperation = engine().scenes().LoadSceneAsync(MainSceneName);
}

}  // namespace game
