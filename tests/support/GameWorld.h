#pragma once
// The real game in a test world: both scenes registered, the loading scene
// started, frames stepped until the main scene has started.
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/daycycle/DailyStatisticsManager.h"
#include "game/scene/Scenes.h"
#include "game/world/ObjectsSpawnManager.h"
#include "support/TestWorld.h"

namespace testing_support {

class GameWorldTest : public WorldTest {
 protected:
  // Loads through the loading scene and steps until the game manager has initialised.
  void StartGame() {
    game::RegisterScenes(engine->scenes());
    engine->scenes().LoadScene(game::LoadingSceneName);
    for (int i = 0; i < 20 && !eng::Log::HasLine("All initializables have been initialized."); ++i) Step();
    ASSERT_TRUE(eng::Log::HasLine("All initializables have been initialized."));
  }
  // Ends this engine (quit, as the application would) and starts a new one on the same folder.
  void Restart() {
    engine->Quit();
    engine.reset();
    eng::Log::ClearCaptured();
    engine = MakeEngine(dir.path);
    StartGame();
  }
  game::GameManager& gm() { return *game::GameManager::instance.get(); }
};

}  // namespace testing_support
