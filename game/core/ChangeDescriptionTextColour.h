#pragma once
// ChangeDescriptionTextColour: a description label assembled from coloured
// pieces when the scene starts (each piece as TextData markup, in order).
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "game/core/DescriptionTextColour.h"

namespace game {

class ChangeDescriptionTextColour : public eng::Component {
 public:
  DescriptionTextColour textGroups;
  eng::Ref<eng::Text> descriptionText;

  // The assembled markup of textGroups.
  std::string BuildDescription() const;

  // Empties the label, then writes every piece into it.
  void Start() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
