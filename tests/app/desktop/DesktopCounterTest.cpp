// Serving at the cash counter in the window with the default mouse look: the
// cursor is freed while the player stands at the counter, and a left click
// where an item shows rings that item up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Runner.h"
#include "Script.h"
#include "desktop/DesktopClient.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Physics.h"
#include "game/checkout/CashCounterHandler.h"
#include "game/core/GameManager.h"
#include "game/core/ItemManage.h"
#include "game/customers/CustomerManager.h"
#include "support/CounterShop.h"
#include "support/TestWorld.h"

namespace {

using desktop::DesktopClient;
using testing_support::TempDir;

// Script steps drive everything here: while a script runs, the runner's frames call the afterFrame
// hook, which draws the window and feeds it queued SDL events. Input pushed by a test therefore
// has no effect until a later script step lets frames pass.
class DesktopCounterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before StartVideo because SDL reads the driver names when it initialises; the final 1
    // replaces any value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    ASSERT_TRUE(DesktopClient::StartVideo(true, error)) << error;
    // A shop past the tutorial with one customer at the counter holding two items.
    ASSERT_TRUE(testing_support::WriteCounterCustomer(dir.path));
    RunnerOptions o = testing_support::PastTutorialOptions(dir.path, 5);
    o.afterFrame = [this] {
      // The hook is installed before the window exists, so it does nothing until client is set
      // after a successful Open.
      if (!client) return;
      client->Render();
      client->PumpEvents();
    };
    runner = std::make_unique<Runner>(o);
    runner->Start();
    window = std::make_unique<DesktopClient>(runner->engine());
    window->SetModalCheck([r = runner.get()] { return r->WantsFreePointer(); });
    desktop::WindowConfig config;
    config.width = 640;
    config.height = 360;
    config.vsync = false;
    config.mouseLook = true;  // the default look mode
    config.audio = false;
    config.rememberSize = false;
    ASSERT_TRUE(window->Open(config, error)) << error;
    client = window.get();
    client->PumpEvents();
  }
  void TearDown() override {
    // Cleared first so that a frame run while quitting can't draw. The window goes before the
    // runner, whose engine and raw pointer it was given. TearDown also runs after a failed SetUp,
    // hence the check on runner.
    client = nullptr;
    if (runner) runner->Quit();
    window.reset();
    runner.reset();
    SDL_Quit();
  }
  void Run(const std::string& text) {
    ScriptError error;
    auto script = ParseScript(text, error);
    ASSERT_TRUE(script) << error.reason;
    RunScript(*script, *runner);
  }
  double Total() {
    std::string path = dir.path + "/dump.json";
    EXPECT_TRUE(runner->Dump(path));
    auto parsed = eng::ParseJson(eng::Files::ReadText(path).value_or(""));
    // A failed parse gives -1, which matches neither total the test expects.
    return parsed ? (*parsed)["checkout"]["total"].get<double>() : -1.0;
  }
  // Where the counter's first item shows, in window units.
  glm::vec2 FirstItemOnScreen() {
    game::CashCounterHandler* counter = game::GameManager::instance->CashCounterHandler();
    game::ItemManage* item = counter && !counter->allItems.empty() ? counter->allItems.front().get() : nullptr;
    // This point lies outside the window, so the caller's bounds check fails if there is no item.
    if (!item) return glm::vec2(-1.0f);
    eng::GameObject* box = item->Collider();
    eng::GameObject& shown = box && box->activeInHierarchy() ? *box : item->gameObject();
    glm::vec3 centre = shown.transform().position();
    // A box's centre can be offset from its object's origin, so it is taken from local to world
    // space.
    if (auto* c = shown.GetComponent<eng::BoxCollider>()) centre = shown.transform().TransformPoint(c->center);
    glm::vec3 screen = eng::Camera::Main(runner->engine().scene())->WorldToScreenPoint(centre);
    int w = 0, h = 0;
    SDL_GetWindowSize(client->window(), &w, &h);
    glm::vec2 drawable = glm::vec2(client->drawableSize());
    // Scales drawable pixels to the window units of mouse events: with a 640-wide window and a
    // 1280-wide drawable, x = 800 becomes 400.
    return glm::vec2(screen) * glm::vec2(static_cast<float>(w), static_cast<float>(h)) / drawable;
  }
  void Click(glm::vec2 at) {
    // Press and release are separate events with a short wait after each, so frames can handle the
    // press before the release is queued.
    for (bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(at.x);
      e.button.y = static_cast<int>(at.y);
      e.common.timestamp = SDL_GetTicks();
      ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
      Run("wait 0.05\n");
    }
  }

  TempDir dir;
  std::unique_ptr<Runner> runner;
  std::unique_ptr<DesktopClient> window;
  DesktopClient* client = nullptr;
};

TEST_F(DesktopCounterTest, AtTheCounterTheCursorIsFreeAndAClickOnAnItemRingsItUp) {
  Run("wait 0.5\n");
  EXPECT_TRUE(client->input().cursorCaptured()) << "walking about, the mouse looks";
  Run("look-at CashCounter#0\ntap\nwait 2\n");
  ASSERT_FALSE(runner->IsPanelOpen()) << "no panel is open at the counter before the first item is rung up";
  EXPECT_FALSE(client->input().cursorCaptured()) << "at the counter the cursor is free";

  glm::vec2 at = FirstItemOnScreen();
  int w = 0, h = 0;
  SDL_GetWindowSize(client->window(), &w, &h);
  ASSERT_TRUE(at.x > 0 && at.y > 0 && at.x < w && at.y < h) << at.x << "," << at.y;
  // The centre of the 640 by 360 window is (320, 180). An item there would be hit even if the
  // click's own position were ignored, so the test would prove nothing.
  ASSERT_GT(glm::length(at - 0.5f * glm::vec2(w, h)), 10.0f) << "the item shows away from the screen centre";
  // Starting from zero shows that the 2.5 below comes from the click.
  EXPECT_EQ(Total(), 0.0);
  Click(at);
  EXPECT_NEAR(Total(), 2.5, 1e-6) << "the clicked item is rung up";

  Run("press leaveCounterButton\nwait 1\n");
  EXPECT_TRUE(client->input().cursorCaptured()) << "away from the counter the mouse looks again";
}

}  // namespace
