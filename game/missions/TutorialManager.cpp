#include "game/missions/TutorialManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace game {

void TutorialManager::Initialize() {
  eng::SettingsStore& settings = engine().settings();
  if (settings.HasKey(CurrentTutorialIndexKey))
    currentTutorialIndex = settings.GetInt(CurrentTutorialIndexKey, 0);
  else
    eng::Log::Info("No Tutorial data found!");
  isTutorialCompleted = settings.GetInt(IsTutorialCompletedKey, 0) == 1;
  eng::Log::Debug("TutorialManager initialised.");
}

}  // namespace game
