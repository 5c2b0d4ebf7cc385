#pragma once
// CardDetails: one licence or expansion card's data, from the progression
// content (assets/progression.json). A licence unlocks catalogue food items;
// an expansion records the names of the content it opens. Names never hold a
// comma: the bought lists are stored comma-joined.
//
// ExpandArea: one expansion's pieces of the shop building: the walls it takes
// away and the area it opens (either may be missing; it is then skipped).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace game {

struct CardDetails {
  int32_t cardNumber = 0;
  std::string cardName;
  eng::Color productImage = eng::Color::White();  // the card's picture, drawn as a coloured tile
  float cost = 0.0f;
  int32_t requiredLevel = 1;
  std::vector<std::string> unlockedItems;
  bool isReadyToUnlock = false;  // runtime: its level is reached and it has been announced
};

struct ExpandArea {
  std::vector<eng::Ref<eng::GameObject>> currentRemoveAbleWalls;
  eng::Ref<eng::GameObject> newExpandArea;
};

}  // namespace game
