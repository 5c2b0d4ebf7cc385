#include <gtest/gtest.h>

#include "desktop/InputMapper.h"
#include "engine/GameObject.h"
#include "support/TestWorld.h"

namespace {

using desktop::InputMapper;

SDL_Event MouseButton(bool down, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Motion(int x, int y, int dx, int dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}

SDL_Event KeyEvent(bool down, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// A 960x540 window (half the reference size) with a few HUD widgets.
class InputMapperTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    mapper = std::make_unique<InputMapper>(engine->input(), scene());
    mapper->SetScreen({960, 540}, 1.0f);
    engine->input().screenSize = {960, 540};
  }
  eng::Button& AddButton(const std::string& name, glm::vec2 refPos, int* clicks) {
    auto& b = scene().CreateGameObject(name).AddComponent<eng::Button>();
    b.position = refPos;
    b.size = {200, 100};
    b.AddListener([clicks] { ++*clicks; });
    return b;
  }
  void Feed(const SDL_Event& e) { mapper->HandleEvent(e); }
  void Click(int x, int y) {
    Feed(MouseButton(true, SDL_BUTTON_LEFT, x, y));
    Feed(MouseButton(false, SDL_BUTTON_LEFT, x, y));
  }
  // One engine frame between two batches of events, as the client runs them.
  void NextFrame() {
    engine->Step(1.0f / 120.0f);
    mapper->BeginFrame();
  }
  eng::Input& input() { return engine->input(); }

  std::unique_ptr<InputMapper> mapper;
};

TEST_F(InputMapperTest, LeftButtonIsTouchZeroAndAQuickClickStillBegins) {
  Feed(MouseButton(true, SDL_BUTTON_LEFT, 400, 300));
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0)->phase, eng::TouchPhase::Began);
  EXPECT_EQ(input().GetTouch(0)->position, glm::vec2(400, 300));
  EXPECT_TRUE(input().GetPointerButton(0));
  NextFrame();
  Feed(Motion(420, 310, 20, 10));
  EXPECT_EQ(input().GetTouch(0)->phase, eng::TouchPhase::Moved);
  EXPECT_EQ(input().lookDelta(), glm::vec2(0.0f)) << "a left drag is not looking";
  Feed(MouseButton(false, SDL_BUTTON_LEFT, 420, 310));
  EXPECT_EQ(input().GetTouch(0)->phase, eng::TouchPhase::Ended);
  NextFrame();
  EXPECT_EQ(input().touchCount(), 0);

  // Down and up between the same two frames: the frame still sees it begin.
  Click(100, 100);
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0)->phase, eng::TouchPhase::Began);
  NextFrame();
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0)->phase, eng::TouchPhase::Ended);
  EXPECT_FALSE(input().GetPointerButton(0));
}

TEST_F(InputMapperTest, PressesOnHudButtonsClickThemAndNeverReachTheWorld) {
  int buy = 0, off = 0;
  AddButton("Buy", {300, 900}, &buy);  // window rect (100..200, 425..475)
  AddButton("Off", {1500, 900}, &off).interactable = false;

  Click(150, 450);
  EXPECT_EQ(buy, 1);
  EXPECT_EQ(input().touchCount(), 0);
  EXPECT_FALSE(input().GetPointerButton(0));

  // Released elsewhere: no click, and no touch either.
  Feed(MouseButton(true, SDL_BUTTON_LEFT, 150, 450));
  EXPECT_EQ(mapper->pressedButton()->gameObject().name(), "Buy");
  Feed(Motion(600, 100, 450, -350));
  Feed(MouseButton(false, SDL_BUTTON_LEFT, 600, 100));
  EXPECT_EQ(buy, 1);
  EXPECT_EQ(input().touchCount(), 0);

  // Pressed in the world and released on the button: a touch, not a click.
  Feed(MouseButton(true, SDL_BUTTON_LEFT, 600, 100));
  Feed(Motion(150, 450, -450, 350));
  Feed(MouseButton(false, SDL_BUTTON_LEFT, 150, 450));
  EXPECT_EQ(buy, 1);
  EXPECT_EQ(input().touchCount(), 1);
  NextFrame();
  NextFrame();

  // A shown but disabled button does nothing and still keeps the press.
  Click(750, 450);
  EXPECT_EQ(off, 0);
  EXPECT_EQ(input().touchCount(), 0);
}

