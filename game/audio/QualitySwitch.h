#pragma once
// QualitySwitch: the settings panel's picture-quality button. The choice is
// kept in the settings store under kKey ("high" or "low"; anything else reads
// as high) and handed to the engine's render settings, which the window reads
// every frame: high draws textured surfaces and the sun's shadows, low draws
// flat colours for slow machines. The button's label names the current choice;
// a press flips it, plays the "Button" sound and stores it at once.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace game {

class QualitySwitch : public eng::Component {
 public:
  static constexpr const char* kKey = "GraphicsQuality";
  eng::Ref<eng::Button> button;

  void Start() override;
  void Toggle();
  bool high() const;
  bool WantsUpdate() const override { return false; }

 private:
  void Apply(bool high);
};

}  // namespace game
