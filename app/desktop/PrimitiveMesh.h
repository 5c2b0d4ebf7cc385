#pragma once
// PrimitiveMesh: the unit shapes every MeshRenderer draws, built once on the
// CPU. Sizes follow Render.h: box 1x1x1; sphere, cylinder and capsule have
// diameter 1; cylinder height 1, capsule height 2; quad 1x1 in the XY plane
// facing +Z. All are centred on the origin. Each triangle winds so that
// cross(b - a, c - a) points out of the shape, along the vertex normals.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/Render.h"

namespace desktop {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;  // unit length, pointing out of the shape
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // triangles
};

MeshData BuildPrimitive(eng::PrimitiveShape shape);

}  // namespace desktop
