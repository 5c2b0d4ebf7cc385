/*
 * Writes one group of the component's own list to its texts. The index and the display text are
 * checked before anything is written, so a refused call leaves the old heading and text together.
 */
#include "game/missions/ObjectiveManager.h"

#include "engine/Log.h"
#include "engine/UI.h"

namespace game {

void ObjectiveManager::DisplayTextGroup(int32_t groupIndex) {
  if (groupIndex < 0 || static_cast<size_t>(groupIndex) >= textGroups.size()) {
    eng::Log::Warning("Invalid group index.");
    return;
  }
  eng::Text* display = displayText.get();
  if (!display) {
    eng::Log::Warning("Display Text reference is not assigned.");
    return;
  }
  const TextGroup& group = textGroups[static_cast<size_t>(groupIndex)];
  display->text = group.Markup();
  // The heading is optional and skipped without a warning.
  if (eng::Text* heading = headingText.get()) heading->text = group.heading;
}

}  // namespace game
