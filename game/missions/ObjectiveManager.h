#pragma once
// ObjectiveManager: a stand-alone text display built on the mission panel's
// text groups: a heading and a coloured text, showing one group of its own
// list. When the scene starts it shows its group StartGroup.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/missions/TextGroup.h"

namespace eng {
class Text;
}

namespace game {

class ObjectiveManager : public eng::Component {
 public:
  static constexpr int32_t StartGroup = 8;

  std::vector<TextGroup> textGroups;
  eng::Ref<eng::Text> headingText;
  eng::Ref<eng::Text> displayText;

  // Shows textGroups[groupIndex]; an index outside the list or a missing text
  // is logged and changes nothing.
  void DisplayTextGroup(int32_t groupIndex);

  void Start() override { DisplayTextGroup(StartGroup); }
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
