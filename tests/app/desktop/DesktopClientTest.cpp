#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <cstdlib>
#include <utility>

#include "desktop/DesktopClient.h"
#include "desktop/SceneRenderer.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "game/core/PlayerOptions.h"
#include "game/scene/StartScreen.h"
#include "support/TestWorld.h"

namespace {

using desktop::DesktopClient;
using desktop::Pixels;

struct Rgb {
  int r, g, b;
};

Rgb At(const Pixels& p, glm::vec2 at) {
  int x = std::clamp(static_cast<int>(at.x), 0, p.width - 1), y = std::clamp(static_cast<int>(at.y), 0, p.height - 1);
  const uint8_t* px = p.At(x, y);
  return {px[0], px[1], px[2]};
}

bool Near(Rgb c, Rgb want, int tolerance) {
  return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance && std::abs(c.b - want.b) <= tolerance;
}

std::string Str(Rgb c) { return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")"; }

// Sum of channel differences over a square around a point.
long Difference(const Pixels& a, const Pixels& b, glm::vec2 centre, int half) {
  long sum = 0;
  for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y)
    for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half; ++x) {
      if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
      for (int c = 0; c < 3; ++c) sum += std::abs(a.At(x, y)[c] - b.At(x, y)[c]);
    }
  return sum;
}

class PauseRecorder : public eng::Component {
 public:
  std::vector<std::string> calls;
  void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { calls.push_back(focused ? "focus" : "unfocus"); }
  bool WantsUpdate() const override { return false; }
};

// A small shop of our own in a 640x360 off-screen window: a floor, two boxes
// left and right, a see-through ghost, a camera at eye height looking along +Z
// and a HUD button. The light is set so that a face turned up shows exactly
// its own colour.
class DesktopClientTest : public testing_support::WorldTest {
 protected:
  static constexpr Rgb kFloor{204, 128, 51};
  static constexpr Rgb kButton{255, 217, 26};

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    WorldTest::SetUp();
    eng::RenderSettings& rs = engine->renderSettings();
    rs.fog = false;
    rs.ambient = {0.5f, 0.5f, 0.5f, 1};
    rs.sunColor = eng::Color::White();
    rs.sunIntensity = 0.5f;
    rs.sunDirection = {0, -1, 0};

    Box("Floor", {0, -0.1f, 0}, {20, 0.2f, 20}, {0.8f, 0.5f, 0.2f, 1});
    red = &Box("RedBox", {1.5f, 0.5f, 3}, {1, 1, 1}, {1, 0.1f, 0.1f, 1});
    blue = &Box("BlueBox", {-1.5f, 0.5f, 3}, {1, 1, 1}, {0.1f, 0.1f, 1, 1});
    ghost = &Box("Ghost", {-1.0f, 0.3f, 1.0f}, {0.6f, 0.6f, 0.6f}, {0, 1, 0, 0.5f});
    ghost->transparent = true;
    eng::GameObject& eye = scene().CreateGameObject("Eye");
    eye.transform().SetPosition({0, 1.2f, -2});
    camera = &eye.AddComponent<eng::Camera>();

    eng::GameObject& canvas = scene().CreateGameObject("Canvas");
    button = &scene().CreateGameObject("ShopButton", &canvas.transform()).AddComponent<eng::Button>();
    button->position = {300, 900};  // window (100, 300) at 640x360
    button->size = {240, 100};
    button->color = {1.0f, 0.85f, 0.1f, 1};
    button->label = "Shop";
    button->AddListener([this] { ++clicks; });

    client = std::make_unique<DesktopClient>(*engine);
    desktop::WindowConfig config;
    config.width = 640;
    config.height = 360;
    config.vsync = false;
    config.mouseLook = false;
    config.audio = false;
    std::string error;
    ASSERT_TRUE(client->Open(config, error)) << error;
  }
  void TearDown() override {
    client.reset();
    WorldTest::TearDown();
  }
  eng::MeshRenderer& Box(const std::string& name, glm::vec3 at, glm::vec3 size, eng::Color color) {
    eng::GameObject& go = scene().CreateGameObject(name);
    go.transform().SetPosition(at);
    go.transform().SetLocalScale(size);
    auto& mr = go.AddComponent<eng::MeshRenderer>();
    mr.color = color;
    return mr;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      client->PumpEvents();
      engine->Step(1.0f / 120.0f);
      client->Render();
    }
  }
  // Set SHOPKEEPER_TEST_IMAGES to a folder to keep every captured picture.
  Pixels Capture() {
    Pixels p;
    EXPECT_TRUE(client->Capture(p));
    if (const char* keep = std::getenv("SHOPKEEPER_TEST_IMAGES")) {
      std::string name = std::string(keep) + "/" + testing::UnitTest::GetInstance()->current_test_info()->name() +
                         "-" + std::to_string(++captures) + ".png";
      stbi_write_png(name.c_str(), p.width, p.height, 3, p.rgb.data(), p.width * 3);
    }
    return p;
  }
  glm::vec2 ScreenOf(glm::vec3 world) { return glm::vec2(camera->WorldToScreenPoint(world)); }
  void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  void PushMouse(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  void PushWindow(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(client->window());
    Push(e);
  }
  void PushKey(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    Push(e);
  }

  eng::MeshRenderer* red = nullptr;
  eng::MeshRenderer* blue = nullptr;
  eng::MeshRenderer* ghost = nullptr;
  eng::Camera* camera = nullptr;
  eng::Button* button = nullptr;
  int clicks = 0;
  int captures = 0;
  std::unique_ptr<DesktopClient> client;
};

