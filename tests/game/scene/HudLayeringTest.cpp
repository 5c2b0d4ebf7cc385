// What the HUD draws over what: the canvas draws its children in order, so an
// open panel must come after the always-shown day display and the day-end
// report after every panel.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "support/GameWorld.h"

namespace {

using testing_support::GameWorldTest;

TEST_F(GameWorldTest, PanelsCoverTheDayDisplayAndTheDayEndReportCoversThePanels) {
  StartGame();
  auto index = [&](const std::string& name) {
    eng::GameObject* object = scene().Find(name, true);
    EXPECT_NE(object, nullptr) << name;
    return object ? object->transform().GetSiblingIndex() : -1;
  };
  const int clock = index("TimeUIManager");
  for (const char* panel : {"InventoryPanel", "TutorialPanels"}) {
    EXPECT_LT(clock, index(panel)) << panel << " draws over the clock";
    EXPECT_LT(index(panel), index("DayEndPanelHandler")) << "the report draws over " << panel;
  }
}

}  // namespace
