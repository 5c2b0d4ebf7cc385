#include "desktop/SceneRenderer.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "desktop/PrimitiveMesh.h"
#include "desktop/SurfaceTextures.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Scene.h"

namespace desktop {

namespace {

// Lit per vertex: every light here is directional and most faces are flat,
// so this matches per-pixel lighting on boxes and keeps the fragment work (the
// whole cost on a software rasteriser) to one interpolated colour.
// The TAPE build draws a taped box's tape on the plain box: the strip is
// worked out per pixel from where on the unit box the pixel lies, so the box
// costs no more triangles than a plain one (BuildHead puts the switch in).
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
// Per instance: where the mesh is, how its normals turn, and its colour.
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormalMat;
layout(location = 9) in vec4 iColor;
layout(location = 11) in vec4 aTint;  // the vertex's own colour and its share
uniform mat4 uViewProj;
uniform int uLit;
uniform int uTwoSided;   // quads: light the side that faces the eye
uniform vec3 uEye;
uniform vec3 uSunDir;    // the direction the light travels, unit length
uniform vec3 uSunColor;  // colour times intensity
uniform vec3 uAmbient;
uniform float uFog;      // density; 0 turns fog off
uniform vec3 uFogColor;
uniform float uExpand;   // outline: pixels to push the silhouette out by
uniform vec2 uViewport;
uniform vec4 uVeil;      // the HUD's veil: colour, and how much of it (0: none)
out vec4 vColor;
#if TAPE
uniform vec3 uTapeColor;
out vec3 vTape;    // the tape's colour, lit as the box is
// Across the box (x of the unit box) and whether the tape may lie here
// (above 0): everywhere on the top, on the upper half of the front and back.
out vec2 vAcross;
#endif
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vec4 clip = uViewProj * world;
  vec3 c = iColor.rgb;
#if TAPE
  vec3 t = uTapeColor;
#endif
  if (uLit != 0) {
    vec3 n = normalize(iNormalMat * aNormal);
    if (uTwoSided != 0 && dot(n, uEye - world.xyz) < 0.0) n = -n;
    // Mostly Lambert, with a little wrap so faces turned from the sun keep some shape.
    float d = dot(n, -uSunDir);
    float sun = 0.8 * max(d, 0.0) + 0.2 * (0.5 * d + 0.5);
    // A little more ambient from above than from below keeps faces apart.
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 light = ambient + uSunColor * sun;
    float fog = length(world.xyz - uEye) * uFog;
    float keep = exp(-fog * fog);
    c = mix(uFogColor, mix(iColor.rgb, aTint.rgb, aTint.a) * light, keep);
#if TAPE
    t = mix(uFogColor, uTapeColor * light, keep);
#endif
  }
  // Mixed as blending would: from the colour the framebuffer would hold.
  if (uVeil.a > 0.0) c = mix(clamp(c, 0.0, 1.0), uVeil.rgb, uVeil.a);
  vColor = vec4(c, iColor.a);
#if TAPE
  if (uVeil.a > 0.0) t = mix(clamp(t, 0.0, 1.0), uVeil.rgb, uVeil.a);
  vTape = t;
  vAcross = vec2(aPosition.x, aNormal.y > 0.5 ? 1.0 : (abs(aNormal.z) > 0.5 ? aPosition.y : -1.0));
#endif
  if (uExpand > 0.0) {
    // Push away from the object's centre on screen: for a convex shape the
    // pushed silhouette encloses the original, corners included.
    vec4 centre = uViewProj * (iModel * vec4(0.0, 0.0, 0.0, 1.0));
    if (clip.w > 0.0 && centre.w > 0.0) {
      vec2 off = (clip.xy / clip.w - centre.xy / centre.w) * uViewport;
      if (dot(off, off) > 1e-8) clip.xy += normalize(off) * uExpand * 2.0 / uViewport * clip.w;
    }
  }
  gl_Position = clip;
}
)";

const char* kMeshFragment = R"(
in vec4 vColor;
out vec4 fragColor;
#if TAPE
in vec3 vTape;
in vec2 vAcross;
uniform float uTapeHalfWidth;
void main() {
  bool tape = abs(vAcross.x) < uTapeHalfWidth && vAcross.y > 0.0;
  fragColor = vec4(tape ? vTape : vColor.rgb, vColor.a);
}
#else
void main() { fragColor = vColor; }
#endif
)";

// What goes in front of a program's source for one build: the version and
// each of the build's switches, defined 1 or 0.
std::string BuildHead(std::initializer_list<std::pair<const char*, bool>> switches) {
  std::string head = "#version 330 core\n";
  for (const auto& [name, on] : switches) {
    head += "#define ";
    head += name;
    head += on ? " 1\n" : " 0\n";
  }
  return head;
}

// The high-quality look: the surface's pattern, light per pixel, the sun's
// shadow from one map over the shop and a soft ambient that darkens near the
// floor. Outlines and see-through meshes keep the program above.
// The program comes in builds, chosen per batch: with or without the pattern
// (a plain surface's pattern is white), with or without the shadow lookup (for
// what lies outside the sun's map, what shows the sun no face, or when the sun
// is down), and with or without the veil (only a frame under a dimming layer
// needs it). A software rasteriser pays for every texture read, every
// interpolated value and every operation of each pixel, and runs both sides of
// a branch, so each build does only what it uses. InitHighQuality puts the
// build's switches in front of these.
const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormalMat;
layout(location = 9) in vec4 iColor;
layout(location = 10) in float iSurface;
layout(location = 11) in vec4 aTint;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uMetres[10];
uniform int uTwoSided;
uniform vec3 uEye;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform float uFog;
uniform vec3 uFogColor;
// The light is worked out here and only the shadow is looked up per pixel.
#if PATTERN
out vec4 vBase;        // colour without the sun's shadowed light; w: the share fog leaves
out vec2 vUv;          // pattern coordinates
flat out float vLayer; // and layer
#else
out vec3 vBase;        // the same with the fog already mixed in
#endif
#if SHADOW
flat out vec3 vSunColor;  // the mesh's colour in the sun
out vec4 vLight;          // xyz: in the shadow map, 0..1; w: the sun's direct share
#endif
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vec3 n = normalize(iNormalMat * aNormal);
  if (uTwoSided != 0 && dot(n, uEye - world.xyz) < 0.0) n = -n;
  vec3 color = mix(iColor.rgb, aTint.rgb, aTint.a);
  float d = dot(n, -uSunDir);
  float fog = length(world.xyz - uEye) * uFog;
  float keep = exp(-fog * fog);
  // Soft ambient: more from the sky than the floor, less in the corner by the floor.
  float contact = mix(0.72, 1.0, smoothstep(0.0, 0.4, world.y));
  vec3 ambient = uAmbient * (0.78 + 0.22 * n.y) * contact;
  vec3 shade = color * (ambient + uSunColor * 0.2 * (0.5 * d + 0.5)) * keep;
  float direct = 0.8 * max(d, 0.0) * keep;
