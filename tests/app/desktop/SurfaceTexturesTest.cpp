#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop/SurfaceTextures.h"

namespace {

using desktop::kSurfaceKinds;
using desktop::kSurfaceTextureSize;
using desktop::MakeSurfaceImage;

constexpr int N = kSurfaceTextureSize;

// Plain prints nothing on a colour; every other pattern shows, and repeats
// without a seam: the step across the wrap is no bigger than the steps inside.
TEST(SurfaceTexturesTest, PlainIsWhiteAndEveryPatternShowsAndTilesWithoutASeam) {
  desktop::SurfaceImage plain = MakeSurfaceImage(eng::Surface::Plain);
  for (int y = 0; y < N; y += 7)
    for (int x = 0; x < N; x += 7) ASSERT_EQ(plain.Luma(x, y), 255) << x << "," << y;

  for (int k = 1; k < kSurfaceKinds; ++k) {
    auto surface = static_cast<eng::Surface>(k);
    desktop::SurfaceImage img = MakeSurfaceImage(surface);
    int lo = 255, hi = 0;
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        lo = std::min<int>(lo, img.Luma(x, y));
        hi = std::max<int>(hi, img.Luma(x, y));
      }
    EXPECT_GT(hi - lo, 8) << "surface " << k << " shows a pattern";
    EXPECT_GT(hi, 150) << "surface " << k << " keeps the colour it is printed on";

    // Mean step between neighbouring columns (and rows), inside and across the wrap.
    for (bool rows : {false, true}) {
      double inside = 0.0, seam = 0.0;
      for (int i = 0; i < N; ++i) {
        auto at = [&](int a) { return rows ? img.Luma(i, a) : img.Luma(a, i); };
        seam += std::abs(at(N - 1) - at(0));
        for (int a = 0; a + 1 < N; ++a) inside += std::abs(at(a) - at(a + 1));
      }
      inside /= static_cast<double>(N) * (N - 1);
      seam /= N;
      EXPECT_LE(seam, 3.0 * inside + 2.0) << "surface " << k << (rows ? " rows" : " columns");
    }
  }
  EXPECT_EQ(eng::SurfaceFromName("Wood"), eng::Surface::Wood);
  EXPECT_EQ(eng::SurfaceFromName("Paper"), eng::Surface::Paper);
  EXPECT_EQ(eng::SurfaceFromName("wood"), eng::Surface::Plain);
  EXPECT_EQ(eng::SurfaceFromName(""), eng::Surface::Plain);
}

}  // namespace
