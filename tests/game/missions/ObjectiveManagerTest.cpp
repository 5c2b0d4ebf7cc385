/*
 * Feeds an ObjectiveManager groups read from JSON, lets one step show the start group, then asks
 * for what it cannot show and checks that it logs and leaves the heading alone.
 */
#include <gtest/gtest.h>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "game/missions/ObjectiveManager.h"
#include "support/TestWorld.h"

namespace {

class ObjectiveManagerTest : public testing_support::WorldTest {};

// The display starts on its group 8, with each piece's colour markup and its
// trailing space; a bad index or a missing text only logs.
TEST_F(ObjectiveManagerTest, ShowsItsStartGroupAndLogsWhatItCannotShow) {
  eng::Json list = eng::Json::array();
  // Nine groups give indexes 0 to 8: the start group is the last one, and 9 is the first index out
  // of range.
  for (int i = 0; i < 9; ++i)
    list.push_back(eng::Json{{"heading", "Goal " + std::to_string(i)},
                             {"texts", eng::Json::array({eng::Json{{"content", "Serve"}},
                                                         eng::Json{{"content", "five"}, {"colour", "green"}},
                                                         eng::Json{{"content", "now"}, {"colour", "Red"}}})}});
  eng::GameObject& go = scene().CreateGameObject("Objectives");
  auto& objectives = go.AddComponent<game::ObjectiveManager>();
  objectives.textGroups = game::ReadTextGroups(list);
  auto& heading = scene().CreateGameObject("Heading", &go.transform()).AddComponent<eng::Text>();
  auto& text = scene().CreateGameObject("Text", &go.transform()).AddComponent<eng::Text>();
  objectives.headingText = &heading;
  objectives.displayText = &text;
  // The text objects must be set by now, since this step displays the start group.
  Step();
  EXPECT_EQ(heading.text, "Goal 8");
  EXPECT_EQ(text.text, "<color=#FFFFFF>Serve</color> <color=#00FF00>five</color> <color=#FF0000>now</color> ");

  objectives.DisplayTextGroup(9);
  EXPECT_TRUE(eng::Log::HasLine("Invalid group index."));
  EXPECT_EQ(heading.text, "Goal 8");
  objectives.displayText = nullptr;
  // Group 2 exists, but its heading is not written either: the missing text stops the display
  // before the heading changes.
  objectives.DisplayTextGroup(2);
  EXPECT_TRUE(eng::Log::HasLine("Display Text reference is not assigned."));
  EXPECT_EQ(heading.text, "Goal 8");
}

}  // namespace