#if SHADOW
  vSunColor = color * uSunColor;
  vec4 l = uLightViewProj * world;
  vLight = vec4(l.xyz / l.w * 0.5 + 0.5, direct);
#else
  shade += color * uSunColor * direct;
#endif
#if PATTERN
  vBase = vec4(shade, keep);
  // A tinted part (a box's tape) is plain: the pattern's first layer is white.
  int layer = aTint.a > 0.5 ? 0 : int(iSurface + 0.5);
  // Planar mapping on the face's own axis, in metres of the mesh's size, so a
  // long wall repeats its pattern instead of stretching it; paper is printed
  // once over each face.
  vec3 size = vec3(length(iModel[0].xyz), length(iModel[1].xyz), length(iModel[2].xyz));
  vec3 an = abs(aNormal);
  vec3 p = layer == 9 ? aPosition + 0.5 : aPosition * size / uMetres[layer];
  vUv = an.y >= an.x && an.y >= an.z ? p.xz : (an.x >= an.z ? p.zy : p.xy);
  vLayer = float(layer);
#else
  vBase = shade + uFogColor * (1.0 - keep);
#endif
  gl_Position = uViewProj * world;
}
)";

const char* kSurfaceFragment = R"(
#if PATTERN
in vec4 vBase;
in vec2 vUv;
flat in float vLayer;
uniform sampler2DArray uPatterns;
#else
in vec3 vBase;
#endif
#if SHADOW
flat in vec3 vSunColor;
in vec4 vLight;
uniform sampler2DShadow uShadow;
#endif
uniform vec3 uFogColor;
#if VEIL
uniform vec4 uVeil;
#endif
out vec4 fragColor;
void main() {
  vec3 c = vBase.rgb;
#if SHADOW
  c += vSunColor * (vLight.w * texture(uShadow, clamp(vLight.xyz, 0.0, 1.0)));
#endif
#if PATTERN
  c = c * texture(uPatterns, vec3(vUv, vLayer)).rgb + uFogColor * (1.0 - vBase.w);
#endif
#if VEIL
  fragColor = vec4(mix(clamp(c, 0.0, 1.0), uVeil.rgb, uVeil.a), 1.0);
#else
  fragColor = vec4(c, 1.0);  // the colour buffer's fixed-point store clamps it
#endif
}
)";

// Depth only, from the sun.
const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (iModel * vec4(aPosition, 1.0)); }
)";
const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// The sky: rectangles at the far plane over the part of the screen where it
// may show (SkyRectangles), shaded only where no mesh was drawn. The ray from the eye to the far plane changes linearly
// across the screen (the far plane's points share one w), so it is blended
// without the perspective divide and each pixel only normalises its height.
// Built with and without the veil, as the surface program is.
const char* kSkyVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;  // on the screen, -1..1
uniform mat4 uInvViewProj;
uniform vec3 uEye;
noperspective out vec3 vRay;  // from the eye to the far-plane point under this pixel
void main() {
  vec4 far = uInvViewProj * vec4(aPosition, 1.0, 1.0);
  vRay = far.xyz / far.w - uEye;
  gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
noperspective in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uBottom;
#if VEIL
uniform vec4 uVeil;
#endif
out vec4 fragColor;
void main() {
  float up = vRay.y * inversesqrt(dot(vRay, vRay));
  vec3 c = mix(uBottom, uTop, smoothstep(-0.05, 0.6, up));
#if VEIL
  fragColor = vec4(mix(clamp(c, 0.0, 1.0), uVeil.rgb, uVeil.a), 1.0);
#else
  fragColor = vec4(c, 1.0);  // the colour buffer's fixed-point store clamps it
#endif
}
)";