// A report panel shown over the End day button: a click on the panel ends no
// day and taps nothing in the world.
TEST_F(InputMapperTest, AClickOnAPanelReachesNeitherTheButtonBeneathNorTheWorld) {
  int endDay = 0;
  AddButton("EndDay", {300, 900}, &endDay);  // window rect (100..200, 425..475)
  auto& report = scene().CreateGameObject("DayEndMain").AddComponent<eng::Image>();
  report.position = {400, 800};
  report.size = {600, 400};
  Click(150, 450);
  EXPECT_EQ(endDay, 0);
  EXPECT_EQ(input().touchCount(), 0);
  EXPECT_EQ(mapper->pressedButton(), nullptr);
  report.gameObject().SetActive(false);
  Click(150, 450);
  EXPECT_EQ(endDay, 1) << "with the panel gone the button is reached";
}

TEST_F(InputMapperTest, MovementKeysDriveTheJoystick) {
  struct Case {
    std::vector<SDL_Keycode> held;
    glm::vec2 stick;
  };
  const float d = std::sqrt(0.5f);
  const Case cases[] = {
      {{SDLK_w}, {0, 1}},
      {{SDLK_s}, {0, -1}},
      {{SDLK_a}, {-1, 0}},
      {{SDLK_RIGHT}, {1, 0}},
      {{SDLK_w, SDLK_d}, {d, d}},
      {{SDLK_DOWN, SDLK_LEFT}, {-d, -d}},
      {{SDLK_w, SDLK_s}, {0, 0}},
      {{SDLK_w, SDLK_UP}, {0, 1}},
  };
  for (const auto& c : cases) {
    for (auto k : c.held) Feed(KeyEvent(true, k));
    EXPECT_NEAR(input().joystick().x, c.stick.x, 1e-5f);
    EXPECT_NEAR(input().joystick().y, c.stick.y, 1e-5f);
    for (auto k : c.held) Feed(KeyEvent(false, k));
    EXPECT_EQ(input().joystick(), glm::vec2(0.0f));
  }
  Feed(KeyEvent(true, SDLK_w));
  EXPECT_TRUE(input().GetKey("W"));
}

TEST_F(InputMapperTest, ActionKeysPressTheFirstButtonAPlayerCouldPress) {
  int pick = 0, leave = 0, openSettings = 0, closeSettings = 0, open = 0, close = 0;
  AddButton("pickButton", {1700, 900}, &pick);
  auto& leaveButton = AddButton("leaveCounterButton", {100, 100}, &leave);
  AddButton("OpenSettings", {1800, 100}, &openSettings);
  AddButton("CloseSettings", {900, 200}, &closeSettings).gameObject().SetActive(false);
  AddButton("openButton", {500, 900}, &open).interactable = false;
  AddButton("closeButton", {700, 900}, &close);

  Feed(KeyEvent(true, SDLK_e));
  Feed(KeyEvent(true, SDLK_e, true));  // held: the repeat is not a second press
  Feed(KeyEvent(false, SDLK_e));
  EXPECT_EQ(pick, 1);
  EXPECT_TRUE(input().GetKeyDown("E"));

  Feed(KeyEvent(true, SDLK_f));
  EXPECT_EQ(open, 0);
  EXPECT_EQ(close, 1) << "the open button is not interactable, so F closes";

  Feed(KeyEvent(true, SDLK_ESCAPE));
  Feed(KeyEvent(false, SDLK_ESCAPE));
  EXPECT_EQ(leave, 1);
  EXPECT_EQ(openSettings, 0) << "leaving the counter comes first";
  leaveButton.gameObject().SetActive(false);
  Feed(KeyEvent(true, SDLK_ESCAPE));
  EXPECT_EQ(openSettings, 1);
  EXPECT_EQ(closeSettings, 0);

  Feed(KeyEvent(true, SDLK_q));  // no throw button in this scene: nothing to press
  EXPECT_TRUE(input().GetKey("Q"));
}

