/*
 * Draws a customer's look from a generator of its own, seeded by the run's seed and the customer's
 * number, and turns the drawn indices into colours.
 */
#include "game/customers/CustomerLook.h"

#include "engine/Random.h"

namespace game {

namespace {

// Spreads the seed and the customer's number over all 64 bits, so that
// neighbouring customers (and neighbouring seeds) start far apart.
uint64_t Mix(uint64_t seed, uint64_t n) {
  // Adding 1 to n keeps seed 0 with customer 0 from giving z = 0, which the steps below would
  // leave at 0.
  uint64_t z = seed * 0x9e3779b97f4a7c15ull + (n + 1) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

int32_t Index(eng::Random& random, size_t count) { return random.Range(0, static_cast<int>(count)); }

}  // namespace

eng::Json CustomerLook::ToJson() const {
  return eng::Json{{"hair", hairStyle.empty() ? "none" : hairStyle},
                   {"skin", skin},
                   {"hairColour", hairColour},
                   {"shirt", shirt},
                   {"trousers", trousers}};
}

CustomerLook CustomerPalettes::Choose(uint64_t seed, int32_t n, const std::vector<std::string>& hairStyles) const {
  eng::Random random(Mix(seed, static_cast<uint64_t>(n)));
  CustomerLook look;
  // The order of the draws is part of the result: a draw added or moved changes the later parts of
  // the look for the same seed.
  look.skin = Index(random, skins.size());
  look.hairColour = Index(random, hairColours.size());
  look.shirt = Index(random, shirts.size());
  look.trousers = Index(random, trousers.size());
  if (!hairStyles.empty()) look.hairStyle = hairStyles[static_cast<size_t>(Index(random, hairStyles.size()))];
  return look;
}

eng::Color CustomerPalettes::Pick(const std::vector<eng::Color>& palette, int32_t i) {
  if (palette.empty()) return eng::Color::White();
  // The remainder keeps an index in range when the palette is shorter: 5 in a palette of 3 gives
  // colour 2.
  return palette[static_cast<size_t>(i) % palette.size()];
}

}  // namespace game
