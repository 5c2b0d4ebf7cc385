#pragma once
// SurfaceTextures: the patterns the surfaces of eng::Surface are printed with,
// made on the CPU at start-up (no image files). Each is a square, tiling
// greyscale-and-tint RGBA8 image that the renderer multiplies with a mesh's
// colour, so the assets' colours still decide what a thing looks like:
//   Plain: white                 Tiles: square tiles with grout lines
//   Wall: soft paint mottling    Wood: grain along U with plank joints
//   Steel: brushed streaks       Cardboard: fibre noise and corrugation
//   Asphalt: grit specks         Kerb: concrete slabs with joints
//   Cloth: a fine weave          Paper: printed bands and a border
// One texel of an image repeats every kTextureMetres[kind] metres in the world.
// Values come from a fixed hash, so every start makes the same pixels.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Render.h"

namespace desktop {

constexpr int kSurfaceTextureSize = 128;  // pixels on a side
constexpr int kSurfaceKinds = static_cast<int>(eng::Surface::Count);

// How many metres one repeat of each pattern covers on a surface.
extern const std::array<float, kSurfaceKinds> kTextureMetres;

struct SurfaceImage {
  std::vector<uint8_t> rgba;  // kSurfaceTextureSize^2 texels, top row first
  uint8_t Luma(int x, int y) const;  // wraps: the pattern tiles
};

SurfaceImage MakeSurfaceImage(eng::Surface surface);

}  // namespace desktop