unsigned Compile(GLenum type, const char* source) {
  unsigned s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  int ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[1024] = {};
    glGetShaderInfoLog(s, sizeof info, nullptr, info);
    std::string text = info;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    eng::Log::Error("A shader of the renderer did not compile: " + text);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

unsigned Link(const char* vertex, const char* fragment) {
  unsigned vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  unsigned p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  int ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[1024] = {};
    glGetProgramInfoLog(p, sizeof info, nullptr, info);
    eng::Log::Error(std::string("The renderer's shaders did not link: ") + info);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

glm::vec3 Rgb(const eng::Color& c) { return {c.r, c.g, c.b}; }

glm::vec3 Mix(const eng::Color& a, const eng::Color& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return Rgb(a) * (1.0f - t) + Rgb(b) * t;
}

constexpr float kGhostAlphaDefault = 0.45f;
constexpr float kFilledOverlayAlpha = 0.35f;

// The radius of a sphere around each unit shape's centre that holds all of it
// (a capsule is 2 tall), a little generous so rounding never culls a sliver.
float UnitRadius(eng::PrimitiveShape shape) {
  switch (shape) {
    case eng::PrimitiveShape::Box: return 0.8661f;
    case eng::PrimitiveShape::Cylinder: return 0.7072f;
    case eng::PrimitiveShape::Sphere: return 0.5001f;
    case eng::PrimitiveShape::Capsule: return 1.0001f;
    case eng::PrimitiveShape::Quad: return 0.7072f;
    case eng::PrimitiveShape::TapedBox: return 0.8801f;  // the box, with its tape a hair off the faces
  }
  return 1.0f;
}

// The six planes of the view volume, pointing inwards, from the view-projection
// matrix (left, right, bottom, top, near, far).
struct Frustum {
  std::array<glm::vec4, 6> planes;

  explicit Frustum(const glm::mat4& m) {
    glm::vec4 row[4];
    for (int i = 0; i < 4; ++i) row[i] = {m[0][i], m[1][i], m[2][i], m[3][i]};
    planes = {row[3] + row[0], row[3] - row[0], row[3] + row[1], row[3] - row[1], row[3] + row[2], row[3] - row[2]};
    for (auto& p : planes) {
      float len = glm::length(glm::vec3(p));
      if (len > 0.0f) p /= len;
    }
  }
  // False only when the sphere lies wholly outside one plane.
  bool MayShow(const glm::vec3& centre, float radius) const {
    for (const auto& p : planes)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

}  // namespace

namespace {

DrawItem MakeItem(const eng::MeshRenderer& mr, const glm::mat4& model, glm::vec4 color) {
  return {mr.shape, glm::determinant(glm::mat3(model)) < 0.0f, model, color, 0.0f, mr.surface};
}

// The shadow map: its size and the sphere of the world it covers (the shop,
// its pavement and the near side of the street).
constexpr int kShadowMapSize = 768;
const glm::vec3 kShadowCentre{0.0f, 1.0f, 1.9f};
constexpr float kShadowRadius = 8.4f;

// A cheap fingerprint of what the casters look like from the sun.
uint64_t Mix64(uint64_t h, const void* data, size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  return h;
}

// The same, a word at a time, for the many matrices of a frame.
uint64_t MixWords(uint64_t h, const glm::mat4& m, uint32_t extra) {
  uint32_t words[17];
  std::memcpy(words, &m, sizeof m);
  words[16] = extra;
  for (uint32_t w : words) {
    h ^= w;
    h *= 0x9e3779b97f4a7c15ull;
    h ^= h >> 29;
  }
  return h;
}

// Meshes smaller than this on screen (radius in pixels) are not drawn: crumbs
// of food in a far box cost a draw and give nothing to see.
constexpr float kMinScreenRadius = 0.6f;

// Only big things cast: a part with a smaller bounding radius (in metres) adds
// a speck to the map, yet a food on a shelf or a knob on a machine would
// redraw it whenever it moves.
constexpr float kMinCasterRadius = 0.12f;
// Boxes at least this big (bounding radius) hide what stands behind them,
// the nearest this many each frame (a floor of resting boxes needs its far
// rows too: each row hides the lower layers of the row behind it).
constexpr float kMinOccluderRadius = 0.15f;
constexpr size_t kOccluderBudget = 1024;

// A box around a mesh: the unit box under its model matrix holds every unit
// shape but the capsule (twice as tall) and the taped box's lifted tape.
glm::mat4 BoundingBox(eng::PrimitiveShape shape, const glm::mat4& model) {
  switch (shape) {
    case eng::PrimitiveShape::Capsule: return glm::scale(model, glm::vec3(1.0f, 2.0f, 1.0f));
    case eng::PrimitiveShape::TapedBox: return glm::scale(model, glm::vec3(1.05f));
    default: return model;
  }
}

// Whether a mesh with near and far looks is drawn from this eye.
bool DrawnAtDistance(const eng::MeshRenderer& mr, glm::vec3 eye) {
  if (mr.drawnFrom <= 0.0f && mr.drawnTo <= 0.0f) return true;
  const eng::Transform* parent = mr.transform().parent();
  float away = glm::length((parent ? parent->position() : mr.transform().position()) - eye);
  return away >= mr.drawnFrom && (mr.drawnTo <= 0.0f || away < mr.drawnTo);
}

}  // namespace

std::vector<glm::vec4> SkyRectangles(const std::vector<DrawItem>& opaque, const ViewSetup& view, glm::ivec2 size) {
  const int w = std::max(size.x, 1), h = std::max(size.y, 1);
  const int columns = (w + kSkyCellPixels - 1) / kSkyCellPixels, rows = (h + kSkyCellPixels - 1) / kSkyCellPixels;
  // covered[row][column]; a cell's corners are the grid points around it.
  std::vector<char> covered(static_cast<size_t>(columns * rows), 0);
  std::vector<char> inside(static_cast<size_t>((columns + 1) * (rows + 1)));
  const glm::mat4 viewProj = view.projection * view.view;
  const float pixelsPerUnit = view.projection[1][1] * 0.5f * static_cast<float>(h);
  const glm::vec3 forward = glm::vec3(glm::inverse(view.view) * glm::vec4(0, 0, -1, 0));
  auto gridPoint = [&](int i, int j) {
    return glm::vec2(std::min(i * kSkyCellPixels, w), std::min(j * kSkyCellPixels, h));
  };
  std::vector<glm::vec4> polygon, clipped;
  std::vector<glm::vec2> corner;
  for (const DrawItem& item : opaque) {
    const bool box = item.shape == eng::PrimitiveShape::Box, quad = item.shape == eng::PrimitiveShape::Quad;
    if (!box && !quad) continue;
    const glm::vec3 centre(item.model[3]);
    const float scale = std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                                  glm::length(glm::vec3(item.model[2]))});
    const float depth = std::max(glm::dot(centre - view.eye, forward), view.nearClip);
    if (scale * pixelsPerUnit < kSkyCellPixels * depth) continue;  // smaller than a cell
    const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item.model)));
    for (int face = 0; face < (box ? 6 : 1); ++face) {
      const int axis = box ? face / 2 : 2;
      const float sign = (face % 2 == 0) ? 1.0f : -1.0f;
      glm::vec3 n(0.0f), u(0.0f), v(0.0f);
      n[axis] = sign;
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      const glm::vec3 faceCentre = box ? 0.5f * n : glm::vec3(0.0f);
      const glm::vec3 worldCentre(item.model * glm::vec4(faceCentre, 1.0f));
      if (!quad && glm::dot(normalMat * n, view.eye - worldCentre) <= 0.0f) continue;  // culled
      // The face in turn around its corners, cut at the near and far planes
      // as the rasteriser cuts it, then on the screen.
      polygon.clear();
      for (glm::vec3 c : {faceCentre - u - v, faceCentre + u - v, faceCentre + u + v, faceCentre - u + v})
        polygon.push_back(viewProj * (item.model * glm::vec4(c, 1.0f)));
      for (float side : {1.0f, -1.0f}) {  // near: z + w >= 0; far: w - z >= 0
        clipped.clear();
        for (size_t k = 0; k < polygon.size(); ++k) {
          const glm::vec4 a = polygon[k], b = polygon[(k + 1) % polygon.size()];
          const float da = side * a.z + a.w, db = side * b.z + b.w;
          if (da >= 0.0f) clipped.push_back(a);
          if ((da >= 0.0f) != (db >= 0.0f)) clipped.push_back(a + (b - a) * (da / (da - db)));
        }
        std::swap(polygon, clipped);
      }
      if (polygon.size() < 3) continue;
      corner.clear();
      bool onScreen = true;
      for (const glm::vec4& c : polygon) {
        onScreen = onScreen && c.w > 0.0f;
        corner.push_back((glm::vec2(c) / c.w * 0.5f + 0.5f) * glm::vec2(w, h));
      }
      if (!onScreen) continue;
      float area = 0.0f;
      for (size_t k = 0; k < corner.size(); ++k) {
        const glm::vec2 a = corner[k], b = corner[(k + 1) % corner.size()];
        area += a.x * b.y - b.x * a.y;
      }
      if (std::abs(area) < 2.0f * kSkyCellPixels * kSkyCellPixels) continue;  // too small to cover a cell
      const float turn = area > 0.0f ? 1.0f : -1.0f;
      glm::vec2 lo = corner[0], hi = corner[0];
      for (const glm::vec2& c : corner) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
      }
      const int i0 = std::max(static_cast<int>(std::ceil(lo.x / kSkyCellPixels)), 0);
      const int i1 = std::min(static_cast<int>(std::floor(hi.x / kSkyCellPixels)), columns);
      const int j0 = std::max(static_cast<int>(std::ceil(lo.y / kSkyCellPixels)), 0);
      const int j1 = std::min(static_cast<int>(std::floor(hi.y / kSkyCellPixels)), rows);
      if (i1 <= i0 || j1 <= j0) continue;
      // A grid point is inside when it lies a pixel or more within every edge.
      for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
          const glm::vec2 p = gridPoint(i, j);
          bool in = true;
          for (size_t k = 0; k < corner.size() && in; ++k) {
            const glm::vec2 a = corner[k], e = corner[(k + 1) % corner.size()] - a;
            in = turn * (e.x * (p.y - a.y) - e.y * (p.x - a.x)) >= glm::length(e);
          }
          inside[static_cast<size_t>(j * (columns + 1) + i)] = in;
        }
      for (int j = j0; j < j1; ++j)
        for (int i = i0; i < i1; ++i) {
          auto at = [&](int di, int dj) { return inside[static_cast<size_t>((j + dj) * (columns + 1) + i + di)]; };
          if (at(0, 0) && at(1, 0) && at(0, 1) && at(1, 1)) covered[static_cast<size_t>(j * columns + i)] = 1;
        }
    }
  }
  // Each row's runs of open cells, as one rectangle each.
  std::vector<glm::vec4> out;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns;) {
      if (covered[static_cast<size_t>(j * columns + i)]) {
        ++i;
        continue;
      }
      int end = i;
      while (end < columns && !covered[static_cast<size_t>(j * columns + end)]) ++end;
      const glm::vec2 a = gridPoint(i, j), b = gridPoint(end, j + 1);
      out.push_back({a.x, a.y, b.x, b.y});
      i = end;
    }
  return out;
}