TEST_F(DesktopClientTest, ThePictureShowsTheSceneTheHudAndTheCrosshair) {
  // The flat look, whose light is checked to the value.
  engine->renderSettings().highQuality = false;
  Frames(3);
  Pixels p = Capture();
  ASSERT_EQ(p.width, 640);
  ASSERT_EQ(p.height, 360);
  EXPECT_EQ(engine->input().screenSize, glm::vec2(640, 360));

  // Not blank: more than a handful of colours.
  std::set<int> colours;
  for (int y = 0; y < p.height; y += 4)
    for (int x = 0; x < p.width; x += 4) colours.insert(At(p, {x, y}).r << 16 | At(p, {x, y}).g << 8 | At(p, {x, y}).b);
  EXPECT_GT(colours.size(), 20u);

  glm::vec2 centre(320, 180);
  Rgb below = At(p, centre + glm::vec2(0, 120));
  EXPECT_TRUE(Near(below, kFloor, 6)) << "floor below the centre, got " << Str(below);

  // The crosshair: white at the very centre, dark around its dot.
  Rgb mid = At(p, centre);
  EXPECT_TRUE(mid.r > 220 && mid.g > 220 && mid.b > 220) << Str(mid);
  Rgb sky = At(p, centre + glm::vec2(40, -60));
  EXPECT_LT(sky.r, 220) << "the sky behind it is not white " << Str(sky);

  // +X is to the right on screen (the world is left-handed).
  glm::vec2 r = ScreenOf({1.5f, 0.5f, 2.5f}), b = ScreenOf({-1.5f, 0.5f, 2.5f});
  EXPECT_GT(r.x, 320);
  EXPECT_LT(b.x, 320);
  Rgb redPx = At(p, r), bluePx = At(p, b);
  EXPECT_TRUE(redPx.r > 80 && redPx.r > 3 * redPx.g && redPx.r > 3 * redPx.b) << Str(redPx);
  EXPECT_TRUE(bluePx.b > 80 && bluePx.b > 3 * bluePx.r && bluePx.b > 3 * bluePx.g) << Str(bluePx);

  // The ghost is see-through: its front face tints the floor behind it green.
  Rgb g = At(p, ScreenOf({-1.0f, 0.15f, 0.7f}));
  EXPECT_GT(g.g, g.r) << "green over the floor " << Str(g);
  EXPECT_TRUE(g.r > 60 && g.r < 160) << "the floor shows through, dimmed " << Str(g);

  // The HUD button where the UI model puts it: window rect (60..140, 283..317).
  for (glm::vec2 inside : {glm::vec2(66, 300), glm::vec2(134, 300), glm::vec2(100, 288)})
    EXPECT_TRUE(Near(At(p, inside), kButton, 30)) << inside.x << "," << inside.y << " " << Str(At(p, inside));
  for (glm::vec2 outside : {glm::vec2(54, 300), glm::vec2(146, 300), glm::vec2(100, 324)})
    EXPECT_FALSE(Near(At(p, outside), kButton, 60)) << outside.x << "," << outside.y;
}

// An open panel over the screen centre (a report, the level-up card) hides the
// crosshair: it lies under the HUD's widgets.
TEST_F(DesktopClientTest, AnOpenPanelCoversTheCrosshair) {
  auto& report = scene().CreateGameObject("Report").AddComponent<eng::Image>();
  report.position = {960, 540};
  report.size = {800, 600};
  report.color = {0.1f, 0.1f, 0.2f, 1.0f};
  Frames(1);
  const glm::vec2 centre(320, 180);
  Rgb mid = At(Capture(), centre);
  EXPECT_TRUE(Near(mid, {26, 26, 51}, 8)) << "the panel's colour at the centre " << Str(mid);
  report.gameObject().SetActive(false);
  Frames(1);
  mid = At(Capture(), centre);
  EXPECT_TRUE(mid.r > 220 && mid.g > 220 && mid.b > 220) << "the crosshair shows again " << Str(mid);
}