// The number pad stands for the main keys; Enter confirms on any shown panel,
// a name ending in * standing for every button so named.
TEST_F(InputMapperTest, NumberPadKeysAndEnterPressTheirPanelButtons) {
  int drawerHalf = 0, tutorialOk = 0, nextDay = 0;
  auto& drawer = AddButton("Cash_0.5", {600, 300}, &drawerHalf);
  AddButton("tutorialNextButton3", {960, 300}, &tutorialOk);
  AddButton("NextDayButton", {960, 700}, &nextDay);
  Feed(KeyEvent(true, SDLK_KP_5));
  EXPECT_TRUE(input().GetKey("Keypad 5")) << "the game still reads the key by its own name";
  Feed(KeyEvent(false, SDLK_KP_5));
  Feed(KeyEvent(true, SDLK_5));
  EXPECT_EQ(drawerHalf, 2);
  drawer.gameObject().SetActive(false);

  Feed(KeyEvent(true, SDLK_KP_ENTER));
  Feed(KeyEvent(false, SDLK_KP_ENTER));
  EXPECT_EQ(tutorialOk, 1);
  EXPECT_EQ(nextDay, 0);
  scene().Find("tutorialNextButton3")->SetActive(false);
  Feed(KeyEvent(true, SDLK_RETURN));
  EXPECT_EQ(nextDay, 1);
}

// [ and ] walk a focus through what can be pressed now, in draw order, and
// Enter, - and = act on it.
TEST_F(InputMapperTest, TheKeyboardFocusReachesEveryPressableButtonAndSlider) {
  int a = 0, b = 0, c = 0, hidden = 0, nextDay = 0;
  AddButton("A", {200, 200}, &a);
  AddButton("Off", {400, 200}, &hidden).interactable = false;
  AddButton("B", {600, 200}, &b);
  AddButton("Hidden", {800, 200}, &hidden).gameObject().SetActive(false);
  auto& slider = scene().CreateGameObject("Slider").AddComponent<eng::Slider>();
  slider.position = {960, 700};
  slider.size = {400, 40};
  slider.minValue = 0;
  slider.maxValue = 10;
  auto& cButton = AddButton("C", {1200, 200}, &c);
  AddButton("NextDayButton", {1500, 900}, &nextDay);
  EXPECT_EQ(mapper->focused(), nullptr);

  const struct {
    SDL_Keycode key;
    const char* focus;
  } steps[] = {{SDLK_RIGHTBRACKET, "A"},      {SDLK_RIGHTBRACKET, "B"}, {SDLK_RIGHTBRACKET, "Slider"},
               {SDLK_RIGHTBRACKET, "C"},      {SDLK_RIGHTBRACKET, "NextDayButton"},
               {SDLK_RIGHTBRACKET, "A"},  // round again
               {SDLK_LEFTBRACKET, "NextDayButton"}, {SDLK_LEFTBRACKET, "C"}};
  for (const auto& step : steps) {
    Feed(KeyEvent(true, step.key));
    Feed(KeyEvent(false, step.key));
    ASSERT_NE(mapper->focused(), nullptr);
    EXPECT_EQ(mapper->focused()->gameObject().name(), step.focus);
  }
  Feed(KeyEvent(true, SDLK_RETURN));
  EXPECT_EQ(c, 1);
  EXPECT_EQ(nextDay, 0) << "Enter presses the focus, not the confirm buttons";

  Feed(KeyEvent(true, SDLK_LEFTBRACKET));  // the slider
  Feed(KeyEvent(true, SDLK_EQUALS));
  Feed(KeyEvent(true, SDLK_EQUALS));
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
  Feed(KeyEvent(true, SDLK_MINUS));
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);

  // A focused widget that goes away lets the keys do their own work again.
  Feed(KeyEvent(true, SDLK_RIGHTBRACKET));
  cButton.gameObject().SetActive(false);
  EXPECT_EQ(mapper->focused(), nullptr);
  Feed(KeyEvent(true, SDLK_RETURN));
  EXPECT_EQ(nextDay, 1);
  EXPECT_EQ(a + b + hidden, 0);
}

