/*
 * Checks that a fader raises its CanvasGroup's alpha from 0 to 1 over fadeDuration, and that a new
 * activation or ShowPanel starts over. The fixture adds the fader to an active panel, so a fade is
 * already running when a test begins. A step lasts 1/120 s, so the expected alpha is steps / 120 /
 * fadeDuration.
 */
#include <gtest/gtest.h>

#include "engine/UI.h"
#include "game/core/PanelFader.h"
#include "tests/support/TestWorld.h"

namespace {

class PanelFaderTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    panel = &scene().CreateGameObject("TutorialPanel");
    group = &panel->AddComponent<eng::CanvasGroup>();
    fader = &panel->AddComponent<game::PanelFader>();
  }
  eng::GameObject* panel = nullptr;
  eng::CanvasGroup* group = nullptr;
  game::PanelFader* fader = nullptr;
};

TEST_F(PanelFaderTest, FadesInOverItsDurationFromActivation) {
  ASSERT_EQ(fader->CanvasGroup(), group);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_TRUE(group->blocksRaycasts) << "input is blocked while it fades";
  EXPECT_TRUE(fader->IsFading());

  Step(60);  // 0.5 s of the default 1 s
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
  // One step more than the 60 still due, so rounding in the summed time cannot leave the fade just
  // short of its end.
  Step(61);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_FALSE(fader->IsFading());
}

TEST_F(PanelFaderTest, EveryActivationAndShowPanelRestartsFromZero) {
  // Set while the fade from SetUp runs, and it still counts: 30 steps are 0.25 s, half of 0.5 s.
  fader->fadeDuration = 0.5f;
  Step(30);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);

  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_EQ(group->alpha, 0.0f) << "activated again: from opacity 0";
  EXPECT_TRUE(group->blocksRaycasts);
  Step(12);
  EXPECT_NEAR(group->alpha, 0.2f, 1e-4f);

  fader->ShowPanel();
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(engine->routines().runningCount(), 1u) << "the earlier fade is stopped";
  Step(6);
  EXPECT_NEAR(group->alpha, 0.1f, 1e-4f);
  Step(60);
  EXPECT_EQ(group->alpha, 1.0f);
}

}  // namespace
