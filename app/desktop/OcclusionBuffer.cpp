#include "desktop/OcclusionBuffer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace desktop {

namespace {

constexpr float kFar = std::numeric_limits<float>::infinity();
// How far inside a face's edge a pixel corner must lie, in pixels: an edge
// through a corner is left to the rasteriser's rounding.
constexpr float kEdgeMargin = 1e-3f;
// How much nearer than a mesh an occluder must be (world units): equal depths
// are left to the depth test.
constexpr float kDepthMargin = 1e-3f;

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Corner i of the unit box sits at the centre plus or minus half of each axis
// (bit 0: x, bit 1: y, bit 2: z). The corners of face `side` (0: minus, 1:
// plus) across `axis`, in order around it.
std::array<int, 4> FaceCorners(int axis, int side) {
  const int u = (axis + 1) % 3, v = (axis + 2) % 3, base = side << axis;
  return {base, base | (1 << u), base | (1 << u) | (1 << v), base | (1 << v)};
}

// A face's normal from its world corners (zero for a face with no area), and
// where the eye and the box's centre lie of its plane: negative when on
// opposite sides, that is when the face is turned to the eye.
float FacingEye(const std::array<glm::vec3, 8>& world, const std::array<int, 4>& at, glm::vec3 centre, glm::vec3 eye,
                glm::vec3& normal) {
  const glm::vec3 w0 = world[static_cast<size_t>(at[0])];
  normal = glm::cross(world[static_cast<size_t>(at[1])] - w0, world[static_cast<size_t>(at[3])] - w0);
  return glm::dot(centre - w0, normal) * glm::dot(eye - w0, normal);
}
double Cross(glm::dvec2 a, glm::dvec2 b) { return a.x * b.y - a.y * b.x; }

// The convex hull of eight points, anticlockwise, without points on its edges
// (a box's silhouette has at most six corners); returns how many it has.
size_t ConvexHull(std::array<glm::dvec2, 8> points, std::array<glm::dvec2, 8>& hull) {
  std::sort(points.begin(), points.end(),
            [](glm::dvec2 a, glm::dvec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Lower then upper chain; every point joins each chain once at most, so
  // the chain holds at most twice the points.
  std::array<glm::dvec2, 16> chain;
  size_t k = 0;
  for (size_t i = 0; i < 8; ++i) {
    while (k >= 2 && !(Cross(chain[k - 1] - chain[k - 2], points[i] - chain[k - 2]) > 0.0)) --k;
    chain[k++] = points[i];
  }
  for (size_t i = 7, lower = k + 1; i-- > 0;) {
    while (k >= lower && !(Cross(chain[k - 1] - chain[k - 2], points[i] - chain[k - 2]) > 0.0)) --k;
    chain[k++] = points[i];
  }
  // The last point repeats the first.
  const size_t count = k > 1 ? std::min<size_t>(k - 1, 8) : 0;
  std::copy_n(chain.begin(), count, hull.begin());
  return count;
}

}  // namespace

OcclusionBuffer::OcclusionBuffer(int width, int height)
    : _width(std::max(width, 1)), _height(std::max(height, 1)),
      _depth(static_cast<size_t>(_width * _height), kFar) {}

void OcclusionBuffer::Begin(const glm::mat4& viewProj, glm::vec3 eye) {
  _viewProj = viewProj;
  _eye = eye;
  std::fill(_depth.begin(), _depth.end(), kFar);
}

OcclusionBuffer::Corners OcclusionBuffer::Project(const glm::mat4& model, std::array<glm::vec3, 8>* world) const {
  // Corner i sits at the centre plus or minus half of each axis (bit 0: x,
  // bit 1: y, bit 2: z), in the world and in clip space alike.
  const glm::mat4 toClip = _viewProj * model;
  Corners out{};
  for (int i = 0; i < 8; ++i) {
    const float sx = (i & 1) ? 0.5f : -0.5f, sy = (i & 2) ? 0.5f : -0.5f, sz = (i & 4) ? 0.5f : -0.5f;
    if (world)
      (*world)[static_cast<size_t>(i)] =
          glm::vec3(model[3]) + sx * glm::vec3(model[0]) + sy * glm::vec3(model[1]) + sz * glm::vec3(model[2]);
    const glm::vec4 clip = toClip[3] + sx * toClip[0] + sy * toClip[1] + sz * toClip[2];
    Corner& c = out[static_cast<size_t>(i)];
    c.depth = clip.w;
    c.inFront = clip.w > 0.0f && clip.z >= -clip.w;
    c.inRange = c.inFront && clip.z <= clip.w;
    if (c.inFront) {
      // Far outside the buffer only the side matters; keeps the sums finite.
      const glm::vec2 exact = glm::vec2(clip) / clip.w;
      const glm::vec2 ndc = glm::clamp(exact, glm::vec2(-4.0f), glm::vec2(4.0f));
      c.clamped = ndc != exact;
      c.exact = {(static_cast<double>(clip.x) / clip.w * 0.5 + 0.5) * _width,
                 (static_cast<double>(clip.y) / clip.w * 0.5 + 0.5) * _height};
      c.pixel = {(ndc.x * 0.5f + 0.5f) * static_cast<float>(_width), (ndc.y * 0.5f + 0.5f) * static_cast<float>(_height)};
    }
  }
  return out;
}

void OcclusionBuffer::AddBox(const glm::mat4& model) {
  std::array<glm::vec3, 8> world;
  const Corners corners = Project(model, &world);
  const glm::vec3 centre(model[3]);
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = 0; side < 2; ++side) {
      const std::array<int, 4> at = FaceCorners(axis, side);
      bool usable = true;
      for (int i : at) usable = usable && corners[static_cast<size_t>(i)].inRange;
      if (!usable) continue;
      // Turned to the eye (a face with no area has no side and is left out).
      glm::vec3 normal;
      if (!(FacingEye(world, at, centre, _eye, normal) < 0.0f)) continue;
      std::array<glm::dvec2, 4> quad;
      float farthest = 0.0f;
      for (size_t k = 0; k < 4; ++k) {
        const Corner& c = corners[static_cast<size_t>(at[k])];
        quad[k] = c.exact;
        farthest = std::max(farthest, c.depth);
      }
      DrawPolygon(quad, farthest);
    }
  }
  // The whole silhouette, the hull of the eight corners, at the box's farthest
  // corner depth: a convex box is nowhere farther, and the hull also covers
  // the pixels split between two of its faces, which neither face covers.
  std::array<glm::dvec2, 8> points;
  float farthest = 0.0f;
  for (size_t i = 0; i < 8; ++i) {
    if (!corners[i].inRange) return;
    points[i] = corners[i].exact;
    farthest = std::max(farthest, corners[i].depth);
  }
  std::array<glm::dvec2, 8> hull;
  const size_t count = ConvexHull(points, hull);
  DrawPolygon(std::span<const glm::dvec2>(hull.data(), count), farthest);
}