// The start screen's buttons are picked with the cursor: no crosshair over
// it, and the crosshair is back once the shop replaces it.
TEST_F(DesktopClientTest, NoCrosshairShowsOverTheStartScreen) {
  eng::GameObject& screen = scene().CreateGameObject(game::StartScreen::ObjectName);
  screen.AddComponent<game::StartScreen>();
  const glm::vec2 centre(320, 180);
  Frames(1);
  Rgb mid = At(Capture(), centre);
  EXPECT_FALSE(mid.r > 220 && mid.g > 220 && mid.b > 220) << "no white dot at the centre " << Str(mid);
  screen.SetActive(false);
  Frames(1);
  mid = At(Capture(), centre);
  EXPECT_TRUE(mid.r > 220 && mid.g > 220 && mid.b > 220) << "the crosshair shows again " << Str(mid);
}

// The high look prints a surface's pattern on its colour and lets the sun cast
// shadows; the low look draws the same scene flat and without them.
TEST_F(DesktopClientTest, TheHighLookPrintsPatternsAndCastsShadowsAndTheLowLookDoesNot) {
  scene().Find("Floor")->GetComponent<eng::MeshRenderer>()->surface = eng::Surface::Tiles;
  engine->renderSettings().sunDirection = {0.6f, -1.0f, 0.0f};  // shadows fall towards +X
  auto luma = [](Rgb c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; };
  // Along the floor between the boxes, at the shadow's place right of the red
  // box and at the open floor left of the blue one.
  auto look = [&](bool high, int& lo, int& hi, int& shadow, int& open) {
    engine->renderSettings().highQuality = high;
    Frames(1);
    Pixels p = Capture();
    lo = 255;
    hi = 0;
    for (float x = -0.6f; x <= 0.6f; x += 0.01f) {
      int l = luma(At(p, ScreenOf({x, 0.0f, 3.0f})));
      lo = std::min(lo, l);
      hi = std::max(hi, l);
    }
    shadow = luma(At(p, ScreenOf({2.3f, 0.0f, 2.7f})));
    open = luma(At(p, ScreenOf({-2.3f, 0.0f, 2.7f})));
  };
  int lo = 0, hi = 0, shadow = 0, open = 0;
  look(true, lo, hi, shadow, open);
  EXPECT_LT(lo * 100, hi * 88) << "grout lines between the tiles: " << lo << ".." << hi;
  EXPECT_LT(shadow * 100, open * 75) << "the red box's shadow " << shadow << " against open floor " << open;
  look(false, lo, hi, shadow, open);
  EXPECT_LE(hi - lo, 3) << "a flat floor";
  EXPECT_NEAR(shadow, open, 3) << "no shadows";
}

// A shut box is one mesh: its tape shows in the tape's own colour, plain in
// both looks, over a body in the mesh's colour and pattern.
TEST_F(DesktopClientTest, ATapedBoxDrawsItsTapeAndBodyInOneMesh) {
  red->shape = eng::PrimitiveShape::TapedBox;
  red->surface = eng::Surface::Tiles;
  // The face towards the eye is -Z (at z 2.5): the tape runs down its upper
  // half, a sixth of the box wide, around x 1.5.
  auto spread = [&](const Pixels& p, float x) {
    int lo = 255, hi = 0;
    for (float y = 0.56f; y <= 0.94f; y += 0.004f) {
      int l = At(p, ScreenOf({x, y, 2.5f})).r;  // the red body's grout shows in red
      lo = std::min(lo, l);
      hi = std::max(hi, l);
    }
    return std::pair{lo, hi};
  };
  for (bool high : {false, true}) {
    SCOPED_TRACE(high ? "high" : "low");
    engine->renderSettings().highQuality = high;
    Frames(1);
    Pixels p = Capture();
    EXPECT_EQ(client->drawnMeshes(), 4) << "the floor, two boxes and the ghost";
    Rgb tape = At(p, ScreenOf({1.5f, 0.75f, 2.5f})), below = At(p, ScreenOf({1.5f, 0.25f, 2.5f}));
    Rgb beside = At(p, ScreenOf({1.75f, 0.75f, 2.5f}));
    if (!high) {
      // Lit as a face turned sideways: 0.45 of its colour.
      const Rgb want{static_cast<int>(eng::kTapeColor[0] * 0.45f * 255), static_cast<int>(eng::kTapeColor[1] * 0.45f * 255),
                     static_cast<int>(eng::kTapeColor[2] * 0.45f * 255)};
      EXPECT_TRUE(Near(tape, want, 3)) << "tape " << Str(tape) << " wanted " << Str(want);
    }
    EXPECT_GT(tape.g, 3 * std::max(below.g, beside.g)) << "tape " << Str(tape) << " over the red body";
    EXPECT_NEAR(tape.r * 78, tape.g * 86, 4 * 86) << "the tape's own hue " << Str(tape);
    for (Rgb body : {below, beside})
      EXPECT_TRUE(body.r > 3 * body.g && body.r > 3 * body.b) << "red body " << Str(body);
    auto [tapeLo, tapeHi] = spread(p, 1.5f);
    EXPECT_LE(tapeHi - tapeLo, 3) << "the tape is plain";
    auto [bodyLo, bodyHi] = spread(p, 1.8f);
    if (high)
      EXPECT_GT(bodyHi - bodyLo, 6) << "the body shows its tiles: " << bodyLo << ".." << bodyHi;
    else
      EXPECT_LE(bodyHi - bodyLo, 3) << "the low look is flat";
  }
  // Flattened below the eye, its top shows: the tape runs along it, front to back.
  red->transform().SetLocalScale({1.0f, 0.4f, 1.0f});
  red->transform().SetPosition({1.5f, 0.2f, 3.0f});
  for (bool high : {false, true}) {
    SCOPED_TRACE(high ? "high" : "low");
    engine->renderSettings().highQuality = high;
    Frames(1);
    Pixels p = Capture();
    for (float z : {2.7f, 3.0f, 3.3f}) {
      Rgb tape = At(p, ScreenOf({1.5f, 0.4f, z})), body = At(p, ScreenOf({1.8f, 0.4f, z}));
      EXPECT_GT(tape.g, 3 * body.g) << "tape " << Str(tape) << " on the top, body " << Str(body) << " at z " << z;
      EXPECT_TRUE(body.r > 3 * body.g) << "red top " << Str(body);
    }
  }
}

