#pragma once
// TextGroup: one screen of the mission panel: a heading and coloured text
// pieces, with an optional served-customer goal. A group whose target type is
// anything but None counts served customers up to `targetCount`, and its third
// piece (index 2) is the progress counter ("2/5") that the mission panel rewrites.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "game/core/Enums.h"
#include "game/core/TextData.h"

namespace game {

struct TextGroup {
  static constexpr size_t ProgressPiece = 2;

  std::string heading;
  std::vector<TextData> texts;
  TargetType targetType = TargetType::None;
  int32_t targetCount = 0;

  bool HasGoal() const { return targetType != TargetType::None; }
  // Every piece as label markup, in order (each ends in its separating space).
  std::string Markup() const;
};

// Reads a list of groups: {"heading", "texts": [{"content", "colour"}],
// "target": "None"/"Customers"/"NewEquipmentUnlock"/"NewAreaUnlock", "count"}.
// Unknown colour or target names fall back to White / None; a group with a
// goal is given pieces up to the progress counter when it has fewer.
std::vector<TextGroup> ReadTextGroups(const eng::Json& list);

}  // namespace game