void OcclusionBuffer::DrawPolygon(std::span<const glm::dvec2> exact, float depth) {
  if (exact.size() < 3 || exact.size() > kMaxPolygon) return;
  // Cut to a frame a buffer wide around the buffer, where float sums stay
  // exact enough; the cut polygon is the part of the whole inside the frame,
  // so it covers no pixel the whole does not.
  std::array<glm::dvec2, kMaxPolygon + 4> cut, next;
  size_t n = exact.size();
  std::copy(exact.begin(), exact.end(), cut.begin());
  const glm::dvec2 frameLo(-_width, -_height), frameHi(2.0 * _width, 2.0 * _height);
  for (int side = 0; side < 4 && n >= 3; ++side) {
    const int axis = side % 2;
    const double bound = side < 2 ? frameLo[axis] : frameHi[axis], sign = side < 2 ? 1.0 : -1.0;
    size_t m = 0;
    for (size_t k = 0; k < n; ++k) {
      if (m + 2 > next.size()) return;  // not convex after all
      const glm::dvec2 a = cut[k], b = cut[(k + 1) % n];
      const double da = (a[axis] - bound) * sign, db = (b[axis] - bound) * sign;
      if (da >= 0.0) next[m++] = a;
      if ((da >= 0.0) != (db >= 0.0)) next[m++] = a + (b - a) * (da / (da - db));
    }
    n = m;
    cut = next;
  }
  if (n < 3) return;
  std::array<glm::vec2, kMaxPolygon + 4> polygon;
  for (size_t k = 0; k < n; ++k) polygon[k] = glm::vec2(cut[k]);
  float area = 0.0f;
  for (size_t k = 0; k < n; ++k) area += Cross(polygon[k], polygon[(k + 1) % n]);
  if (!(std::abs(area) > 1e-6f)) return;
  const float turn = area > 0.0f ? 1.0f : -1.0f;
  glm::vec2 lo = polygon[0], hi = polygon[0];
  for (size_t k = 0; k < n; ++k) {
    const glm::vec2 q = polygon[k];
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  // The pixel corners that may lie inside, clamped to the buffer.
  const int x0 = std::max(0, static_cast<int>(std::ceil(lo.x))), x1 = std::min(_width, static_cast<int>(std::floor(hi.x)));
  const int y0 = std::max(0, static_cast<int>(std::ceil(lo.y))), y1 = std::min(_height, static_cast<int>(std::floor(hi.y)));
  if (x1 <= x0 || y1 <= y0) return;
  // Row by row of pixel corners, the span of corners inside all the edges:
  // each edge keeps the corners on one side of a point along the row.
  std::array<glm::vec2, kMaxPolygon + 4> edge;
  std::array<float, kMaxPolygon + 4> margin;
  for (size_t k = 0; k < n; ++k) {
    edge[k] = (polygon[(k + 1) % n] - polygon[k]) * turn;
    margin[k] = kEdgeMargin * glm::length(edge[k]);
  }
  auto span = [&](int y) {
    int from = x0, to = x1;
    const float fy = static_cast<float>(y);
    for (size_t k = 0; k < n; ++k) {
      // Inside: edge.x * (y - q.y) - edge.y * (x - q.x) > margin, that is edge.y * x < bound.
      const glm::vec2 e = edge[k], q = polygon[k];
      const float bound = e.x * (fy - q.y) + e.y * q.x - margin[k];
      if (e.y > 0.0f) {
        to = std::min(to, static_cast<int>(std::ceil(std::min(bound / e.y, 1e6f))) - 1);
      } else if (e.y < 0.0f) {
        from = std::max(from, static_cast<int>(std::floor(std::max(bound / e.y, -1e6f))) + 1);
      } else if (!(bound > 0.0f)) {
        return std::pair{1, 0};
      }
    }
    return std::pair{from, to};
  };
  auto below = span(y0);
  for (int y = y0; y < y1; ++y) {
    const auto above = span(y + 1);
    // A pixel is covered when its four corners are: both rows' spans hold x and x + 1.
    const int from = std::max(below.first, above.first), to = std::min(below.second, above.second) - 1;
    float* row = &_depth[static_cast<size_t>(y * _width)];
    for (int x = from; x <= to; ++x)
      if (depth < row[x]) row[x] = depth;
    below = above;
  }
}

bool OcclusionBuffer::Hidden(const glm::mat4& model) const {
  std::array<glm::vec3, 8> world;
  const Corners corners = Project(model, &world);
  for (const Corner& c : corners)
    if (!c.inFront) return false;
  // What shows of a box lies on its faces turned to the eye: it is hidden when
  // each of them is. Within a pixel a face is no nearer than its nearest
  // corner, nor than its plane anywhere in the pixel (the inverse depth of a
  // plane is linear across the screen, so its nearest point in a pixel is at
  // one of the pixel's corners).
  const glm::vec3 centre(model[3]);
  bool tested = false;
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = 0; side < 2; ++side) {
      const std::array<int, 4> at = FaceCorners(axis, side);
      glm::vec3 normal;
      const float facing = FacingEye(world, at, centre, _eye, normal);
      if (!(glm::dot(normal, normal) > 1e-12f)) continue;  // no area: its points belong to other faces
      // Turned away (a flat box's faces, with the centre on them, count as turned to the eye).
      if (facing > 0.0f) continue;
      std::array<const Corner*, 4> c;
      glm::vec2 lo(kFar), hi(-kFar);
      float nearest = kFar;
      bool clamped = false;
      for (size_t k = 0; k < 4; ++k) {
        c[k] = &corners[static_cast<size_t>(at[k])];
        lo = glm::min(lo, c[k]->pixel);
        hi = glm::max(hi, c[k]->pixel);
        nearest = std::min(nearest, c[k]->depth);
        clamped = clamped || c[k]->clamped;
      }
      // The plane's inverse depth across the buffer, a * x + b * y + k (none
      // for a face seen edge-on, or one reaching far off the buffer).
      double a = 0.0, b = 0.0, k = 0.0;
      bool plane = false;
      const glm::dvec2 d1 = glm::dvec2(c[1]->pixel - c[0]->pixel), d3 = glm::dvec2(c[3]->pixel - c[0]->pixel);
      const double det = d1.x * d3.y - d1.y * d3.x;
      if (!clamped && std::abs(det) > 1e-3) {
        const double i0 = 1.0 / c[0]->depth, e1 = 1.0 / c[1]->depth - i0, e3 = 1.0 / c[3]->depth - i0;
        a = (e1 * d3.y - d1.y * e3) / det;
        b = (d1.x * e3 - e1 * d3.x) / det;
        k = i0 - a * c[0]->pixel.x - b * c[0]->pixel.y;
        plane = true;
      }
      // The pixels the corners touch, and one more on each side.
      const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - 1);
      const int x1 = std::min(_width - 1, static_cast<int>(std::ceil(hi.x)));
      const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - 1);
      const int y1 = std::min(_height - 1, static_cast<int>(std::ceil(hi.y)));
      if (x1 < x0 || y1 < y0) continue;  // wholly off the buffer: nothing of it shows
      tested = true;
      for (int y = y0; y <= y1; ++y) {
        const float* row = &_depth[static_cast<size_t>(y * _width)];
        const double by = b * (b > 0.0 ? y + 1 : y) + k;
        for (int x = x0; x <= x1; ++x) {
          float bound = nearest;
          if (plane) {
            const double inverse = a * (a > 0.0 ? x + 1 : x) + by;
            if (inverse > 0.0) bound = std::max(bound, static_cast<float>(1.0 / inverse));
          }
          if (!(row[x] < bound - kDepthMargin)) return false;
        }
      }
    }
  }
  return tested;
}

}  // namespace desktop
