#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <glm/glm.hpp>

#include <cstdlib>
#include <sys/wait.h>

#include "engine/Files.h"
#include "engine/Json.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TempDir;

// Runs the game binary with a window: env is put before the command (e.g.
// "SDL_VIDEODRIVER=offscreen"), stdout and stderr are collected.
int RunWindowed(const std::string& env, const std::string& args, std::string* output) {
  const char* bin = std::getenv("SHOPKEEPER_BIN");
  if (!bin) return -1;
  TempDir tmp;
  std::string outFile = tmp.path + "/out.txt";
  std::string cmd = "env " + env + " " + bin + " " + args + " >" + outFile + " 2>&1";
  int status = std::system(cmd.c_str());
  *output = eng::Files::ReadText(outFile).value_or("");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class DesktopBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("SHOPKEEPER_BIN")) GTEST_SKIP() << "SHOPKEEPER_BIN not set (run through ctest)";
  }
  TempDir dir;
};

// The real main scene in an off-screen window, driven by a script: it renders
// without errors, the script's dump shows the frames ran, and the picture of
// the first-start shop is written at the window's size with the floor below
// the centre and the crosshair at it.
TEST_F(DesktopBinaryTest, TheShopRendersOffScreenWithEveryRunnerFlag) {
  std::string script = dir.path + "/run.txt", dump = dir.path + "/dump.json", shot = dir.path + "/shop.png";
  ASSERT_TRUE(eng::Files::WriteAtomic(script, "frames 20\ndump " + dump + "\n"));
  std::string out;
  int rc = RunWindowed("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                       "--data-dir " + dir.path + "/data --seed 3 --clock \"12/30/2026 10:00:00\" --script " + script +
                           " --frames 10 --screenshot " + shot +
                           " --set DesktopWindowWidth=int:480 --set DesktopWindowHeight=int:270",
                       &out);
  ASSERT_EQ(rc, 0) << out;
  EXPECT_EQ(Count(out, "[error]"), 0u) << out;
  EXPECT_EQ(Count(out, "No sound device; the game runs silent."), 1u) << out;

  auto text = eng::Files::ReadText(dump);
  ASSERT_TRUE(text) << out;
  auto parsed = eng::ParseJson(*text);
  ASSERT_TRUE(parsed);
  EXPECT_EQ((*parsed)["scene"].get<std::string>(), "MainScene");
  EXPECT_EQ((*parsed)["settings"]["DesktopWindowWidth"].get<int>(), 480);

  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr) << out;
  EXPECT_EQ(w, 480);
  EXPECT_EQ(h, 270);
  // Not one flat colour.
  int lo = 255, hi = 0;
  for (int i = 0; i < w * h * 3; i += 3) {
    int lum = (px[i] + px[i + 1] + px[i + 2]) / 3;
    lo = std::min(lo, lum);
    hi = std::max(hi, lum);
  }
  EXPECT_GT(hi - lo, 60);
  auto at = [&](int x, int y) { return px + (static_cast<size_t>(y) * w + x) * 3; };
  // Below the centre, left of the starting box: the shop's warm floor, not the sky or a wall.
  const unsigned char* floor = at(w * 3 / 10, h * 9 / 10);
  EXPECT_GT(floor[0], floor[2] + 30) << "floor is warm: r " << int(floor[0]) << " b " << int(floor[2]);
  EXPECT_GT(floor[1], floor[2]);
  EXPECT_GT((floor[0] + floor[1] + floor[2]) / 3, 100);
  // The crosshair's white dot sits at the centre, brighter than the wall around it.
  const unsigned char* centre = at(w / 2, h / 2);
  const unsigned char* beside = at(w / 2 + 30, h / 2);
  EXPECT_GT(centre[0] + centre[1] + centre[2], 3 * 200);
  EXPECT_GT(centre[0] + centre[1] + centre[2], beside[0] + beside[1] + beside[2] + 150);
  // The money and power counters show their icons: a gold coin and a blue
  // disc with a bolt, at the left of each pill (a few pixels either way).
  auto near = [&](glm::ivec2 c, auto match) {
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx)
        if (match(at(c.x + dx, c.y + dy))) return true;
    return false;
  };
  EXPECT_TRUE(near({w * 1586 / 1920, h * 64 / 1080}, [](const unsigned char* p) {
    return p[0] > 200 && p[1] > 140 && p[2] < 90;
  })) << "the coin";
  EXPECT_TRUE(near({w * 1276 / 1920, h * 64 / 1080}, [](const unsigned char* p) {
    return p[0] < 80 && p[1] < 135 && p[2] > 150;
  })) << "the power disc";
  stbi_image_free(px);
}

