#include "desktop/SurfaceTextures.h"

#include <algorithm>
#include <cmath>

namespace desktop {

const std::array<float, kSurfaceKinds> kTextureMetres = {
    1.0f,  // Plain
    1.2f,  // Tiles: 4x4 tiles of 30 cm
    2.0f,  // Wall
    1.0f,  // Wood: four planks of 25 cm
    0.8f,  // Steel
    0.6f,  // Cardboard
    2.0f,  // Asphalt
    2.0f,  // Kerb: two slabs of 1 m
    0.25f, // Cloth
    1.0f,  // Paper: stretched over the whole face
};

namespace {

constexpr int N = kSurfaceTextureSize;

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x85ebca6bu;
  h ^= h >> 16;
  return h;
}

// 0..1 from the lattice point, wrapping every `period` cells.
float Lattice(int x, int y, int period, uint32_t seed) {
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  return static_cast<float>(Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) & 0xffffu) / 65535.0f;
}

// Smooth value noise over the image with `cells` cells a side; tiles.
float Noise(int px, int py, int cells, uint32_t seed) {
  float fx = static_cast<float>(px) * cells / N, fy = static_cast<float>(py) * cells / N;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  float a = Lattice(x0, y0, cells, seed), b = Lattice(x0 + 1, y0, cells, seed);
  float c = Lattice(x0, y0 + 1, cells, seed), d = Lattice(x0 + 1, y0 + 1, cells, seed);
  return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// Distance in pixels to the nearest line of a grid with `count` lines a side.
float GridDistance(int p, int count) {
  float cell = static_cast<float>(N) / count;
  float m = std::fmod(static_cast<float>(p) + 0.5f, cell);
  return std::min(m, cell - m);
}

struct Texel {
  float luma, warm = 0.0f;  // warm > 0 tints towards yellow-brown, < 0 towards blue-grey
};

Texel Pattern(eng::Surface s, int x, int y) {
  using S = eng::Surface;
  switch (s) {
    case S::Plain:
    case S::Count: return {1.0f};
    case S::Tiles: {
      float d = std::min(GridDistance(x, 4), GridDistance(y, 4));
      float tile = 0.93f + 0.07f * Lattice(x * 4 / N, y * 4 / N, 4, 11) + 0.03f * Noise(x, y, 16, 12);
      if (d < 1.2f) return {0.62f, -0.1f};       // grout
      if (d < 2.2f) return {tile * 0.88f};        // the tile's bevelled edge
      return {tile};
    }
    case S::Wall: return {0.94f + 0.05f * Noise(x, y, 8, 21) + 0.02f * Noise(x, y, 32, 22)};
    case S::Wood: {
      int plank = y * 4 / N;
      float grain = std::sin((static_cast<float>(y) * 0.9f + 6.0f * Noise(x, y, 4, 31 + plank)) * 1.3f);
      float v = 0.82f + 0.08f * grain + 0.08f * Noise(x, y, 16, 33) + 0.05f * Lattice(plank, 0, 4, 34);
      if (GridDistance(y, 4) < 1.0f) v *= 0.6f;  // the joint between planks
      return {v, 0.25f};
    }
    case S::Steel: {
      float streak = Noise(x, y * 16, 64, 41);  // long along X
      return {0.86f + 0.1f * streak + 0.04f * Noise(x, y, 8, 42), -0.05f};
    }
    case S::Cardboard: {
      float flutes = 0.5f + 0.5f * std::sin(static_cast<float>(x) * 2.0f * 3.14159265f * 16.0f / N);
      return {0.86f + 0.05f * flutes + 0.09f * Noise(x, y, 32, 51), 0.2f};
    }
    case S::Asphalt: {
      float grit = Lattice(x, y, N, 61);
      float v = 0.85f + 0.1f * Noise(x, y, 16, 62);
      if (grit > 0.93f) v += 0.25f;
      else if (grit < 0.06f) v -= 0.2f;
      return {v};
    }
    case S::Kerb: {
      float v = 0.9f + 0.06f * Noise(x, y, 16, 71) + 0.04f * (Lattice(x, y, N, 72) - 0.5f);
      if (GridDistance(x, 2) < 1.2f) v *= 0.65f;
      return {v};
    }
    case S::Cloth: {
      bool over = ((x / 2) + (y / 2)) % 2 == 0;
      return {(over ? 0.95f : 0.84f) + 0.05f * Noise(x, y, 8, 81)};
    }
    case S::Paper: {
      // A printed note: a border, a darker medallion in the middle and bands.
      float bx = std::min(x, N - 1 - x), by = std::min(y, N - 1 - y);
      if (std::min(bx, by) < 6.0f) return {0.72f, 0.1f};
      float dx = x - N * 0.5f, dy = y - N * 0.5f;
      if (dx * dx + dy * dy < (N * 0.22f) * (N * 0.22f)) return {0.78f + 0.1f * Noise(x, y, 8, 91)};
      return {(y / 8) % 3 == 0 ? 0.88f : 0.98f};
    }
  }
  return {1.0f};
}

}  // namespace

uint8_t SurfaceImage::Luma(int x, int y) const {
  x = ((x % N) + N) % N;
  y = ((y % N) + N) % N;
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * N + x) * 4];
  return static_cast<uint8_t>((p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000);
}

SurfaceImage MakeSurfaceImage(eng::Surface surface) {
  SurfaceImage img;
  img.rgba.resize(static_cast<size_t>(N) * N * 4);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      Texel t = Pattern(surface, x, y);
      float r = t.luma * (1.0f + 0.12f * t.warm), g = t.luma, b = t.luma * (1.0f - 0.15f * t.warm);
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * N + x) * 4];
      auto ch = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
      p[0] = ch(r);
      p[1] = ch(g);
      p[2] = ch(b);
      p[3] = 255;
    }
  return img;
}

}  // namespace desktop
