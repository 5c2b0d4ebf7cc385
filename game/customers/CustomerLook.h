#pragma once
// CustomerLook: what one customer wears. Every customer is made from one of a
// few figures (build, voice, the hair styles it may wear) and is then given a
// look of its own: a skin tone, a hair colour and style, a shirt and trousers,
// each chosen from the palettes in the customers' content. The choice depends
// only on the run's seed and on how many customers were made before, so the
// same seed brings the same people and drawing a look takes nothing from the
// game's shared generator (the rest of the run does not change with it).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/UI.h"
#include "engine/Json.h"

namespace game {

// Indices into the palettes, and the hair style's name ("" for none).
struct CustomerLook {
  int32_t skin = 0;
  int32_t hairColour = 0;
  int32_t shirt = 0;
  int32_t trousers = 0;
  std::string hairStyle;

  bool operator==(const CustomerLook&) const = default;
  eng::Json ToJson() const;
};

struct CustomerPalettes {
  std::vector<eng::Color> skins, hairColours, shirts, trousers;

  // The look of the n-th customer made in a run of this seed, wearing one of
  // the figure's hair styles (none when it lists none).
  CustomerLook Choose(uint64_t seed, int32_t n, const std::vector<std::string>& hairStyles) const;

  // The colours a look names; a palette left empty gives white.
  eng::Color Skin(const CustomerLook& look) const { return Pick(skins, look.skin); }
  eng::Color Hair(const CustomerLook& look) const { return Pick(hairColours, look.hairColour); }
  eng::Color Shirt(const CustomerLook& look) const { return Pick(shirts, look.shirt); }
  eng::Color Trousers(const CustomerLook& look) const { return Pick(trousers, look.trousers); }

 private:
  static eng::Color Pick(const std::vector<eng::Color>& palette, int32_t i);
};

}  // namespace game