// The high look leaves the colour uncleared and writes every pixel itself:
// a frame comes out the same whatever the one before it showed.
TEST_F(DesktopClientTest, TheHighLookDrawsEveryPixelWhateverTheFrameBefore) {
  eng::RenderSettings& rs = engine->renderSettings();
  rs.highQuality = true;
  Frames(1);
  const Pixels first = Capture();
  // Low down by the red box, under a magenta sky.
  const glm::vec3 at = camera->position();
  const eng::RenderSettings before = rs;
  camera->transform().SetPosition({3.0f, 0.3f, 2.0f});
  rs.skyTopA = rs.skyTopB = rs.skyBottomA = rs.skyBottomB = {1.0f, 0.0f, 1.0f, 1.0f};
  Frames(1);
  const Pixels elsewhere = Capture();
  camera->transform().SetPosition(at);
  rs = before;
  Frames(1);
  const Pixels again = Capture();
  long changed = 0, differ = 0;
  for (size_t i = 0; i < first.rgb.size(); ++i) {
    changed += first.rgb[i] != elsewhere.rgb[i] ? 1 : 0;
    differ += first.rgb[i] != again.rgb[i] ? 1 : 0;
  }
  EXPECT_GT(changed, static_cast<long>(first.rgb.size() / 2)) << "the view moved";
  EXPECT_EQ(differ, 0);
}

// The sky follows the day's blend in both looks: the high look shows its
// gradient from the horizon up, the low look one colour of it, halfway up.
TEST_F(DesktopClientTest, TheSkyFollowsTheDaysBlendAsAGradientInTheHighLookAndOneColourInTheLow) {
  eng::RenderSettings& rs = engine->renderSettings();
  rs.skyTopA = {0.1f, 0.2f, 0.8f, 1};
  rs.skyBottomA = {0.9f, 0.9f, 0.9f, 1};
  rs.skyTopB = {0.3f, 0.0f, 0.1f, 1};
  rs.skyBottomB = {0.9f, 0.3f, 0.1f, 1};
  auto px = [](eng::Color a, eng::Color b) {
    return Rgb{static_cast<int>((a.r + b.r) * 127.5f + 0.5f), static_cast<int>((a.g + b.g) * 127.5f + 0.5f),
               static_cast<int>((a.b + b.b) * 127.5f + 0.5f)};
  };
  const glm::vec2 up{320, 8}, low{200, 150};  // high in the view, and just above the horizon
  struct Case {
    bool high;
    float blend;
  };
  for (Case c : {Case{false, 0.0f}, Case{false, 1.0f}, Case{true, 0.0f}, Case{true, 1.0f}}) {
    SCOPED_TRACE(std::string(c.high ? "high" : "low") + ", blend " + std::to_string(c.blend));
    rs.highQuality = c.high;
    rs.skyBlend = c.blend;
    Frames(1);
    Pixels p = Capture();
    const eng::Color top = c.blend > 0.5f ? rs.skyTopB : rs.skyTopA;
    const eng::Color bottom = c.blend > 0.5f ? rs.skyBottomB : rs.skyBottomA;
    const Rgb a = At(p, up), b = At(p, low);
    if (c.high) {
      // Nearer the horizon the sky is nearer its horizon colour.
      EXPECT_GT(b.r, a.r + 20) << Str(a) << " above " << Str(b);
      EXPECT_TRUE(Near(b, px(bottom, bottom), 40)) << Str(b);
    } else {
      EXPECT_TRUE(Near(a, px(top, bottom), 3)) << Str(a);
      EXPECT_TRUE(Near(b, px(top, bottom), 3)) << Str(b);
    }
  }
}

