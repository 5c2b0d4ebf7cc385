#include "desktop/SceneRenderer.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/PrimitiveMesh.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Scene.h"

namespace desktop {

namespace {

// Lit per vertex: every light here is directional and most faces are flat,
// so this matches per-pixel lighting on boxes and keeps the fragment work (the
// whole cost on a software rasteriser) to one interpolated colour.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
// Per instance: where the mesh is, how its normals turn, and its colour.
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormalMat;
layout(location = 9) in vec4 iColor;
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
out vec4 vColor;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vec4 clip = uViewProj * world;
  vec3 c = iColor.rgb;
  if (uLit != 0) {
    vec3 n = normalize(iNormalMat * aNormal);
    if (uTwoSided != 0 && dot(n, uEye - world.xyz) < 0.0) n = -n;
    // Mostly Lambert, with a little wrap so faces turned from the sun keep some shape.
    float d = dot(n, -uSunDir);
    float sun = 0.8 * max(d, 0.0) + 0.2 * (0.5 * d + 0.5);
    // A little more ambient from above than from below keeps faces apart.
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    c = iColor.rgb * (ambient + uSunColor * sun);
    float fog = length(world.xyz - uEye) * uFog;
    c = mix(uFogColor, c, exp(-fog * fog));
  }
  vColor = vec4(c, iColor.a);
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

const char* kMeshFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
out vec4 vFar;  // the far-plane point under this pixel, before the divide
void main() {
  // One triangle that covers the screen, at the far plane.
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vFar = uInvViewProj * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec4 vFar;
uniform vec3 uEye;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w - uEye);
  fragColor = vec4(mix(uBottom, uTop, smoothstep(-0.05, 0.6, dir.y)), 1.0);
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
  return {mr.shape, glm::determinant(glm::mat3(model)) < 0.0f, model, color, 0.0f};
}

}  // namespace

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
  if (_meshProgram) glDeleteProgram(_meshProgram);
  if (_skyProgram) glDeleteProgram(_skyProgram);
}

bool SceneRenderer::Init() {
  _meshProgram = Link(kMeshVertex, kMeshFragment);
  _skyProgram = Link(kSkyVertex, kSkyFragment);
  if (!_meshProgram || !_skyProgram) return false;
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
  _uSkyInvViewProj = glGetUniformLocation(_skyProgram, "uInvViewProj");
  _uSkyEye = glGetUniformLocation(_skyProgram, "uEye");
  _uSkyTop = glGetUniformLocation(_skyProgram, "uTop");
  _uSkyBottom = glGetUniformLocation(_skyProgram, "uBottom");

  glGenBuffers(1, &_instanceBuffer);
  const eng::PrimitiveShape shapes[] = {eng::PrimitiveShape::Box, eng::PrimitiveShape::Cylinder,
                                        eng::PrimitiveShape::Sphere, eng::PrimitiveShape::Capsule,
                                        eng::PrimitiveShape::Quad};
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
  return true;
}

void SceneRenderer::Append(const std::vector<DrawItem>& items, std::vector<Batch>& batches) {
  for (const DrawItem& item : items) {
    if (batches.empty() || batches.back().shape != item.shape || batches.back().mirrored != item.mirrored ||
        batches.back().first + batches.back().count != _instances.size())
      batches.push_back({item.shape, item.mirrored, _instances.size(), 0});
    ++batches.back().count;
    _instances.push_back({item.model, glm::transpose(glm::inverse(glm::mat3(item.model))), item.color});
  }
}

void SceneRenderer::DrawBatches(const std::vector<Batch>& batches) {
  for (const Batch& b : batches) {
    const Mesh& m = _meshes[static_cast<size_t>(b.shape)];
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
    // The view flips Z (left-handed world), which turns outward faces clockwise
    // on screen; a mirrored object turns them back.
    glFrontFace(b.mirrored ? GL_CCW : GL_CW);
    bool quad = b.shape == eng::PrimitiveShape::Quad;
    if (quad) glDisable(GL_CULL_FACE);  // a quad is seen from both sides
    glUniform1i(_uTwoSided, quad ? 1 : 0);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
    if (quad) glEnable(GL_CULL_FACE);
  }
}

