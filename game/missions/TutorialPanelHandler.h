#pragma once
// TutorialPanelHandler: the tutorial's instruction panels (one per step at the
// start of the tutorial; later steps have none) and the dimming fader shown with them.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace eng {
class GameObject;
}

namespace game {

class PanelFader;
class TutorialManager;

class TutorialPanelHandler : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> tutorialPanels;  // by step
  eng::Ref<PanelFader> panelFader;
  eng::Ref<TutorialManager> tutorialManager;

  // Shows panel i (and the fader) when there is one for that step.
  void ShowCurrentTutorialPanel(int32_t i);
  // Hides panel i when there is one, always hides the fader, then moves the tutorial on.
  void HideCurrentPanel(int32_t i);
  void ActiveNextTutorial();
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
