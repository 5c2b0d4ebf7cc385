#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "desktop/PrimitiveMesh.h"

namespace {

using eng::PrimitiveShape;

// Each shape fills the unit bounds Render.h promises, its normals are unit
// length and point outwards, and each triangle winds outwards (the renderer's
// face culling depends on it).
TEST(PrimitiveMeshTest, UnitShapesHaveTheirBoundsAndWindOutwards) {
  struct Case {
    PrimitiveShape shape;
    const char* name;
    glm::vec3 lo, hi;  // bounds
  };
  const glm::vec3 unit(0.5f);
  const float lifted = 0.5f + 0.012f;  // the taped box's tape stands off its faces
  const Case cases[] = {
      {PrimitiveShape::Box, "box", -unit, unit},
      {PrimitiveShape::Sphere, "sphere", -unit, unit},
      {PrimitiveShape::Cylinder, "cylinder", -unit, unit},
      {PrimitiveShape::Capsule, "capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {PrimitiveShape::Quad, "quad", {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
      {PrimitiveShape::TapedBox, "taped box", {-0.5f, -0.5f, -lifted}, {0.5f, lifted, lifted}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    desktop::MeshData m = desktop::BuildPrimitive(c.shape);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : m.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(hi[axis], c.hi[axis], 1e-4f) << "axis " << axis;
      EXPECT_NEAR(lo[axis], c.lo[axis], 1e-4f) << "axis " << axis;
    }
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      ASSERT_LT(m.indices[i + 2], m.vertices.size());
      const auto& a = m.vertices[m.indices[i]];
      const auto& b = m.vertices[m.indices[i + 1]];
      const auto& d = m.vertices[m.indices[i + 2]];
      glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
      ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << i / 3;
      glm::vec3 normal = a.normal + b.normal + d.normal;
      EXPECT_GT(glm::dot(face, normal), 0.0f) << "triangle " << i / 3 << " winds inwards";
      if (c.shape != PrimitiveShape::Quad) {
        glm::vec3 centroid = (a.position + b.position + d.position) / 3.0f;
        // Outward means away from the axis of the shape.
        glm::vec3 fromInside = centroid - glm::clamp(centroid, glm::vec3(0, c.lo.y + 0.5f, 0), glm::vec3(0, c.hi.y - 0.5f, 0));
        if (c.shape == PrimitiveShape::Box || c.shape == PrimitiveShape::Cylinder ||
            c.shape == PrimitiveShape::TapedBox)
          fromInside = centroid;
        EXPECT_GT(glm::dot(normal, fromInside), 0.0f) << "triangle " << i / 3 << " normal points inwards";
      }
    }
  }
}

// The taped box is the box with its tape: the untinted vertices are the box's
// own, and the tinted ones (all in the tape's colour) make the strip a sixth
// of the box wide over the top and down the upper halves of the front and back.
TEST(PrimitiveMeshTest, ATapedBoxIsTheBoxWithItsTapeStrips) {
  desktop::MeshData box = desktop::BuildPrimitive(PrimitiveShape::Box);
  desktop::MeshData taped = desktop::BuildPrimitive(PrimitiveShape::TapedBox);
  std::vector<desktop::MeshVertex> plain, tape;
  for (const auto& v : taped.vertices) (v.tint.a > 0.0f ? tape : plain).push_back(v);
  ASSERT_EQ(plain.size(), box.vertices.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(plain[i].position, box.vertices[i].position);
    EXPECT_EQ(box.vertices[i].tint, glm::vec4(0.0f)) << "a plain box takes the mesh's colour";
  }
  ASSERT_EQ(tape.size(), 12u) << "three strips of one quad each";
  int top = 0, front = 0, back = 0;
  for (const auto& v : tape) {
    EXPECT_EQ(v.tint, glm::vec4(eng::kTapeColor[0], eng::kTapeColor[1], eng::kTapeColor[2], 1.0f));
    EXPECT_NEAR(std::abs(v.position.x), 1.0f / 12.0f, 1e-5f);
    if (v.normal.y > 0.5f) {
      ++top;
      EXPECT_GT(v.position.y, 0.5f) << "over the top face";
    } else {
      ++(v.normal.z > 0.0f ? front : back);
      EXPECT_GT(std::abs(v.position.z), 0.5f) << "off the face it covers";
      EXPECT_GE(v.position.y, 0.0f) << "only the upper half";
    }
  }
  EXPECT_EQ(top, 4);
  EXPECT_EQ(front, 4);
  EXPECT_EQ(back, 4);
  // The strips begin after the box's faces, so at equal depth they are drawn last.
  EXPECT_EQ(std::vector<uint32_t>(taped.indices.begin(), taped.indices.begin() + box.indices.size()), box.indices);
}

TEST(PrimitiveMeshTest, QuadFacesPlusZ) {
  desktop::MeshData m = desktop::BuildPrimitive(PrimitiveShape::Quad);
  for (const auto& v : m.vertices) EXPECT_EQ(v.normal, glm::vec3(0, 0, 1));
}

}  // namespace
