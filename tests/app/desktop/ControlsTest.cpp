#include <gtest/gtest.h>

#include "desktop/Controls.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "support/GameWorld.h"

namespace {

// The README's controls table lists what the F1 overlay lists, row for row.
TEST(ControlsTest, TheReadmeListsEveryControl) {
  auto readme = eng::Files::ReadText(std::string(SHOPKEEPER_ASSETS_DIR) + "/../README.md");
  ASSERT_TRUE(readme);
  for (const auto& line : desktop::ControlLines())
    EXPECT_NE(readme->find("| " + line.keys + " | " + line.action + " |"), std::string::npos) << line.keys;
}

}  // namespace

namespace {

// Every button an action key names is one the main scene builds, so no key
// silently presses nothing after a rename (the cheat panel's only with cheats
// on).
class ControlsSceneTest : public testing_support::GameWorldTest {};

TEST_F(ControlsSceneTest, EveryButtonAKeyNamesIsInTheMainScene) {
  StartGame();
  for (const auto& key : desktop::ActionKeys())
    for (std::string name : key.buttons) {
      if (!name.empty() && name.back() == '*') name = name.substr(0, name.size() - 1) + "0";
      eng::GameObject* go = scene().Find(name, true);
      EXPECT_TRUE(go && go->GetComponent<eng::Button>()) << key.key << ": " << name;
    }
}

}  // namespace