// A shadow follows its caster whether the caster has just moved, stands
// still long enough to be kept with the still casters, or leaves.
TEST_F(DesktopClientTest, AShadowFollowsItsCasterAsItMovesStandsAndLeaves) {
  engine->renderSettings().highQuality = true;
  engine->renderSettings().sunDirection = {0.6f, -1.0f, 0.0f};  // shadows fall towards +X
  auto luma = [](Rgb c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; };
  // Floor just right of the red box where it stands at first and where it is
  // moved to (left of the blue box), and open floor in front of both.
  const glm::vec3 first{2.3f, 0.0f, 2.7f}, moved{-2.7f, 0.0f, 2.7f}, open{0.3f, 0.0f, 1.5f};
  const glm::vec3 there{1.5f, 0.5f, 3.0f}, here{-3.5f, 0.5f, 3.0f};
  const int settle = desktop::SceneRenderer::kCasterSettleFrames + 2;
  struct Step {
    const char* what;
    glm::vec3 boxAt;
    bool shown;
    int frames;
    bool darkAtFirst, darkAtMoved;
  };
  const Step steps[] = {
      {"standing still", there, true, settle, true, false},
      {"just moved away", here, true, 1, false, true},
      {"moving back", there, true, 1, true, false},
      {"moved again and standing", here, true, settle, false, true},
      {"gone after standing", here, false, 1, false, false},
      {"back and moving", there, true, 1, true, false},
      {"gone while moving", there, false, 1, false, false},
  };
  for (const Step& step : steps) {
    red->transform().SetPosition(step.boxAt);
    red->gameObject().SetActive(step.shown);
    Frames(step.frames);
    Pixels p = Capture();
    const int lit = luma(At(p, ScreenOf(open)));
    for (auto [where, dark] : {std::pair{first, step.darkAtFirst}, std::pair{moved, step.darkAtMoved}}) {
      const int l = luma(At(p, ScreenOf(where)));
      if (dark)
        EXPECT_LT(l * 100, lit * 75) << step.what << ": shadow at x " << where.x << " z " << where.z << ", " << l
                                     << " against open floor " << lit;
      else
        EXPECT_GT(l * 100, lit * 92) << step.what << ": no shadow at x " << where.x << " z " << where.z << ", " << l
                                     << " against open floor " << lit;
    }
  }
}

TEST_F(DesktopClientTest, OutlinesLabelsAndTheControlsOverlayShowUp) {
  Frames(1);
  Pixels plain = Capture();

  auto& outline = blue->gameObject().AddComponent<eng::Outline>();
  outline.highlighted = true;
  outline.glow = eng::Color::Green();
  Pixels glowing = Capture();
  // A bright green line just outside the box's left edge, fading out a few pixels further.
  glm::vec2 edge = ScreenOf({-2.0f, 0.5f, 2.5f});
  int brightest = 0;
  for (int dx = 1; dx <= 6; ++dx) {
    glm::vec2 at = edge - glm::vec2(dx, 0);
    brightest = std::max(brightest, At(glowing, at).g - At(plain, at).g);
  }
  EXPECT_GT(brightest, 100) << "no green line left of the box";
  glm::vec2 away = edge - glm::vec2(12, 0);
  EXPECT_TRUE(Near(At(glowing, away), At(plain, away), 3)) << "the glow stays near the edge";
  outline.glow = eng::Color::Red();
  outline.filled = true;
  Pixels filled = Capture();
  Rgb face = At(filled, ScreenOf({-1.5f, 0.5f, 2.5f}));
  EXPECT_GT(face.r, At(plain, ScreenOf({-1.5f, 0.5f, 2.5f})).r + 40) << "red overlay on the face " << Str(face);
  outline.highlighted = outline.filled = false;

  eng::GameObject& tag = scene().CreateGameObject("PriceTag");
  tag.transform().SetPosition({1.5f, 1.6f, 3.0f});
  auto& label = tag.AddComponent<eng::WorldLabel>();
  label.text = "$4.50";
  Pixels labelled = Capture();
  EXPECT_GT(Difference(plain, labelled, ScreenOf(tag.transform().position()), 12), 3000);
  label.maxDistance = 2.0f;  // too far away now
  Pixels far = Capture();
  EXPECT_LT(Difference(plain, far, ScreenOf(tag.transform().position()), 12), 300);

  PushKey(SDLK_F1);
  Frames(1);  // an auto-sized panel measures itself in its first frame
  EXPECT_TRUE(client->controlsShown());
  Pixels overlay = Capture();
  EXPECT_GT(Difference(plain, overlay, {320, 120}, 20), 20000);
}

