#pragma once
// DebugToolsSetup: the cheat panel and the frame-rate label in the HUD, laid
// out from assets/cheats.json. Both are built always; the panel's opening
// button and the label are shown only when the tools are switched on.
#include "engine/Scene.h"

namespace game {

class DebugToolsSetup {
 public:
  static constexpr const char* Resource = "cheats";
  static void Build(eng::Scene& scene, eng::Transform& canvas, bool shown);
};

}  // namespace game