// T is a press at the crosshair: a touch at the centre from key down to key up,
// or the HUD button there.
TEST_F(InputMapperTest, TTapsAtTheScreenCentre) {
  Feed(KeyEvent(true, SDLK_t));
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0)->position, glm::vec2(480, 270));
  NextFrame();
  Feed(KeyEvent(false, SDLK_t));
  EXPECT_EQ(input().GetTouch(0)->phase, eng::TouchPhase::Ended);
  NextFrame();
  int centre = 0;
  AddButton("Centre", {960, 540}, &centre);
  Feed(KeyEvent(true, SDLK_t));
  Feed(KeyEvent(false, SDLK_t));
  EXPECT_EQ(centre, 1);
  EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(InputMapperTest, LookingByMotionWhileCapturedAndByRightDragWhileFree) {
  Feed(Motion(500, 300, 7, -3));
  EXPECT_EQ(input().lookDelta(), glm::vec2(0.0f)) << "a free cursor only looks with the right button";
  Feed(MouseButton(true, SDL_BUTTON_RIGHT, 500, 300));
  Feed(Motion(510, 290, 10, -10));
  EXPECT_EQ(input().lookDelta(), glm::vec2(10, -10));
  Feed(MouseButton(false, SDL_BUTTON_RIGHT, 510, 290));
  NextFrame();

  mapper->SetCursorCaptured(true);
  Feed(Motion(510, 290, 4, 6));
  Feed(Motion(510, 290, 1, -2));
  EXPECT_EQ(input().lookDelta(), glm::vec2(5, 4));
  // A captured cursor taps where the crosshair is.
  Click(10, 10);
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0)->position, glm::vec2(480, 270));
}

TEST_F(InputMapperTest, DraggingASliderSetsItsValue) {
  auto& s = scene().CreateGameObject("Sensitivity").AddComponent<eng::Slider>();
  s.position = {960, 540};
  s.size = {400, 40};  // window x 380..580
  s.minValue = 10;
  s.maxValue = 30;
  std::vector<float> seen;
  s.AddListener([&](float v) { seen.push_back(v); });
  Feed(MouseButton(true, SDL_BUTTON_LEFT, 430, 270));
  EXPECT_FLOAT_EQ(s.value(), 15.0f);
  Feed(Motion(530, 280, 100, 10));
  EXPECT_FLOAT_EQ(s.value(), 25.0f);
  Feed(Motion(900, 280, 370, 0));
  EXPECT_FLOAT_EQ(s.value(), 30.0f);
  Feed(MouseButton(false, SDL_BUTTON_LEFT, 900, 280));
  Feed(Motion(400, 280, -500, 0));
  EXPECT_FLOAT_EQ(s.value(), 30.0f) << "released: moving no longer drags";
  EXPECT_EQ(seen, (std::vector<float>{15, 25, 30}));
  EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(InputMapperTest, ReleaseAllLetsGoOfEverything) {
  Feed(KeyEvent(true, SDLK_w));
  Feed(KeyEvent(true, SDLK_LSHIFT));
  Feed(MouseButton(true, SDL_BUTTON_LEFT, 300, 300));
  NextFrame();
  mapper->ReleaseAll();
  EXPECT_FALSE(input().GetKey("W"));
  EXPECT_FALSE(input().GetKey("Left Shift"));
  EXPECT_EQ(input().joystick(), glm::vec2(0.0f));
  EXPECT_FALSE(input().GetPointerButton(0));
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0)->phase, eng::TouchPhase::Ended);
  // The button's release after focus comes back changes nothing.
  Feed(MouseButton(false, SDL_BUTTON_LEFT, 300, 300));
  NextFrame();
  EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(InputMapperTest, AButtonIsHeldFromPressToRelease) {
  int clicks = 0;
  eng::Button& plus = AddButton("Plus", {300, 900}, &clicks);  // window rect (100..200, 425..475)
  Feed(MouseButton(true, SDL_BUTTON_LEFT, 150, 450));
  NextFrame();
  EXPECT_TRUE(plus.IsHeld());
  Feed(MouseButton(false, SDL_BUTTON_LEFT, 150, 450));
  EXPECT_FALSE(plus.IsHeld());
  EXPECT_EQ(clicks, 1);

  // Let go by losing the focus: held no more.
  Feed(MouseButton(true, SDL_BUTTON_LEFT, 150, 450));
  EXPECT_TRUE(plus.IsHeld());
  mapper->ReleaseAll();
  EXPECT_FALSE(plus.IsHeld());

  // A button that cannot be pressed is never held.
  plus.interactable = false;
  Feed(MouseButton(true, SDL_BUTTON_LEFT, 150, 450));
  EXPECT_FALSE(plus.IsHeld());
  Feed(MouseButton(false, SDL_BUTTON_LEFT, 150, 450));
}

}  // namespace