TEST_F(DesktopClientTest, MeshesOutOfViewAreSkippedAndMirroredMeshesKeepTheirFaces) {
  Frames(1);
  Pixels plain = Capture();
  EXPECT_EQ(client->drawnMeshes(), 4) << "the floor, two boxes and the ghost";

  // Wholly out of view: behind the eye, far to the side, past the far plane.
  // None is drawn, and the picture does not change.
  Box("Behind", {0, 1, -6}, {1, 1, 1}, eng::Color::White());
  Box("Aside", {40, 1, 3}, {1, 1, 1}, eng::Color::White());
  Box("Beyond", {0, 1, 400}, {1, 1, 1}, eng::Color::White());
  Pixels hidden = Capture();
  EXPECT_EQ(client->drawnMeshes(), 4);
  EXPECT_EQ(plain.rgb, hidden.rgb);

  // Its centre out of view, its right side in it near the left edge: drawn.
  Box("Edge", {-6.5f, 0.5f, 3}, {3, 1, 3}, {1, 0, 1, 1});
  Pixels edge = Capture();
  EXPECT_EQ(client->drawnMeshes(), 5);
  Rgb side = At(edge, ScreenOf({-5.0f, 0.5f, 4.0f}) + glm::vec2(2, 0));
  EXPECT_TRUE(side.r > 60 && side.b > 60 && side.g < 30) << "the magenta side shows " << Str(side);

  // A mirrored box (negative scale) shows its outer faces like its twin.
  blue->transform().SetLocalScale({-1, 1, 1});
  Pixels mirrored = Capture();
  for (glm::vec3 face : {glm::vec3(-1.5f, 1.0f, 3.0f), glm::vec3(-1.5f, 0.5f, 2.5f)}) {
    glm::vec2 at = ScreenOf(face) + glm::vec2(0, face.y == 1.0f ? 2 : 0);
    EXPECT_TRUE(Near(At(mirrored, at), At(edge, at), 2)) << Str(At(mirrored, at)) << " vs " << Str(At(edge, at));
  }
}

// A box standing wholly behind the red box (seen from the eye) is left out,
// and the picture is the one drawn with every mesh, its shadow included; once
// it stands tall enough to show over the red box it is drawn again.
TEST_F(DesktopClientTest, AMeshWhollyBehindABoxIsNotDrawnAndThePictureStaysTheSame) {
  eng::MeshRenderer& behind = Box("Behind", {2.5f, 0.4f, 6}, {0.5f, 0.5f, 0.5f}, {0, 1, 0, 1});
  desktop::SceneRenderer* renderer = client->sceneRenderer();
  ASSERT_NE(renderer, nullptr);
  for (bool high : {false, true}) {
    SCOPED_TRACE(high ? "high" : "low");
    engine->renderSettings().highQuality = high;
    renderer->SetOcclusionCulling(false);
    Pixels every = Capture();
    EXPECT_EQ(client->drawnMeshes(), 5) << "the floor, three boxes and the ghost";
    renderer->SetOcclusionCulling(true);
    Pixels culled = Capture();
    EXPECT_EQ(client->drawnMeshes(), 4) << "the box behind the red one is left out";
    EXPECT_EQ(every.rgb, culled.rgb);
  }
  behind.transform().SetLocalScale({0.5f, 2.5f, 0.5f});
  Pixels tall = Capture();
  EXPECT_EQ(client->drawnMeshes(), 5);
  Rgb top = At(tall, ScreenOf({2.5f, 1.6f, 5.75f}));
  EXPECT_TRUE(top.g > 3 * top.r && top.g > 3 * top.b) << "the green box shows over the red one: " << Str(top);
}

// A dimming layer over the whole window takes its own fill path: it must sit
// in the HUD's order (under a button made after it), keep its rounded
// corners and blend like any other fill.
TEST_F(DesktopClientTest, AWindowWideDimmingLayerDrawsInOrderWithItsRoundedCorners) {
  Frames(1);
  Pixels plain = Capture();
  eng::GameObject& top = scene().CreateGameObject("Top");
  auto& dim = scene().CreateGameObject("Dim", &top.transform()).AddComponent<eng::Image>();
  dim.position = {960, 540};
  dim.size = {1920, 1080};
  dim.color = {0, 0, 0, 0.5f};
  button->transform().SetParent(&top.transform());  // after the layer in draw order
  Pixels dimmed = Capture();

  glm::vec2 floor(320, 300);
  Rgb before = At(plain, floor), after = At(dimmed, floor);
  EXPECT_TRUE(Near(after, {before.r / 2, before.g / 2, before.b / 2}, 2)) << Str(before) << " -> " << Str(after);
  EXPECT_TRUE(Near(At(dimmed, {66, 300}), kButton, 30)) << "the button over the layer " << Str(At(dimmed, {66, 300}));
  EXPECT_TRUE(Near(At(dimmed, {0, 0}), At(plain, {0, 0}), 2)) << "the corner is rounded off";
  EXPECT_TRUE(Near(At(dimmed, {639, 359}), At(plain, {639, 359}), 2)) << "the corner is rounded off";
}

