#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "desktop/SceneRenderer.h"

namespace {

using eng::PrimitiveShape;

desktop::DrawItem Item(PrimitiveShape shape, glm::vec3 at, glm::vec3 scale) {
  desktop::DrawItem item{};
  item.shape = shape;
  item.model = glm::scale(glm::translate(glm::mat4(1.0f), at), scale);
  item.mirrored = glm::determinant(glm::mat3(item.model)) < 0.0f;
  return item;
}

// A wall 4 m wide and 2 m tall across the view, in a sun that falls away from
// the eye: the face towards the eye is in the shade, the top is lit. Only what
// the eye can see of it decides whether its pixels look up the shadow map.
TEST(SceneRendererTest, OnlyASeenFaceTurnedToTheSunNeedsTheShadowMap) {
  const glm::vec3 sun = glm::normalize(glm::vec3(0.0f, -1.0f, 1.0f));  // from above and behind the eye
  const glm::vec3 away = glm::normalize(glm::vec3(0.0f, -1.0f, -1.0f));  // from above and beyond the wall
  const glm::vec3 wallAt{0.0f, 1.0f, 0.0f}, wall{4.0f, 2.0f, 0.2f};
  const glm::vec3 below{0.0f, 1.0f, -5.0f}, above{0.0f, 3.0f, -5.0f}, behind{0.0f, 1.0f, 5.0f};
  struct Case {
    const char* name;
    desktop::DrawItem item;
    glm::vec3 eye, sun;
    bool reads;
  };
  const Case cases[] = {
      {"the wall's lit front", Item(PrimitiveShape::Box, wallAt, wall), below, sun, true},
      {"the wall's shaded front, its top out of sight", Item(PrimitiveShape::Box, wallAt, wall), below, away, false},
      {"the same seen from above the top", Item(PrimitiveShape::Box, wallAt, wall), above, away, true},
      {"the shaded front of a mirrored wall", Item(PrimitiveShape::Box, wallAt, wall * glm::vec3(-1, 1, 1)), below,
       away, false},
      {"a mirrored wall's top from above", Item(PrimitiveShape::Box, wallAt, wall * glm::vec3(-1, 1, 1)), above, away,
       true},
      {"its lit back, from behind", Item(PrimitiveShape::Box, wallAt, wall), behind, away, true},
      {"a quad's shaded side", Item(PrimitiveShape::Quad, wallAt, {4, 2, 1}), below, away, false},
      {"the quad's lit side, from behind", Item(PrimitiveShape::Quad, wallAt, {4, 2, 1}), behind, away, true},
      {"a cylinder is always read", Item(PrimitiveShape::Cylinder, wallAt, {1, 2, 1}), below, away, true},
      {"a box lit edge-on still reads", Item(PrimitiveShape::Box, wallAt, wall), below, glm::vec3(0, -1, 0), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(desktop::ShowsASunlitFace(c.item, c.eye, c.sun), c.reads) << c.name;
}

// The eye as the renderer sets it up without a camera: at eye height, looking
// along +Z, 640x360.
desktop::ViewSetup Eye() {
  desktop::ViewSetup v;
  v.eye = {0.0f, 1.6f, -5.0f};
  v.view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(glm::translate(glm::mat4(1.0f), v.eye));
  v.projection = glm::perspective(glm::radians(60.0f), 640.0f / 360.0f, 0.05f, 200.0f);
  v.nearClip = 0.05f;
  return v;
}

bool InSky(const std::vector<glm::vec4>& rects, glm::vec2 p) {
  for (const glm::vec4& r : rects)
    if (p.x >= r.x && p.x < r.z && p.y >= r.y && p.y < r.w) return true;
  return false;
}

// The sky is drawn where no big face covers a whole cell: the open screen in
// rows, less the cells under a wall or under a floor that reaches behind the
// eye; what is small, beyond the far plane or culled covers nothing.
TEST(SceneRendererTest, TheSkyLeavesOutTheCellsThatABigFaceCoversWholly) {
  const glm::ivec2 size{640, 360};
  const desktop::ViewSetup eye = Eye();
  auto area = [](const std::vector<glm::vec4>& rects) {
    float sum = 0.0f;
    for (const glm::vec4& r : rects) sum += (r.z - r.x) * (r.w - r.y);
    return sum;
  };
  const std::vector<glm::vec4> open = desktop::SkyRectangles({}, eye, size);
  EXPECT_EQ(open.size(), 6u) << "one rectangle a row of cells";
  EXPECT_FLOAT_EQ(area(open), 640.0f * 360.0f);

  // A wall 4 m ahead filling the left of the view, and the floor under the eye.
  const desktop::DrawItem wall = Item(PrimitiveShape::Box, {-3.0f, 1.6f, -1.0f}, {4.0f, 6.0f, 0.2f});
  const desktop::DrawItem floor = Item(PrimitiveShape::Box, {0.0f, -0.1f, 0.0f}, {40.0f, 0.2f, 40.0f});
  std::vector<glm::vec4> rects = desktop::SkyRectangles({wall}, eye, size);
  EXPECT_FALSE(InSky(rects, {100, 180})) << "the middle of the wall";
  EXPECT_TRUE(InSky(rects, {500, 180})) << "right of the wall";
  EXPECT_TRUE(InSky(rects, {230, 180})) << "the cell the wall's edge crosses (x 242)";
  rects = desktop::SkyRectangles({floor}, eye, size);
  EXPECT_FALSE(InSky(rects, {320, 10})) << "the floor near the eye, cut at the near plane";
  EXPECT_TRUE(InSky(rects, {320, 200})) << "above the horizon";

  // A quad in the wall's place faces away from the eye, yet shows both sides.
  const desktop::DrawItem pane = Item(PrimitiveShape::Quad, {-3.0f, 1.6f, -1.0f}, {4.0f, 6.0f, 1.0f});
  EXPECT_FALSE(InSky(desktop::SkyRectangles({pane}, eye, size), {100, 180})) << "a quad";

  const desktop::DrawItem small = Item(PrimitiveShape::Box, {0.0f, 1.6f, -4.0f}, {0.05f, 0.05f, 0.05f});
  const desktop::DrawItem beyond = Item(PrimitiveShape::Box, {0.0f, 1.6f, 300.0f}, {400.0f, 400.0f, 1.0f});
  const desktop::DrawItem ball = Item(PrimitiveShape::Sphere, {0.0f, 1.6f, -2.0f}, {3.0f, 3.0f, 3.0f});
  for (const desktop::DrawItem& item : {small, beyond, ball})
    EXPECT_FLOAT_EQ(area(desktop::SkyRectangles({item}, eye, size)), 640.0f * 360.0f);
}

}  // namespace
