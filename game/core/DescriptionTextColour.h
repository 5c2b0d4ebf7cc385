#pragma once
// DescriptionTextColour: the pieces of one coloured description, in order.
#include <vector>

#include "game/core/TextData.h"

namespace game {

struct DescriptionTextColour {
  std::vector<TextData> texts;
};

}  // namespace game