bool ShowsASunlitFace(const DrawItem& item, glm::vec3 eye, glm::vec3 sunDirection) {
  const bool box = item.shape == eng::PrimitiveShape::Box, quad = item.shape == eng::PrimitiveShape::Quad;
  if (!box && !quad) return true;
  const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item.model)));
  // A flat face is seen from the side its plane faces the eye on, and lit
  // when its normal points against the light; both with a margin, so that a
  // face seen or lit edge-on still counts.
  constexpr float kMargin = 1e-4f;
  auto sunlitFace = [&](glm::vec3 localNormal, bool twoSided) {
    glm::vec3 n = normalMat * localNormal;
    const float length = glm::length(n);
    if (!(length > 0.0f)) return true;
    n /= length;
    const glm::vec3 centre(item.model * glm::vec4(box ? 0.5f * localNormal : glm::vec3(0.0f), 1.0f));
    const float toEye = glm::dot(n, eye - centre);
    if (twoSided && toEye < 0.0f) n = -n;  // the side facing the eye is the one shaded
    else if (toEye < -kMargin) return false;  // a back face: culled
    return glm::dot(n, -sunDirection) > -kMargin;
  };
  if (quad) return sunlitFace({0, 0, 1}, true);
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {1.0f, -1.0f}) {
      glm::vec3 n(0.0f);
      n[axis] = sign;
      if (sunlitFace(n, false)) return true;
    }
  return false;
}

glm::mat4 SunViewProjection(glm::vec3 sunDirection) {
  glm::vec3 dir = glm::length(sunDirection) > 0.0f ? glm::normalize(sunDirection) : glm::vec3(0, -1, 0);
  glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 view = glm::lookAt(kShadowCentre - dir * (2.0f * kShadowRadius), kShadowCentre, up);
  glm::mat4 proj = glm::ortho(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 0.5f * kShadowRadius,
                              3.5f * kShadowRadius);
  return proj * view;
}

ViewSetup MakeViewSetup(const eng::Scene& scene, glm::vec2 screen) {
  ViewSetup v;
  float aspect = screen.y > 0.0f ? screen.x / screen.y : 16.0f / 9.0f;
  if (const eng::Camera* cam = eng::Camera::Main(scene)) {
    v.view = cam->ViewMatrix();
    v.projection = glm::perspective(glm::radians(cam->fieldOfView), aspect, cam->nearClip, cam->farClip);
    v.eye = cam->position();
    v.nearClip = cam->nearClip;
    return v;
  }
  // No camera yet: stand at eye height behind the origin, looking along +Z,
  // with the same left-handed to GL flip as Camera::ViewMatrix.
  v.eye = {0.0f, 1.6f, -5.0f};
  glm::mat4 world = glm::translate(glm::mat4(1.0f), v.eye);
  v.view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
  v.projection = glm::perspective(glm::radians(60.0f), aspect, 0.05f, 200.0f);
  return v;
}

SceneRenderer::~SceneRenderer() {
  for (auto& m : _meshes) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
  }
  if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
  if (_skyVao) glDeleteVertexArrays(1, &_skyVao);
  if (_skyBuffer) glDeleteBuffers(1, &_skyBuffer);
  if (_meshProgram) glDeleteProgram(_meshProgram);
  if (_tapedProgram) glDeleteProgram(_tapedProgram);
  for (const SkyProgram& sp : _sky)
    if (sp.id) glDeleteProgram(sp.id);
  for (const SurfaceProgram& sp : _surface)
    if (sp.id) glDeleteProgram(sp.id);
  if (_shadowProgram) glDeleteProgram(_shadowProgram);
  if (_patterns) glDeleteTextures(1, &_patterns);
  for (unsigned map : _shadowMaps)
    if (map) glDeleteTextures(1, &map);
  for (unsigned fbo : _shadowFbos)
    if (fbo) glDeleteFramebuffers(1, &fbo);
  if (_staticMap) glDeleteTextures(1, &_staticMap);
  if (_staticFbo) glDeleteFramebuffers(1, &_staticFbo);
}

bool SceneRenderer::InitHighQuality() {
  for (int build = 0; build < kSurfaceBuilds; ++build) {
    const std::string head = BuildHead(
        {{"PATTERN", (build & kPatterned) != 0}, {"SHADOW", (build & kShadowed) != 0}, {"VEIL", (build & kVeiled) != 0}});
    SurfaceProgram& sp = _surface[static_cast<size_t>(build)];
    sp.id = Link((head + kSurfaceVertex).c_str(), (head + kSurfaceFragment).c_str());
    if (!sp.id) return false;
    auto loc = [&](const char* name) { return glGetUniformLocation(sp.id, name); };
    sp.viewProj = loc("uViewProj");
    sp.light = loc("uLightViewProj");
    sp.twoSided = loc("uTwoSided");
    sp.eye = loc("uEye");
    sp.sunDir = loc("uSunDir");
    sp.sunColor = loc("uSunColor");
    sp.ambient = loc("uAmbient");
    sp.fog = loc("uFog");
    sp.fogColor = loc("uFogColor");
    sp.veil = loc("uVeil");
    glUseProgram(sp.id);
    glUniform1i(loc("uPatterns"), 0);
    glUniform1i(loc("uShadow"), 1);
    glUniform1fv(loc("uMetres"), kSurfaceKinds, kTextureMetres.data());
  }
  glUseProgram(0);
  _shadowProgram = Link(kShadowVertex, kShadowFragment);
  if (!_shadowProgram) return false;
  _uShadowLight = glGetUniformLocation(_shadowProgram, "uLightViewProj");

  // The patterns, one layer per surface, made now.
  glGenTextures(1, &_patterns);
  glBindTexture(GL_TEXTURE_2D_ARRAY, _patterns);
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kSurfaceTextureSize, kSurfaceTextureSize, kSurfaceKinds, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  for (int i = 0; i < kSurfaceKinds; ++i) {
    SurfaceImage img = MakeSurfaceImage(static_cast<eng::Surface>(i));
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, i, kSurfaceTextureSize, kSurfaceTextureSize, 1, GL_RGBA,
                    GL_UNSIGNED_BYTE, img.rgba.data());
  }
  glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);

  // The still map and the two the moving casters are drawn into, alike so
  // that one copies into the others byte for byte.
  bool complete = true;
  for (auto [map, fbo] : {std::pair{&_shadowMaps[0], &_shadowFbos[0]}, std::pair{&_shadowMaps[1], &_shadowFbos[1]},
                          std::pair{&_staticMap, &_staticFbo}}) {
    glGenTextures(1, map);
    glBindTexture(GL_TEXTURE_2D, *map);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, *fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, *map, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  _sampledMap = _staticMap;
  return complete;
}

