/*
 * Checks that state shared by the whole class does not outlive the main scene. The test fills that
 * state first, with two listeners that are never removed, the two manager instances and the
 * progress record, and then tears the scene down by the way its parameter names. Afterwards the
 * instances must be gone and the ten events must have no subscribers left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/EventManager.h"
#include "game/world/SaveData.h"
#include "game/world/SaveSystem.h"
#include "support/GameWorld.h"

namespace {

using game::EventManager;

// A subscriber that never takes itself off, as a faulty listener would.
struct Stray {
  void Hit() {}
  void Mission(int32_t) {}
};

class ClassWideStateTest : public testing_support::GameWorldTest,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(ClassWideStateTest, IsEmptyOnceTheMainSceneIsTornDown) {
  StartGame();
  Stray stray;
  EventManager::OnDayStart.Add(&stray, &Stray::Hit);
  EventManager::ShowNewMission.Add(&stray, &Stray::Mission);
  ASSERT_TRUE(game::GameManager::instance);
  ASSERT_TRUE(game::SaveSystem::instance);
  // Creates the record if there is none yet; otherwise the HasInstance() check below could pass
  // without any teardown.
  game::SaveData::Instance();

  if (std::string(GetParam()) == "quit")
    engine->Quit();
  else
    ASSERT_TRUE(engine->scenes().LoadScene(game::LoadingSceneName));

  EXPECT_FALSE(game::GameManager::instance);
  EXPECT_FALSE(game::SaveSystem::instance);
  EXPECT_FALSE(game::SaveData::HasInstance());
  const std::vector<size_t> counts = {
      EventManager::OnDayStart.count(),      EventManager::OnDayEnd.count(),
      EventManager::OnCustomerAdded.count(), EventManager::OnLevelUp.count(),
      EventManager::CheckNewItemsAvailable.count(), EventManager::OnTaskCompleteShowNextTutorial.count(),
      EventManager::OnCheckHighLightedTag.count(),  EventManager::ShowNewMission.count(),
      EventManager::OnItemUnlocked.count(),  EventManager::OnCompleteTutorialTask.count(),
  };
  EXPECT_EQ(counts, std::vector<size_t>(10, 0));
}

// Test names may not contain spaces, so "another scene" is renamed; the first letter is enough to
// tell the two values apart.
INSTANTIATE_TEST_SUITE_P(Teardown, ClassWideStateTest, ::testing::Values("quit", "another scene"),
                         [](const auto& info) { return std::string(info.param[0] == 'q' ? "Quit" : "SceneChange"); });

}  // namespace
