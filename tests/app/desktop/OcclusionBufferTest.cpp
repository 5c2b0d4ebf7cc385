#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "desktop/OcclusionBuffer.h"

namespace {

using desktop::OcclusionBuffer;

// An eye at the origin looking down -Z: 60 degrees high, 16:9, near 0.1, far 100.
const glm::mat4 kProjection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f);
const glm::mat4 kViewProj = kProjection * glm::lookAt(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));

glm::mat4 Box(glm::vec3 at, glm::vec3 size, float turnDegrees = 0.0f) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
  m = glm::rotate(m, glm::radians(turnDegrees), glm::vec3(0, 1, 0));
  return glm::scale(m, size);
}

// Where a point at (x, 0, -depth) lands across the buffer, in its pixels.
float PixelX(float x, float depth, int width) { return (kProjection[0][0] * x / depth * 0.5f + 0.5f) * width; }

// The x of a box's right side at a depth that reaches `pixels` past the right
// side (at x 1, depth 4.9) of the 2 m wide wall below.
float RightSideReaching(float pixels, float depth) {
  const float target = PixelX(1.0f, 4.9f, 160) + pixels;
  return ((target / 160.0f - 0.5f) * 2.0f) * depth / kProjection[0][0];
}

// A wall 2 m wide and high, 0.2 m deep, its front 4.9 m ahead.
const glm::mat4 kWall = Box({0, 0, -5}, {2, 2, 0.2f});

// A 2 m cube turned 45 degrees: its front edge (depth 5 - sqrt 2) points at
// the eye and runs down the middle of buffer column 80, between two faces;
// its farthest corners lie at depth 5 + sqrt 2.
const glm::mat4 kTurnedCube = Box({0.03f, 0, -5}, {2, 2, 2}, 45.0f);
const float kTurnedCubeFarthest = 5.0f + std::sqrt(2.0f);

