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

}  // namespace
