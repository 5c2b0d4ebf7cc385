#include "game/scene/LoadingScene.h"

#include "engine/Engine.h"

namespace game {

void LoadingScene::LoadScene() { _sceneLoadingOperation = engine().scenes().LoadSceneAsync(MainSceneName); }

}  // namespace game