// Layers over the whole window are mixed into the world as it is drawn: the
// world, a see-through mesh, the sky and widgets beneath them must come out as
// blending the layers over them would, in both looks, with a widget under a
// rounded corner too (which takes the plain path) and with the corners left out.
TEST_F(DesktopClientTest, TwoWindowWideLayersDimTheWorldAndTheWidgetsBeneathAsBlendingWould) {
  struct Case {
    bool high, cornerWidget;
  };
  for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(std::string(c.high ? "high" : "low") + (c.cornerWidget ? ", a widget in the corner" : ""));
    engine->renderSettings().highQuality = c.high;
    eng::GameObject* corner = nullptr;
    if (c.cornerWidget) {
      corner = &scene().CreateGameObject("CornerMark");
      auto& mark = corner->AddComponent<eng::Image>();
      mark.position = {12, 12};
      mark.size = {24, 24};
      mark.color = {0.2f, 0.9f, 0.3f, 1};
    }
    Frames(1);
    Pixels plain = Capture();
    eng::GameObject& top = scene().CreateGameObject("Layers");
    for (eng::Color colour : {eng::Color{0, 0, 0, 0.5f}, eng::Color{1, 1, 1, 0.5f}}) {
      auto& layer = scene().CreateGameObject("Layer", &top.transform()).AddComponent<eng::Image>();
      layer.position = {960, 540};
      layer.size = {1920, 1080};
      layer.color = colour;
    }
    Pixels dimmed = Capture();
    const glm::vec2 points[] = {{320, 300}, ScreenOf({-1.0f, 0.3f, 1.0f}), {320, 8}, {66, 300}};
    const char* names[] = {"the floor", "the see-through box", "the sky", "the button beneath"};
    for (int i = 0; i < 4; ++i) {
      Rgb before = At(plain, points[i]), after = At(dimmed, points[i]);
      Rgb want{before.r / 4 + 128, before.g / 4 + 128, before.b / 4 + 128};
      EXPECT_TRUE(Near(after, want, 3)) << names[i] << ": " << Str(before) << " -> " << Str(after);
    }
    EXPECT_TRUE(Near(At(dimmed, {639, 0}), At(plain, {639, 0}), 2)) << "the corner is rounded off";
    EXPECT_TRUE(Near(At(dimmed, {0, 359}), At(plain, {0, 359}), 2)) << "the corner is rounded off";
    scene().Destroy(top);
    if (corner) scene().Destroy(*corner);
    Frames(1);  // the end of the frame frees them
  }
}

// The world is drawn by builds that mix a layer in only when there is one.
// Drawn by a renderer of its own (the client's high look blends its layers
// over the world instead): a layer of next to no amount leaves the frame as
// it is without one, and half of black halves every colour, in both looks.
TEST_F(DesktopClientTest, AFrameWithoutAVeilEqualsTheVeiledFrameAtNoAmountAndAHalfVeilHalvesIt) {
  scene().Find("Floor")->GetComponent<eng::MeshRenderer>()->surface = eng::Surface::Tiles;
  engine->renderSettings().sunDirection = {0.6f, -1.0f, 0.0f};  // the red box casts onto the floor
  Frames(1);
  desktop::SceneRenderer renderer;
  ASSERT_TRUE(renderer.Init());
  const glm::ivec2 size{640, 360};
  auto draw = [&](const desktop::Veil& veil) {
    renderer.Draw(*engine, desktop::MakeViewSetup(scene(), glm::vec2(size)), size, veil);
    std::vector<uint8_t> rgb(static_cast<size_t>(size.x) * size.y * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
  };
  for (bool high : {false, true}) {
    SCOPED_TRACE(high ? "high" : "low");
    engine->renderSettings().highQuality = high;
    const std::vector<uint8_t> plain = draw({});
    const std::vector<uint8_t> faint = draw({glm::vec3(1.0f), 1.0f / 1024.0f});
    const std::vector<uint8_t> half = draw({glm::vec3(0.0f), 0.5f});
    int faintOff = 0, halfOff = 0, lit = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
      faintOff = std::max(faintOff, std::abs(faint[i] - plain[i]));
      halfOff = std::max(halfOff, std::abs(2 * half[i] - plain[i]));
      lit += plain[i] > 40 ? 1 : 0;
    }
    EXPECT_GT(lit, static_cast<int>(plain.size() / 2)) << "the frame shows the shop";
    EXPECT_LE(faintOff, 1);
    EXPECT_LE(halfOff, 2) << "twice the halved colour, against the colour";
  }
}