// The sky, the sun and the fog follow the day: the same view at 11:00 and at
// 20:30 (each phase shows at once when the game opens on it) is darker and
// bluer at night.
TEST_F(DesktopBinaryTest, AMorningAndANightFrameOfTheShopDiffer) {
  struct Mean {
    double r = 0, g = 0, b = 0;
  };
  auto shoot = [&](const std::string& name, float minutes, Mean& mean) {
    std::string shot = dir.path + "/" + name + ".png", out;
    int rc = RunWindowed("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                         "--data-dir " + dir.path + "/" + name + " --seed 3 --clock \"12/30/2026 10:00:00\"" +
                             " --set SavedGameTime=float:" + std::to_string(minutes) +
                             " --frames 10 --screenshot " + shot +
                             " --set DesktopWindowWidth=int:320 --set DesktopWindowHeight=int:180",
                         &out);
    ASSERT_EQ(rc, 0) << out;
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr) << out;
    for (int i = 0; i < w * h * 3; i += 3) {
      mean.r += px[i];
      mean.g += px[i + 1];
      mean.b += px[i + 2];
    }
    const double count = static_cast<double>(w) * h;
    mean.r /= count;
    mean.g /= count;
    mean.b /= count;
    stbi_image_free(px);
  };
  Mean morning, night;
  shoot("morning", 660.0f, morning);
  shoot("night", 1230.0f, night);
  if (HasFatalFailure()) return;
  const double morningLum = (morning.r + morning.g + morning.b) / 3, nightLum = (night.r + night.g + night.b) / 3;
  EXPECT_GT(morningLum, nightLum + 20) << "morning " << morningLum << ", night " << nightLum;
  EXPECT_GT(night.b - night.r, morning.b - morning.r) << "the night is bluer";
}

// Played live (no script, no duration) until SIGTERM, which quits as closing
// the window would: the game saves and the picture is taken at the end.
TEST_F(DesktopBinaryTest, LivePlayRunsUntilStoppedAndQuitsCleanly) {
  std::string shot = dir.path + "/live.png";
  const char* bin = std::getenv("SHOPKEEPER_BIN");
  std::string out = dir.path + "/live.txt";
  std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(bin) + " --data-dir " + dir.path +
                    "/live --screenshot " + shot + " >" + out + " 2>&1 & pid=$!; sleep 2.5; kill -TERM $pid; wait $pid";
  int status = std::system(("bash -c '" + cmd + "'").c_str());
  std::string text = eng::Files::ReadText(out).value_or("");
  ASSERT_TRUE(WIFEXITED(status)) << text;
  EXPECT_EQ(WEXITSTATUS(status), 0) << text;
  EXPECT_NE(text.find("All initializables have been initialized."), std::string::npos) << text;
  EXPECT_TRUE(eng::Files::Exists(shot)) << text;
  EXPECT_TRUE(eng::Files::Exists(dir.path + "/live/settings.db")) << text;
}

TEST_F(DesktopBinaryTest, WithoutADisplayItSaysToUseHeadlessAndExitsWithOne) {
  const char* cases[] = {
      // Nothing to show a window on (SDL would fall back to drawing off screen unseen).
      "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
      // A driver that cannot work here.
      "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11",
      "SDL_VIDEODRIVER=no-such-driver",
  };
  for (const char* env : cases) {
    std::string out;
    EXPECT_EQ(RunWindowed(env, "--data-dir " + dir.path + "/nodisplay --frames 5", &out), 1) << env << ": " << out;
    EXPECT_EQ(Count(out, "\n"), 1u) << env << ": one line, got: " << out;
    EXPECT_NE(out.find("--headless"), std::string::npos) << env << ": " << out;
  }
  EXPECT_FALSE(eng::Files::Exists(dir.path + "/nodisplay/settings.db")) << "nothing ran";

  // A display whose OpenGL is too old for the renderer (Mesa told to offer 3.0).
  std::string out;
  EXPECT_EQ(RunWindowed("MESA_GL_VERSION_OVERRIDE=3.0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                        "--data-dir " + dir.path + "/oldgl --frames 5", &out),
            1)
      << out;
  EXPECT_EQ(Count(out, "\n"), 1u) << out;
  EXPECT_NE(out.find("OpenGL 3.3"), std::string::npos) << out;
  EXPECT_NE(out.find("--headless"), std::string::npos) << out;
}

TEST_F(DesktopBinaryTest, BenchFramesPrintsMedianAndP99At1280x720) {
  std::string out;
  int rc = RunWindowed("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                       "--data-dir " + dir.path + "/bench --bench-frames 10", &out);
  ASSERT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("bench: 10 frames at 1280x720"), std::string::npos) << out;
  EXPECT_NE(out.find("median "), std::string::npos) << out;
  EXPECT_NE(out.find("p99 "), std::string::npos) << out;
}

}  // namespace
