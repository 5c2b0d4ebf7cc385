#pragma once
// BoxUiDetailHandler: the small card that shows what a food box holds while
// the player looks at it with empty hands: the food's name, the units still
// in it and its picture. Boxes of equipment or decorations show no card.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "game/core/ItemProperties.h"

namespace game {

// One picture of the card: the food it shows, the icon's name and its own size.
struct ItemImage {
  std::string name;
  std::string image;
  glm::vec2 size{96.0f, 96.0f};
};

class BoxUiDetailHandler : public eng::Component {
 public:
  eng::Ref<eng::GameObject> boxDetailUi;  // the card
  eng::Ref<eng::Text> itemNameText;
  eng::Ref<eng::Text> itemCountText;
  eng::Ref<eng::Image> currentIcon;
  std::vector<ItemImage> allItemImages;

  // The row last shown.
  const ItemProperties& CurrentItemProperties() const { return itemProperties; }

  // Shows the card for a food row (name, count, the last matching picture);
  // any other row only becomes the remembered one.
  void AssignDetails(const ItemProperties& currentItemProperties);
  void HideBoxDetailsUi();

  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }

 private:
  ItemProperties itemProperties;
};

}  // namespace game