void SceneRenderer::Draw(eng::Engine& engine, const ViewSetup& view, glm::ivec2 size) {
  const eng::RenderSettings& rs = engine.renderSettings();
  const eng::Scene& scene = engine.scene();
  glm::mat4 viewProj = view.projection * view.view;
  glm::vec3 forward = glm::vec3(glm::inverse(view.view) * glm::vec4(0, 0, -1, 0));
  const Frustum frustum(viewProj);

  glViewport(0, 0, size.x, size.y);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(0, 0, 0, 1);
  glClearDepth(1.0);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  // What to draw, and in which pass: every enabled mesh the view can see.
  _opaque.clear();
  _seeThrough.clear();
  for (const eng::MeshRenderer* mr : scene.drawables().meshes.items()) {
    if (mr->IsDestroyed()) continue;
    glm::vec4 color{mr->color.r, mr->color.g, mr->color.b, mr->color.a};
    if (mr->transparent && color.a <= 0.0f) continue;
    glm::mat4 model = mr->transform().WorldMatrix();
    glm::vec3 centre(model[3]);
    float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                            glm::length(glm::vec3(model[2]))});
    if (!frustum.MayShow(centre, UnitRadius(mr->shape) * scale)) continue;
    DrawItem item = MakeItem(*mr, model, color);
    item.depth = glm::dot(centre - view.eye, forward);
    if (mr->transparent) {
      if (item.color.a >= 1.0f) item.color.a = kGhostAlphaDefault;
      _seeThrough.push_back(item);
    } else {
      item.color.a = 1.0f;
      _opaque.push_back(item);
    }
  }
  _drawn = static_cast<int>(_opaque.size() + _seeThrough.size());

  // Opaque meshes go by kind, so each kind is one instanced draw, nearest
  // first within it so hidden pixels fail the depth test before they are
  // shaded (the software rasteriser gains the most from it). See-through
  // meshes keep their back-to-front order; neighbours of a kind share a draw.
  std::sort(_opaque.begin(), _opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.shape != b.shape) return a.shape < b.shape;
    if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
    return a.depth < b.depth;
  });
  std::stable_sort(_seeThrough.begin(), _seeThrough.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
  _instances.clear();
  std::vector<Batch> opaqueBatches, seeThroughBatches;
  Append(_opaque, opaqueBatches);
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

  // Every instance of the frame in one upload.
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
  if (!_instances.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)), _instances.data());

  glUseProgram(_meshProgram);
  glUniformMatrix4fv(_uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(_uEye, 1, glm::value_ptr(view.eye));
  glm::vec3 sunDir = glm::length(rs.sunDirection) > 0.0f ? glm::normalize(rs.sunDirection) : glm::vec3(0, -1, 0);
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

  // 1. Opaque meshes.
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  DrawBatches(opaqueBatches);

  // 2. The sky, only where no mesh was drawn (it sits at the far plane).
  float blend = rs.skyBlend;
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glUseProgram(_skyProgram);
  glm::mat4 invViewProj = glm::inverse(viewProj);
  glUniformMatrix4fv(_uSkyInvViewProj, 1, GL_FALSE, glm::value_ptr(invViewProj));
  glUniform3fv(_uSkyEye, 1, glm::value_ptr(view.eye));
  glm::vec3 top = Mix(rs.skyTopA, rs.skyTopB, blend), bottom = Mix(rs.skyBottomA, rs.skyBottomB, blend);
  glUniform3fv(_uSkyTop, 1, glm::value_ptr(top));
  glUniform3fv(_uSkyBottom, 1, glm::value_ptr(bottom));
  glBindVertexArray(_skyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glUseProgram(_meshProgram);
  glEnable(GL_CULL_FACE);

  // 3. See-through meshes, farthest first, without writing depth.
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawBatches(seeThroughBatches);

  // 4. Outlines: filled overlays on the object's own surface; then mark every
  // outlined mesh in the stencil and draw pushed-out silhouettes where nothing
  // is marked, over everything.
  if (!_instances.empty() && anyOutline) {
    glUniform1i(_uLit, 0);
    DrawBatches(filledBatches);
    glEnable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    DrawBatches(stencilBatches);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    // A soft outer band, then the bright line next to the object.
    const float widths[] = {5.0f, 2.5f};
    for (int band = 0; band < 2; ++band) {
      glUniform1f(_uExpand, widths[band]);
      DrawBatches(bandBatches[band]);
    }
    glUniform1f(_uExpand, 0.0f);
    glDisable(GL_STENCIL_TEST);
  }

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace desktop