void SceneRenderer::DrawShadowMap(const glm::mat4& lightViewProj) {
  // How long each caster has stood still: last frame's list and this one's,
  // both in the order of their mesh, walked side by side.
  std::sort(_casters.begin(), _casters.end(), [](const Caster& a, const Caster& b) { return a.id < b.id; });
  auto last = _lastCasters.begin();
  _stillCasters.clear();
  _movingCasters.clear();
  for (Caster& c : _casters) {
    while (last != _lastCasters.end() && last->id < c.id) ++last;
    bool same = last != _lastCasters.end() && last->id == c.id && last->item.shape == c.item.shape &&
                last->item.model == c.item.model;
    c.stillFrames = same ? std::min(last->stillFrames + 1, kCasterSettleFrames) : 0;
    (c.stillFrames >= kCasterSettleFrames ? _stillCasters : _movingCasters).push_back(c.item);
  }
  std::swap(_casters, _lastCasters);

  auto byShape = [](const DrawItem& a, const DrawItem& b) {
    if (a.shape != b.shape) return a.shape < b.shape;
    return a.mirrored < b.mirrored;
  };
  uint64_t staticKey = Mix64(0xcbf29ce484222325ull, &lightViewProj, sizeof lightViewProj);
  for (const DrawItem& c : _stillCasters) staticKey = MixWords(staticKey, c.model, static_cast<uint32_t>(c.shape));
  if (staticKey == 0) staticKey = 1;
  uint64_t key = staticKey;
  for (const DrawItem& c : _movingCasters) key = MixWords(key, c.model, static_cast<uint32_t>(c.shape));
  if (key == 0) key = 1;
  const bool redrawStatic = staticKey != _staticKey, redraw = redrawStatic || key != _shadowKey;
  if (redraw && !_movingCasters.empty()) _shadowTurn ^= 1;  // the other moving map
  _sampledMap = _movingCasters.empty() ? _staticMap : _shadowMaps[_shadowTurn];
  if (!redraw) return;  // nothing moved: the maps still hold
  _staticKey = staticKey;
  _shadowKey = key;

  size_t first = _instances.size();
  std::vector<Batch> stillBatches, movingBatches;
  if (redrawStatic) {
    std::sort(_stillCasters.begin(), _stillCasters.end(), byShape);
    Append(_stillCasters, stillBatches);
  }
  std::sort(_movingCasters.begin(), _movingCasters.end(), byShape);
  Append(_movingCasters, movingBatches);
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)), _instances.data(),
               GL_STREAM_DRAW);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // thin parts (shelf boards, quads) cast from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  glUseProgram(_shadowProgram);
  glUniformMatrix4fv(_uShadowLight, 1, GL_FALSE, glm::value_ptr(lightViewProj));
  if (redrawStatic) {
    glBindFramebuffer(GL_FRAMEBUFFER, _staticFbo);
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawBatches(stillBatches, -1);
  }
  if (!_movingCasters.empty()) {
    // Same size and format: the copy is a plain one, no resampling.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _staticFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _shadowFbos[_shadowTurn]);
    glBlitFramebuffer(0, 0, kShadowMapSize, kShadowMapSize, 0, 0, kShadowMapSize, kShadowMapSize, GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbos[_shadowTurn]);
    DrawBatches(movingBatches, -1);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  _instances.resize(first);
}

bool SceneRenderer::Init() {
  const std::string plain = BuildHead({{"TAPE", false}}), taped = BuildHead({{"TAPE", true}});
  _meshProgram = Link((plain + kMeshVertex).c_str(), (plain + kMeshFragment).c_str());
  _tapedProgram = Link((taped + kMeshVertex).c_str(), (taped + kMeshFragment).c_str());
  if (!_meshProgram || !_tapedProgram) return false;
  {
    auto loc = [&](const char* name) { return glGetUniformLocation(_tapedProgram, name); };
    _taped = {loc("uViewProj"), loc("uEye"), loc("uSunDir"), loc("uSunColor"), loc("uAmbient"), loc("uFog"),
              loc("uFogColor"), loc("uVeil")};
    // Only ever the opaque pass's taped boxes: lit, one-sided, not pushed out.
    glUseProgram(_tapedProgram);
    glUniform1i(loc("uLit"), 1);
    glUniform1i(loc("uTwoSided"), 0);
    glUniform1f(loc("uExpand"), 0.0f);
    glUniform3f(loc("uTapeColor"), eng::kTapeColor[0], eng::kTapeColor[1], eng::kTapeColor[2]);
    glUniform1f(loc("uTapeHalfWidth"), kTapeHalfWidth);
    glUseProgram(0);
  }
  for (int veiled = 0; veiled < 2; ++veiled) {
    SkyProgram& sp = _sky[static_cast<size_t>(veiled)];
    sp.id = Link(kSkyVertex, (BuildHead({{"VEIL", veiled != 0}}) + kSkyFragment).c_str());
    if (!sp.id) return false;
    sp.invViewProj = glGetUniformLocation(sp.id, "uInvViewProj");
    sp.eye = glGetUniformLocation(sp.id, "uEye");
    sp.top = glGetUniformLocation(sp.id, "uTop");
    sp.bottom = glGetUniformLocation(sp.id, "uBottom");
    sp.veil = glGetUniformLocation(sp.id, "uVeil");
  }
  auto loc = [&](const char* name) { return glGetUniformLocation(_meshProgram, name); };
  _uViewProj = loc("uViewProj");
  _uLit = loc("uLit");
  _uTwoSided = loc("uTwoSided");
  _uEye = loc("uEye");
  _uSunDir = loc("uSunDir");
  _uSunColor = loc("uSunColor");
  _uAmbient = loc("uAmbient");
  _uFog = loc("uFog");
  _uFogColor = loc("uFogColor");
  _uExpand = loc("uExpand");
  _uViewport = loc("uViewport");
  _uVeil = loc("uVeil");

  glGenBuffers(1, &_instanceBuffer);
  const eng::PrimitiveShape shapes[] = {eng::PrimitiveShape::Box, eng::PrimitiveShape::Cylinder,
                                        eng::PrimitiveShape::Sphere, eng::PrimitiveShape::Capsule,
                                        eng::PrimitiveShape::Quad, eng::PrimitiveShape::TapedBox};
  for (auto shape : shapes) {
    MeshData data = BuildPrimitive(shape);
    Mesh& m = _meshes[static_cast<size_t>(shape)];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(kTintAttribute);
    glVertexAttribPointer(kTintAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, tint)));
    // The instance attributes advance once per instance; their pointers are
    // set per batch, into the frame's instance buffer.
    for (unsigned a = kInstanceFirstAttribute; a < kInstanceFirstAttribute + kInstanceAttributes; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    m.indexCount = static_cast<int>(data.indices.size());
  }
  glBindVertexArray(0);
  glGenVertexArrays(1, &_skyVao);
  glGenBuffers(1, &_skyBuffer);
  glBindVertexArray(_skyVao);
  glBindBuffer(GL_ARRAY_BUFFER, _skyBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
  glBindVertexArray(0);
  _highReady = InitHighQuality();
  if (!_highReady) eng::Log::Warning("The textured, shadowed look did not start; the shop is drawn in flat colours.");
  return true;
}