// A bar's fills take the program that reads no texture: they blend over the
// world as ImGui's own would, and its fill stays clipped to its share.
TEST_F(DesktopClientTest, AHalfFullBarBlendsItsTrackAndClipsItsFill) {
  Frames(1);
  Pixels before = Capture();
  auto& bar = scene().CreateGameObject("Bar").AddComponent<eng::FillBar>();
  bar.position = {960, 900};  // window (220, 280) to (420, 320) at 640x360
  bar.size = {600, 120};
  bar.color = {1, 0, 0, 1};
  bar.background = {0, 0, 0, 0.5f};
  bar.SetFill(0.5f);
  Pixels after = Capture();
  const Rgb filled = At(after, {270, 300}), track = At(after, {370, 300}), floor = At(before, {370, 300});
  EXPECT_TRUE(Near(filled, {255, 0, 0}, 1)) << Str(filled);
  EXPECT_TRUE(Near(track, {floor.r / 2, floor.g / 2, floor.b / 2}, 2)) << Str(floor) << " -> " << Str(track);
  EXPECT_TRUE(Near(At(after, {440, 300}), At(before, {440, 300}), 1)) << "the world beside the bar";
}

TEST_F(DesktopClientTest, AClickOnAHudButtonReachesItsListenerAndNotTheWorld) {
  Frames(2);
  PushMouse(true, 100, 300);
  PushMouse(false, 100, 300);
  client->PumpEvents();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(engine->input().touchCount(), 0);
  Frames(1);

  // Elsewhere it is a tap in the world.
  PushMouse(true, 400, 250);
  PushMouse(false, 400, 250);
  client->PumpEvents();
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(engine->input().touchCount(), 1);
  EXPECT_EQ(engine->input().GetTouch(0)->phase, eng::TouchPhase::Began);
}

// The player's text scale enlarges the HUD's texts: twice the size inks about
// four times the pixels.
TEST_F(DesktopClientTest, TextsGrowWithTheTextScaleOption) {
  auto& back = scene().CreateGameObject("Back").AddComponent<eng::Image>();
  back.position = {960, 300};
  back.size = {900, 200};
  back.color = eng::Color::Black();
  auto& text = scene().CreateGameObject("Words", &back.transform()).AddComponent<eng::Text>();
  text.position = back.position;
  text.size = back.size;
  text.fontSize = 40;
  text.SetText("MMMMMM");
  auto ink = [&](int percent) {
    engine->settings().SetInt(game::PlayerOptions::TextScaleKey, percent);
    Frames(1);
    Pixels p = Capture();
    int n = 0;
    for (int y = 70; y < 130; ++y)
      for (int x = 175; x < 465; ++x)
        if (Near(At(p, {x, y}), {255, 255, 255}, 60)) ++n;
    return n;
  };
  const int normal = ink(100), large = ink(200);
  EXPECT_GT(normal, 50);
  EXPECT_GT(large, normal * 5 / 2) << normal << " -> " << large;
  EXPECT_EQ(ink(400), large) << "the scale stops at 200%";
}

// The keyboard focus (] moves it) rings its button in yellow.
TEST_F(DesktopClientTest, TheKeyboardFocusIsRingedOnScreen) {
  Frames(1);
  const glm::vec2 leftOfButton{58, 300};  // the button spans x 60..140 of the window
  EXPECT_FALSE(Near(At(Capture(), leftOfButton), {255, 220, 60}, 40));
  PushKey(SDLK_RIGHTBRACKET);
  Frames(1);
  Rgb ring = At(Capture(), leftOfButton);
  EXPECT_TRUE(Near(ring, {255, 220, 60}, 40)) << Str(ring);
}

TEST_F(DesktopClientTest, ACollapsedOrMinimisedWindowPausesRenderingWithoutCrashing) {
  auto& rec = scene().CreateGameObject("Recorder").AddComponent<PauseRecorder>();
  Frames(1);
  SDL_SetWindowSize(client->window(), 800, 450);
  client->PumpEvents();
  EXPECT_EQ(engine->settings().GetInt(DesktopClient::kWidthKey), 800);
  EXPECT_EQ(engine->settings().GetInt(DesktopClient::kHeightKey), 450);

  long long drawn = client->renderedFrames();
  SDL_SetWindowSize(client->window(), 1, 1);
  Frames(3);
  EXPECT_TRUE(client->renderingPaused());
  EXPECT_EQ(client->renderedFrames(), drawn);
  Pixels none;
  EXPECT_FALSE(client->Capture(none));
  EXPECT_EQ(engine->settings().GetInt(DesktopClient::kWidthKey), 800) << "a collapsed size is not remembered";
  EXPECT_GT(engine->input().screenSize.x, 0.0f);

  SDL_SetWindowSize(client->window(), 640, 360);
  Frames(1);
  EXPECT_EQ(client->renderedFrames(), drawn + 1);

  PushWindow(SDL_WINDOWEVENT_MINIMIZED);
  Frames(2);
  EXPECT_EQ(client->renderedFrames(), drawn + 1);
  PushWindow(SDL_WINDOWEVENT_RESTORED);
  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  Frames(1);
  EXPECT_EQ(client->renderedFrames(), drawn + 2);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"pause", "resume", "unfocus", "focus"}));
}

}  // namespace
