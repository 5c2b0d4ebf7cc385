#pragma once
// TutorialPanelHandler: the tutorial's instruction panels, one per step (steps
// beyond the list have none), and the dimming fader shown with the panels that
// ask for it. One panel shows at a time.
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
  std::vector<bool> panelDims;  // by step: the fader shows with that panel (all do when not given)
  eng::Ref<PanelFader> panelFader;
  eng::Ref<TutorialManager> tutorialManager;

  // Shows panel i (and the fader when it dims) when there is one for that
  // step; any other panel still showing goes.
  void ShowCurrentTutorialPanel(int32_t i);
  // Hides panel i when there is one (a negative i: whichever panel shows),
  // always hides the fader, then moves the tutorial on.
  void HideCurrentPanel(int32_t i);
  void ActiveNextTutorial();
  // The panel on screen, or -1.
  int32_t ShownPanel() const;
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
