#include "game/debug/FPSDisplay.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"

namespace game {

void FPSDisplay::Update() {
  deltaTime += (engine().time().unscaledDeltaTime - deltaTime) * 0.1f;
  eng::Text* text = fpsText.get();
  if (!text || !(deltaTime > 0.0f)) return;
  // The float average settles a hair below a steady frame time, which a bare
  // ceiling would show as one frame a second too many.
  text->SetText(std::to_string(static_cast<long long>(std::ceil(1.0 / deltaTime - 1e-3))) + " FPS");
}

}  // namespace game