int SceneRenderer::SurfaceBuild(const DrawItem& item) {
  return (item.surface != eng::Surface::Plain ? kPatterned : 0) | (item.readsShadow ? kShadowed : 0);
}

void SceneRenderer::Append(const std::vector<DrawItem>& items, std::vector<Batch>& batches, bool byBuild) {
  for (const DrawItem& item : items) {
    const int build = byBuild ? SurfaceBuild(item) : 0;
    if (batches.empty() || batches.back().shape != item.shape || batches.back().mirrored != item.mirrored ||
        batches.back().build != build || batches.back().first + batches.back().count != _instances.size())
      batches.push_back({item.shape, item.mirrored, _instances.size(), 0, build});
    ++batches.back().count;
    _instances.push_back({item.model, glm::transpose(glm::inverse(glm::mat3(item.model))), item.color,
                          static_cast<float>(item.surface)});
  }
}

void SceneRenderer::DrawBatches(const std::vector<Batch>& batches, int twoSidedUniform, bool surfaceBuilds,
                                bool tapeInShader, int veilBuild) {
  int program = -1;
  for (const Batch& b : batches) {
    if (surfaceBuilds && (b.build | veilBuild) != program) {
      program = b.build | veilBuild;
      const SurfaceProgram& sp = _surface[static_cast<size_t>(program)];
      glUseProgram(sp.id);
      twoSidedUniform = sp.twoSided;
    }
    // The low look draws a taped box as the plain box with the tape build.
    const bool tapedBuild = tapeInShader && b.shape == eng::PrimitiveShape::TapedBox;
    if (tapedBuild) glUseProgram(_tapedProgram);
    const Mesh& m = _meshes[static_cast<size_t>(tapedBuild ? eng::PrimitiveShape::Box : b.shape)];
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    auto at = [&](size_t offset) {
      return reinterpret_cast<const void*>(b.first * sizeof(Instance) + offset);
    };
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    for (unsigned col = 0; col < 4; ++col)
      glVertexAttribPointer(kInstanceFirstAttribute + col, 4, GL_FLOAT, GL_FALSE, stride,
                            at(offsetof(Instance, model) + col * sizeof(glm::vec4)));
    for (unsigned col = 0; col < 3; ++col)
      glVertexAttribPointer(kInstanceFirstAttribute + 4 + col, 3, GL_FLOAT, GL_FALSE, stride,
                            at(offsetof(Instance, normalMat) + col * sizeof(glm::vec3)));
    glVertexAttribPointer(kInstanceFirstAttribute + 7, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
    glVertexAttribPointer(kInstanceFirstAttribute + 8, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, surface)));
    // The view flips Z (left-handed world), which turns outward faces clockwise
    // on screen; a mirrored object turns them back.
    glFrontFace(b.mirrored ? GL_CCW : GL_CW);
    bool quad = b.shape == eng::PrimitiveShape::Quad;
    if (quad) glDisable(GL_CULL_FACE);  // a quad is seen from both sides
    if (twoSidedUniform >= 0) glUniform1i(twoSidedUniform, quad ? 1 : 0);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
    if (quad) glEnable(GL_CULL_FACE);
    if (tapedBuild) glUseProgram(_meshProgram);
  }
}

std::vector<glm::vec4> VeilCorners(const Veil& veil) {
  if (!(veil.rounding > 0.0f)) return {};
  const float c = std::ceil(veil.rounding) + 1.0f;
  const float x0 = std::floor(veil.min.x), y0 = std::floor(veil.min.y);
  const float x1 = std::ceil(veil.max.x), y1 = std::ceil(veil.max.y);
  return {{x0, y0, x0 + c, y0 + c}, {x1 - c, y0, x1, y0 + c}, {x0, y1 - c, x0 + c, y1}, {x1 - c, y1 - c, x1, y1}};
}

