#pragma once
// Random: the game's one seeded generator. Integer ranges exclude the upper
// bound, float ranges include it, as the game's rules assume.
#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : _engine(seed) {}
  void Seed(uint64_t seed) { _engine.seed(seed); }
  // [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937_64 _engine;
};

}  // namespace eng
