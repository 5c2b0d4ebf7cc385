#include "desktop/PrimitiveMesh.h"

#include <cmath>

namespace desktop {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24;  // around the Y axis

void AddQuadFace(MeshData& m, glm::vec3 centre, glm::vec3 u, glm::vec3 v, glm::vec3 n) {
  auto base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({centre - u - v, n});
  m.vertices.push_back({centre + u - v, n});
  m.vertices.push_back({centre + u + v, n});
  m.vertices.push_back({centre - u + v, n});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// A profile point of a shape of revolution: radius, height and the normal in
// the (radius, height) plane.
struct ProfilePoint {
  float r, y, nr, ny;
};

void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
  glm::vec3 n = glm::cross(m.vertices[b].position - m.vertices[a].position,
                           m.vertices[c].position - m.vertices[a].position);
  if (glm::dot(n, n) < 1e-12f) return;  // at a pole the ring collapses to a point
  m.indices.insert(m.indices.end(), {a, b, c});
}

// Revolves the profile (listed from bottom to top) around +Y.
void Revolve(MeshData& m, const std::vector<ProfilePoint>& profile) {
  auto base = static_cast<uint32_t>(m.vertices.size());
  const uint32_t ring = kSegments + 1;  // the seam is doubled so the ring closes
  for (const auto& p : profile)
    for (int j = 0; j <= kSegments; ++j) {
      float t = 2.0f * kPi * static_cast<float>(j % kSegments) / kSegments;
      float c = std::cos(t), s = std::sin(t);
      m.vertices.push_back({{p.r * c, p.y, p.r * s}, glm::normalize(glm::vec3(p.nr * c, p.ny, p.nr * s))});
    }
  for (uint32_t i = 0; i + 1 < profile.size(); ++i)
    for (uint32_t j = 0; j < static_cast<uint32_t>(kSegments); ++j) {
      uint32_t a = base + i * ring + j, b = base + (i + 1) * ring + j;
      AddTriangle(m, a, b, a + 1);
      AddTriangle(m, b, b + 1, a + 1);
    }
}

// A flat disc at height y, facing up (+1) or down (-1).
void AddCap(MeshData& m, float y, float facing) {
  auto centre = static_cast<uint32_t>(m.vertices.size());
  glm::vec3 n(0.0f, facing, 0.0f);
  m.vertices.push_back({{0.0f, y, 0.0f}, n});
  for (int j = 0; j < kSegments; ++j) {
    float t = 2.0f * kPi * static_cast<float>(j) / kSegments;
    m.vertices.push_back({{0.5f * std::cos(t), y, 0.5f * std::sin(t)}, n});
  }
  for (uint32_t j = 0; j < static_cast<uint32_t>(kSegments); ++j) {
    uint32_t p = centre + 1 + j, q = centre + 1 + (j + 1) % kSegments;
    if (facing > 0)
      m.indices.insert(m.indices.end(), {centre, q, p});
    else
      m.indices.insert(m.indices.end(), {centre, p, q});
  }
}

// Quarter circles of radius 0.5 from the bottom pole up to the equator (or
// the equator up to the top pole), with the centre at height cy.
void AddHemisphereProfile(std::vector<ProfilePoint>& out, float cy, bool top, int steps) {
  for (int i = 0; i <= steps; ++i) {
    float a = (top ? 0.0f : -0.5f * kPi) + 0.5f * kPi * static_cast<float>(i) / steps;
    out.push_back({0.5f * std::cos(a), cy + 0.5f * std::sin(a), std::cos(a), std::sin(a)});
  }
}

// The unit box: six faces, each turned outwards.
void AddBox(MeshData& m) {
  const glm::vec3 x(0.5f, 0, 0), y(0, 0.5f, 0), z(0, 0, 0.5f);
  AddQuadFace(m, x, y, z, {1, 0, 0});
  AddQuadFace(m, -x, z, y, {-1, 0, 0});
  AddQuadFace(m, y, z, x, {0, 1, 0});
  AddQuadFace(m, -y, x, z, {0, -1, 0});
  AddQuadFace(m, z, x, y, {0, 0, 1});
  AddQuadFace(m, -z, y, x, {0, 0, -1});
}

// The taped box's tape is lifted this far (unit box lengths) off the faces
// it covers so it never fights them for a pixel.
constexpr float kTapeLift = 0.012f;

// The box, then its tape over the top and down the upper halves of the front
// and back, each strip one quad in the tape's colour. Drawn after the faces
// beneath them in the one draw, the strips win where depths meet.
void AddTapedBox(MeshData& m) {
  AddBox(m);
  const auto first = m.vertices.size();
  const float reach = 0.5f + kTapeLift;  // the strips meet over the box's edges
  const glm::vec3 across(kTapeHalfWidth, 0, 0);
  AddQuadFace(m, {0, reach, 0}, {0, 0, reach}, across, {0, 1, 0});
  const glm::vec3 down(0, 0.5f * reach, 0);
  AddQuadFace(m, glm::vec3(0, 0, reach) + down, across, down, {0, 0, 1});
  AddQuadFace(m, glm::vec3(0, 0, -reach) + down, down, across, {0, 0, -1});
  const glm::vec4 tape(eng::kTapeColor[0], eng::kTapeColor[1], eng::kTapeColor[2], 1.0f);
  for (auto i = first; i < m.vertices.size(); ++i) m.vertices[i].tint = tape;
}

}  // namespace

MeshData BuildPrimitive(eng::PrimitiveShape shape) {
  MeshData m;
  const glm::vec3 x(0.5f, 0, 0), y(0, 0.5f, 0);
  switch (shape) {
    case eng::PrimitiveShape::Box:
      AddBox(m);
      break;
    case eng::PrimitiveShape::TapedBox:
      AddTapedBox(m);
      break;
    case eng::PrimitiveShape::Quad:
      AddQuadFace(m, glm::vec3(0.0f), x, y, {0, 0, 1});
      break;
    case eng::PrimitiveShape::Sphere: {
      std::vector<ProfilePoint> profile;
      AddHemisphereProfile(profile, 0.0f, false, 8);
      profile.pop_back();  // the equator is the first point of the upper half
      AddHemisphereProfile(profile, 0.0f, true, 8);
      Revolve(m, profile);
      break;
    }
    case eng::PrimitiveShape::Cylinder:
      Revolve(m, {{0.5f, -0.5f, 1.0f, 0.0f}, {0.5f, 0.5f, 1.0f, 0.0f}});
      AddCap(m, 0.5f, 1.0f);
      AddCap(m, -0.5f, -1.0f);
      break;
    case eng::PrimitiveShape::Capsule: {
      std::vector<ProfilePoint> profile;
      AddHemisphereProfile(profile, -0.5f, false, 6);
      AddHemisphereProfile(profile, 0.5f, true, 6);
      Revolve(m, profile);
      break;
    }
  }
  return m;
}

}  // namespace desktop