TEST(OcclusionBufferTest, HidesOnlyWhatLiesWhollyBehindTheDrawnFaces) {
  struct Case {
    std::string what;
    std::vector<glm::mat4> occluders;
    glm::mat4 box;
    bool hidden;
  };
  // A 1 m box 8 m away whose nearest corner (at depth 7.5) lies the given
  // pixels right of the wall's right side.
  auto peeking = [](float pixels) {
    const float right = RightSideReaching(pixels, 7.5f);
    return Box({right - 0.5f, 0, -8}, {1, 1, 1});
  };
  const std::vector<Case> cases = {
      {"a smaller box behind the wall", {kWall}, Box({0, 0, -8}, {1, 1, 1}), true},
      {"a box inside the wall's outline but for its far side", {kWall}, peeking(-3.0f), true},
      {"a box peeking a pixel past the wall's side", {kWall}, peeking(1.0f), false},
      {"a box reaching just to the wall's side", {kWall}, peeking(0.0f), false},
      {"a box reaching into the last wholly covered pixel (a pixel's margin)", {kWall}, peeking(-1.4f), false},
      {"a box in front of the wall", {kWall}, Box({0, 0, -3}, {0.5f, 0.5f, 0.5f}), false},
      {"a box touching the wall's front", {kWall}, Box({0, 0, -4.4f}, {1, 1, 1}), false},
      {"a long box from behind the eye to behind the wall", {kWall}, Box({0, 0, -3.5f}, {0.2f, 0.2f, 9}), false},
      {"the wall itself", {kWall}, kWall, false},
      {"a box behind the wall, seen past its top", {kWall}, Box({0, 1.3f, -8}, {1, 1, 1}), false},
      {"a box behind two walls side by side, seen through the gap between them",
       {Box({-1.02f, 0, -5}, {2, 2, 0.2f}), Box({1.02f, 0, -5}, {2, 2, 0.2f})}, Box({0, 0, -8}, {1, 1, 1}), false},
      {"a box behind two walls side by side, away from the gap",
       {Box({-1.52f, 0, -5}, {3, 2, 0.2f}), Box({1.52f, 0, -5}, {3, 2, 0.2f})}, Box({-1.5f, 0, -8}, {1, 1, 1}), true},
      {"a box behind a turned wall", {Box({0, 0, -5}, {2, 2, 0.2f}, 30.0f)}, Box({0, 0, -9}, {0.6f, 0.6f, 0.6f}), true},
      // Behind the middle of a wall turned 60 degrees, but nearer than its far side.
      {"a box behind a steep wall's middle", {Box({0, 0, -5}, {2, 2, 0.2f}, 60.0f)}, Box({0, 0, -5.6f}, {0.2f, 0.2f, 0.2f}),
       false},
      {"a box behind a mirrored wall", {Box({0, 0, -5}, {-2, 2, 0.2f})}, Box({0, 0, -8}, {1, 1, 1}), true},
      {"a box behind a wall reaching behind the eye (no face wholly in front is turned to it)",
       {Box({0, 0, -2}, {2, 2, 6})}, Box({0, 0, -8}, {1, 1, 1}), false},
      {"a box behind a wall past the far plane", {Box({0, 0, -150}, {200, 200, 1})}, Box({0, 0, -160}, {1, 1, 1}), false},
      {"a box behind nothing", {}, Box({0, 0, -8}, {1, 1, 1}), false},
      {"a thin box behind the edge between two faces of a turned cube", {kTurnedCube}, Box({0.03f, 0, -9}, {0.1f, 0.5f, 0.1f}),
       true},
      {"a box inside the turned cube, nearer than its farthest corners", {kTurnedCube},
       Box({0.03f, 0, -5.6f}, {0.1f, 0.1f, 0.1f}), false},
      {"a box behind a near wall reaching far past the buffer's sides", {Box({0, 0, -1.5f}, {30, 30, 0.2f})},
       Box({4, -2, -20}, {1, 1, 1}), true},
      // A side wall from beside the eye to 20 m ahead: its near end lies far
      // right of the buffer, its top edge rises across it. A small box far
      // behind, seen just above that edge, shows.
      {"a box seen past the top of a side wall reaching far off the buffer", {Box({1.05f, 0, -10.06f}, {0.1f, 0.6f, 19.88f})},
       Box({15.4f, 6.0f, -30}, {0.2f, 0.2f, 0.2f}), false},
      {"a box behind that side wall", {Box({1.05f, 0, -10.06f}, {0.1f, 0.6f, 19.88f})},
       Box({15.4f, 3.5f, -30}, {0.2f, 0.2f, 0.2f}), true},
      // Seen from above: a box under another (its top as near as the upper
      // box's front), behind a box of the row in front, 4 cm between rows.
      {"a box under another, behind the row in front",
       {Box({0, -1.2f, -3}, {1, 1, 1}), Box({0, -1.2f, -4.04f}, {1, 1, 1}), Box({0, -2.2f, -4.04f}, {1, 1, 1})},
       Box({0, -2.2f, -4.04f}, {1, 1, 1}), true},
      {"the upper box of that column", {Box({0, -1.2f, -3}, {1, 1, 1}), Box({0, -1.2f, -4.04f}, {1, 1, 1})},
       Box({0, -1.2f, -4.04f}, {1, 1, 1}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OcclusionBuffer buffer;
    buffer.Begin(kViewProj, glm::vec3(0));
    for (const glm::mat4& o : c.occluders) buffer.AddBox(o);
    EXPECT_EQ(buffer.Hidden(c.box), c.hidden);
    for (const glm::mat4& o : c.occluders) {
      OcclusionBuffer alone;
      alone.Begin(kViewProj, glm::vec3(0));
      alone.AddBox(o);
      EXPECT_FALSE(alone.Hidden(o)) << "an occluder never hides itself";
    }
  }
}

TEST(OcclusionBufferTest, MarksWhollyCoveredPixelsWithTheFacesFarthestDepthAndClearsEachFrame) {
  OcclusionBuffer buffer;
  ASSERT_EQ(buffer.width(), 160);
  ASSERT_EQ(buffer.height(), 90);
  buffer.Begin(kViewProj, glm::vec3(0));
  buffer.AddBox(kWall);
  // The wall's front faces the eye square on: one depth over it.
  EXPECT_NEAR(buffer.DepthAt(80, 45), 4.9f, 1e-3f);
  // Its right side runs through a pixel: that pixel is partly covered and stays far.
  const float right = PixelX(1.0f, 4.9f, 160);
  const int partly = static_cast<int>(std::floor(right));
  ASSERT_GT(right, static_cast<float>(partly) + 0.05f) << "the side is meant to cross the pixel";
  EXPECT_NEAR(buffer.DepthAt(partly - 1, 45), 4.9f, 1e-3f);
  EXPECT_TRUE(std::isinf(buffer.DepthAt(partly, 45)));
  EXPECT_TRUE(std::isinf(buffer.DepthAt(5, 45)));

  // A nearer face wins, a farther one does not.
  buffer.AddBox(Box({0, 0, -3}, {0.5f, 0.5f, 0.5f}));
  EXPECT_NEAR(buffer.DepthAt(80, 45), 2.75f, 1e-3f);
  buffer.AddBox(Box({0, 0, -7}, {4, 4, 1}));
  EXPECT_NEAR(buffer.DepthAt(80, 45), 2.75f, 1e-3f);
  EXPECT_NEAR(buffer.DepthAt(partly + 1, 45), 6.5f, 1e-3f);

  buffer.Begin(kViewProj, glm::vec3(0));
  EXPECT_TRUE(std::isinf(buffer.DepthAt(80, 45)));
  EXPECT_FALSE(buffer.Hidden(Box({0, 0, -8}, {1, 1, 1})));
}

TEST(OcclusionBufferTest, MarksThePixelsBetweenTwoFacesWithTheBoxsFarthestCornerDepth) {
  OcclusionBuffer buffer;
  buffer.Begin(kViewProj, glm::vec3(0));
  buffer.AddBox(kTurnedCube);
  const float edge = PixelX(0.03f, 5.0f - std::sqrt(2.0f), 160);
  ASSERT_GT(edge, 80.2f) << "the front edge is meant to cross column 80";
  ASSERT_LT(edge, 80.8f);
  // Neither face covers column 80; the whole outline does, no farther than the cube reaches.
  EXPECT_NEAR(buffer.DepthAt(80, 45), kTurnedCubeFarthest, 1e-3f);
  // Beside the edge a face's own farthest corner is nearer and wins.
  EXPECT_LT(buffer.DepthAt(75, 45), kTurnedCubeFarthest - 0.5f);
  EXPECT_LT(buffer.DepthAt(85, 45), kTurnedCubeFarthest - 0.5f);
  // A box wholly behind the turned cube but for a corner behind the eye marks nothing of its outline.
  buffer.Begin(kViewProj, glm::vec3(0));
  buffer.AddBox(Box({0.03f, 0, -2}, {2, 2, 6}, 45.0f));
  EXPECT_TRUE(std::isinf(buffer.DepthAt(80, 45)));
}

}  // namespace