void SceneRenderer::Draw(eng::Engine& engine, const ViewSetup& view, glm::ivec2 size, const Veil& veil) {
  const eng::RenderSettings& rs = engine.renderSettings();
  const eng::Scene& scene = engine.scene();
  glm::mat4 viewProj = view.projection * view.view;
  glm::vec3 forward = glm::vec3(glm::inverse(view.view) * glm::vec4(0, 0, -1, 0));
  const Frustum frustum(viewProj);
  const bool high = rs.highQuality && _highReady;
  glm::vec3 sunDir = glm::length(rs.sunDirection) > 0.0f ? glm::normalize(rs.sunDirection) : glm::vec3(0, -1, 0);
  const bool shadows = high && sunDir.y < -0.05f && rs.sunIntensity > 0.0f;
  glm::mat4 lightViewProj = SunViewProjection(sunDir);
  _instances.clear();
  // What to draw, and in which pass: every enabled mesh the view can see,
  // and (with shadows) every caster standing in the shop, in one walk.
  _opaque.clear();
  _seeThrough.clear();
  _casters.clear();
  _occluders.clear();
  const Frustum sunFrustum(lightViewProj);
  const float pixelsPerUnit = view.projection[1][1] * 0.5f * static_cast<float>(std::max(size.y, 1));
  for (const eng::MeshRenderer* mr : scene.drawables().meshes.items()) {
    if (mr->IsDestroyed()) continue;
    glm::vec4 color{mr->color.r, mr->color.g, mr->color.b, mr->color.a};
    if (mr->transparent && color.a <= 0.0f) continue;
    glm::mat4 model = mr->transform().WorldMatrix();
    glm::vec3 centre(model[3]);
    float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                            glm::length(glm::vec3(model[2]))});
    float radius = UnitRadius(mr->shape) * scale;
    // Only what stands in the shop casts: the cars passing on the street would
    // otherwise redraw the map every frame for shadows that fall on the road.
    // The far stand-ins of small things never cast (the things are below the caster size anyway).
    if (shadows && !mr->transparent && mr->castShadows && radius >= kMinCasterRadius && mr->drawnFrom <= 0.0f &&
        glm::length(centre - kShadowCentre) <= kShadowRadius + radius && sunFrustum.MayShow(centre, radius))
      _casters.push_back({mr, MakeItem(*mr, model, glm::vec4(1.0f)), 0});
    if (!frustum.MayShow(centre, radius)) continue;
    float depth = glm::dot(centre - view.eye, forward);
    if (depth > radius && radius * pixelsPerUnit < kMinScreenRadius * depth) continue;
    if (!DrawnAtDistance(*mr, view.eye)) continue;
    DrawItem item = MakeItem(*mr, model, color);
    item.depth = depth;
    // Only what the sun's map covers can lie in a shadow (outside it the map's
    // empty border would read as lit anyway), and only a face the sun lights
    // can show one (the rest is in the shade already): the rest skips the lookup.
    item.readsShadow = shadows && sunFrustum.MayShow(centre, radius) && ShowsASunlitFace(item, view.eye, sunDir);
    if (mr->transparent) {
      if (item.color.a >= 1.0f) item.color.a = kGhostAlphaDefault;
      _seeThrough.push_back(item);
    } else {
      item.color.a = 1.0f;
      if (_occlusionCulling && radius >= kMinOccluderRadius &&
          (mr->shape == eng::PrimitiveShape::Box || mr->shape == eng::PrimitiveShape::TapedBox))
        _occluders.push_back({depth - radius, _opaque.size()});
      _opaque.push_back(item);
    }
  }
  // The nearest big boxes hide what stands wholly behind them.
  if (!_occluders.empty()) {
    const size_t used = std::min(_occluders.size(), kOccluderBudget);
    std::partial_sort(_occluders.begin(), _occluders.begin() + static_cast<std::ptrdiff_t>(used), _occluders.end());
    _occlusion.Begin(viewProj, view.eye);
    for (size_t i = 0; i < used; ++i) _occlusion.AddBox(_opaque[_occluders[i].second].model);
    std::erase_if(_opaque, [&](const DrawItem& item) { return _occlusion.Hidden(BoundingBox(item.shape, item.model)); });
  }
  if (shadows) DrawShadowMap(lightViewProj);

  // The sky's colours for the day's blend. The low look shows one colour of
  // them, halfway between the horizon's and the top's (the gradient's middle),
  // as the clear colour (mixed with the veil as the sky would be), and skips
  // the sky pass.
  const glm::vec3 skyTop = Mix(rs.skyTopA, rs.skyTopB, rs.skyBlend);
  const glm::vec3 skyBottom = Mix(rs.skyBottomA, rs.skyBottomB, rs.skyBlend);
  const glm::vec3 flatSky = glm::clamp(glm::mix(skyBottom, skyTop, 0.5f), glm::vec3(0.0f), glm::vec3(1.0f));
  auto clearColor = [&](const Veil& v) {
    glm::vec3 c = high ? glm::vec3(0.0f) : glm::mix(flatSky, v.color, std::clamp(v.amount, 0.0f, 1.0f));
    glClearColor(c.r, c.g, c.b, 1.0f);
  };

  glViewport(0, 0, size.x, size.y);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  clearColor(veil);
  glClearDepth(1.0);
  glClearStencil(0);
  // The high look writes every pixel (a big face, or the sky around it), so
  // only the low look, whose sky is the clear colour, clears the colour.
  glClear((high ? 0u : GL_COLOR_BUFFER_BIT) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  _drawn = static_cast<int>(_opaque.size() + _seeThrough.size());

  // Opaque meshes go by kind, so each kind is one instanced draw, nearest
  // first within it so hidden pixels fail the depth test before they are
  // shaded (the software rasteriser gains the most from it). See-through
  // meshes keep their back-to-front order; neighbours of a kind share a draw.
  std::sort(_opaque.begin(), _opaque.end(), [high](const DrawItem& a, const DrawItem& b) {
    if (high && SurfaceBuild(a) != SurfaceBuild(b)) return SurfaceBuild(a) < SurfaceBuild(b);
    if (a.shape != b.shape) return a.shape < b.shape;
    if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
    return a.depth < b.depth;
  });
  std::stable_sort(_seeThrough.begin(), _seeThrough.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
  _instances.clear();
  std::vector<Batch> opaqueBatches, seeThroughBatches;
  Append(_opaque, opaqueBatches, high);
  Append(_seeThrough, seeThroughBatches);

  // Outlines: the meshes of every outlined object (also those out of view,
  // whose glow may reach into it), once per outline pass.
  std::vector<Batch> filledBatches, stencilBatches, bandBatches[2];
  std::vector<DrawItem> parts;
  const float bandAlphas[] = {0.35f, 1.0f};
  auto outlinePass = [&](auto wanted, auto colorOf, std::vector<Batch>& batches) {
    for (const eng::Outline* o : scene.drawables().outlines.items()) {
      if (o->IsDestroyed() || !wanted(*o)) continue;
      parts.clear();
      for (const eng::MeshRenderer* mr : o->gameObject().GetComponentsInChildren<eng::MeshRenderer>())
        if (mr->isActiveAndEnabled()) parts.push_back(MakeItem(*mr, mr->transform().WorldMatrix(), colorOf(*o)));
      Append(parts, batches);
    }
  };
  bool anyOutline = false;
  for (const eng::Outline* o : scene.drawables().outlines.items())
    anyOutline = anyOutline || (!o->IsDestroyed() && (o->highlighted || o->filled));
  if (anyOutline) {
    auto filled = [](const eng::Outline& o) { return o.filled; };
    auto highlighted = [](const eng::Outline& o) { return o.highlighted; };
    outlinePass(filled, [](const eng::Outline& o) { return glm::vec4(o.glow.r, o.glow.g, o.glow.b, kFilledOverlayAlpha); },
                filledBatches);
    outlinePass(highlighted, [](const eng::Outline&) { return glm::vec4(1.0f); }, stencilBatches);
    for (int band = 0; band < 2; ++band)
      outlinePass(highlighted,
                  [&](const eng::Outline& o) {
                    return glm::vec4(o.glow.r, o.glow.g, o.glow.b, bandAlphas[band] * o.glow.a);
                  },
                  bandBatches[band]);
  }

  // The sky's rectangles, as two triangles each, on the screen's -1..1.
  GLsizei skyVertices = 0;
  if (high) {
    _skyVertices.clear();
    const glm::vec2 toNdc = 2.0f / glm::vec2(std::max(size.x, 1), std::max(size.y, 1));
    for (const glm::vec4& r : SkyRectangles(_opaque, view, size)) {
      const glm::vec2 a = glm::vec2(r.x, r.y) * toNdc - 1.0f, b = glm::vec2(r.z, r.w) * toNdc - 1.0f;
      _skyVertices.insert(_skyVertices.end(), {a, {b.x, a.y}, b, a, b, {a.x, b.y}});
    }
    skyVertices = static_cast<GLsizei>(_skyVertices.size());
    glBindBuffer(GL_ARRAY_BUFFER, _skyBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_skyVertices.size() * sizeof(glm::vec2)),
                 _skyVertices.data(), GL_STREAM_DRAW);
  }

  // Every instance of the frame in one upload.
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
  if (!_instances.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)), _instances.data());

  glUseProgram(_meshProgram);
  glUniformMatrix4fv(_uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(_uEye, 1, glm::value_ptr(view.eye));
  glUniform3fv(_uSunDir, 1, glm::value_ptr(sunDir));
  glm::vec3 sun = Rgb(rs.sunColor) * rs.sunIntensity;
  glUniform3fv(_uSunColor, 1, glm::value_ptr(sun));
  glm::vec3 ambient = Rgb(rs.ambient);
  glUniform3fv(_uAmbient, 1, glm::value_ptr(ambient));
  glUniform1f(_uFog, rs.fog ? std::max(rs.fogDensity, 0.0f) : 0.0f);
  glm::vec3 fogColor = Rgb(rs.fogColor);
  glUniform3fv(_uFogColor, 1, glm::value_ptr(fogColor));
  glUniform2f(_uViewport, static_cast<float>(std::max(size.x, 1)), static_cast<float>(std::max(size.y, 1)));
  glUniform1f(_uExpand, 0.0f);
  glUniform1i(_uLit, 1);
  // The view and the day's light, for a program in use whose uniforms are
  // named as the surface program's.
  auto setViewAndLight = [&](const auto& u) {
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(u.eye, 1, glm::value_ptr(view.eye));
    glUniform3fv(u.sunDir, 1, glm::value_ptr(sunDir));
    glUniform3fv(u.sunColor, 1, glm::value_ptr(sun));
    glUniform3fv(u.ambient, 1, glm::value_ptr(ambient));
    glUniform1f(u.fog, rs.fog ? std::max(rs.fogDensity, 0.0f) : 0.0f);
    glUniform3fv(u.fogColor, 1, glm::value_ptr(fogColor));
  };
  if (!high) {
    glUseProgram(_tapedProgram);
    setViewAndLight(_taped);
  } else {
    for (const SurfaceProgram& sp : _surface) {
      glUseProgram(sp.id);
      setViewAndLight(sp);
      glUniformMatrix4fv(sp.light, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    }
  }
  glUseProgram(_meshProgram);

  // Passes 1 to 4, every colour mixed with the veil's.
  auto drawPasses = [&](const Veil& v) {
    const float amount = std::clamp(v.amount, 0.0f, 1.0f);
    glUseProgram(_meshProgram);
    glUniform4f(_uVeil, v.color.r, v.color.g, v.color.b, amount);
    glUseProgram(_tapedProgram);
    glUniform4f(_taped.veil, v.color.r, v.color.g, v.color.b, amount);
    // Without a layer the surfaces take the builds that skip the mix.
    const int veilBuild = amount > 0.0f ? kVeiled : 0;
    if (high && veilBuild)
      for (const SurfaceProgram& sp : _surface) {
        if (sp.veil < 0) continue;
        glUseProgram(sp.id);
        glUniform4f(sp.veil, v.color.r, v.color.g, v.color.b, amount);
      }
    glUseProgram(_meshProgram);
    // 1. Opaque meshes.
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    if (high) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D_ARRAY, _patterns);
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, _sampledMap);
      glActiveTexture(GL_TEXTURE0);
      DrawBatches(opaqueBatches, -1, true, false, veilBuild);
      glUseProgram(_meshProgram);
    } else {
      DrawBatches(opaqueBatches, _uTwoSided, false, true);
    }

    // 2. The sky, only where no mesh was drawn (it sits at the far plane); the
    // low look's sky is the clear colour.
    if (high && skyVertices > 0) {
      glDisable(GL_CULL_FACE);
      glDepthMask(GL_FALSE);
      const SkyProgram& sky = _sky[veilBuild ? 1 : 0];
      glUseProgram(sky.id);
      glm::mat4 invViewProj = glm::inverse(viewProj);
      glUniformMatrix4fv(sky.invViewProj, 1, GL_FALSE, glm::value_ptr(invViewProj));
      glUniform3fv(sky.eye, 1, glm::value_ptr(view.eye));
      glUniform3fv(sky.top, 1, glm::value_ptr(skyTop));
      glUniform3fv(sky.bottom, 1, glm::value_ptr(skyBottom));
      if (veilBuild) glUniform4f(sky.veil, v.color.r, v.color.g, v.color.b, amount);
      glBindVertexArray(_skyVao);
      glDrawArrays(GL_TRIANGLES, 0, skyVertices);
      glUseProgram(_meshProgram);
      glEnable(GL_CULL_FACE);
    }

    // 3. See-through meshes, farthest first, without writing depth.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawBatches(seeThroughBatches, _uTwoSided);

    // 4. Outlines: filled overlays on the object's own surface; then mark every
    // outlined mesh in the stencil and draw pushed-out silhouettes where nothing
    // is marked, over everything.
    if (!_instances.empty() && anyOutline) {
      glUniform1i(_uLit, 0);
      DrawBatches(filledBatches, _uTwoSided);
      glEnable(GL_STENCIL_TEST);
      glDisable(GL_DEPTH_TEST);
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      glStencilFunc(GL_ALWAYS, 1, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
      DrawBatches(stencilBatches, _uTwoSided);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
      // A soft outer band, then the bright line next to the object.
      const float widths[] = {5.0f, 2.5f};
      for (int band = 0; band < 2; ++band) {
        glUniform1f(_uExpand, widths[band]);
        DrawBatches(bandBatches[band], _uTwoSided);
      }
      glUniform1f(_uExpand, 0.0f);
      glDisable(GL_STENCIL_TEST);
    }
  };
  drawPasses(veil);
  // Each rounded corner of the veil again without it, inside its box.
  if (veil.amount > 0.0f) {
    glEnable(GL_SCISSOR_TEST);
    for (const glm::vec4& box : VeilCorners(veil)) {
      int x0 = std::max(static_cast<int>(box.x), 0), x1 = std::min(static_cast<int>(box.z), size.x);
      int y0 = std::max(size.y - static_cast<int>(box.w), 0), y1 = std::min(size.y - static_cast<int>(box.y), size.y);
      if (x1 <= x0 || y1 <= y0) continue;
      glScissor(x0, y0, x1 - x0, y1 - y0);
      glDepthMask(GL_TRUE);
      glStencilMask(0xFF);
      clearColor(Veil{});
      glClear((high ? 0u : GL_COLOR_BUFFER_BIT) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      drawPasses(Veil{});
    }
    glDisable(GL_SCISSOR_TEST);
  }

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace desktop
