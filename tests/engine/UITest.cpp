/*
 * Puts a button under a canvas group, changes one thing about either, and checks that the button's
 * own answer, the result of a click and the listener agree on whether a press counts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "support/TestWorld.h"

namespace {

using testing_support::WorldTest;

// A press acts exactly when a player could make it: the button is shown,
// switched on and not blocked or faded out by a canvas group above it.
TEST_F(WorldTest, ButtonActsOnlyWhileAPlayerCouldPressIt) {
  struct Case {
    const char* what;
    // Runs on a fresh panel whose button already has its listener, so each case differs from the
    // plain one by a single setting.
    std::function<void(eng::CanvasGroup&, eng::Button&)> change;
    bool acts;
  };
  const Case cases[] = {
      {"shown", [](eng::CanvasGroup&, eng::Button&) {}, true},
      {"half faded", [](eng::CanvasGroup& g, eng::Button&) { g.alpha = 0.5f; }, true},
      {"faded out", [](eng::CanvasGroup& g, eng::Button&) { g.alpha = 0.0f; }, false},
      {"group not interactable", [](eng::CanvasGroup& g, eng::Button&) { g.interactable = false; }, false},
      {"group lets input through", [](eng::CanvasGroup& g, eng::Button&) { g.blocksRaycasts = false; }, false},
      {"button not interactable", [](eng::CanvasGroup&, eng::Button& b) { b.interactable = false; }, false},
      {"button hidden", [](eng::CanvasGroup&, eng::Button& b) { b.gameObject().SetActive(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::GameObject& panel = scene().CreateGameObject("Panel");
    auto& group = panel.AddComponent<eng::CanvasGroup>();
    auto& button = scene().CreateGameObject("Button", &panel.transform()).AddComponent<eng::Button>();
    int presses = 0;
    // The listener must be called exactly when Click reports success, so both are checked.
    button.AddListener([&presses] { ++presses; });
    c.change(group, button);
    EXPECT_EQ(button.IsInteractable(), c.acts);
    EXPECT_EQ(button.Click(), c.acts);
    EXPECT_EQ(presses, c.acts ? 1 : 0);
    // Destroying the panel and stepping sweeps the button away with it, before the counter its
    // listener refers to goes out of scope.
    scene().Destroy(panel);
    Step();
  }
}

}  // namespace
