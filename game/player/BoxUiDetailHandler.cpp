/*
 * Fills and hides the card describing a food box, skipping any widget that is not set. The row is
 * copied, so a later change of the count shows only after another AssignDetails.
 */
#include "game/player/BoxUiDetailHandler.h"

#include <string>

#include "engine/Scene.h"

namespace game {

void BoxUiDetailHandler::AssignDetails(const ItemProperties& currentItemProperties) {
  itemProperties = currentItemProperties;
  // A row that is not food leaves the card as it was; one already showing stays up until
  // HideBoxDetailsUi is called.
  if (itemProperties.itemType != "Food") return;
  if (eng::GameObject* card = boxDetailUi.get()) card->SetActive(true);
  if (eng::Text* name = itemNameText.get()) name->SetText(itemProperties.itemName);
  if (eng::Text* count = itemCountText.get()) count->SetText(std::to_string(itemProperties.noOfItems));
  eng::Image* icon = currentIcon.get();
  if (!icon) return;
  // Every matching entry is applied in list order, so the last one wins.
  for (const ItemImage& entry : allItemImages)
    if (entry.name == itemProperties.itemName) {
      icon->sprite = entry.image;
      icon->size = entry.size;
    }
}

void BoxUiDetailHandler::HideBoxDetailsUi() {
  if (eng::GameObject* card = boxDetailUi.get()) card->SetActive(false);
}

void BoxUiDetailHandler::RemapReferences(const eng::CloneMap& map) {
  map.Remap(boxDetailUi);
  map.Remap(itemNameText);
  map.Remap(itemCountText);
  map.Remap(currentIcon);
}

}  // namespace game
