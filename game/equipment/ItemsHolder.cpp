#include "game/equipment/ItemsHolder.h"

#include "engine/Scene.h"
#include "game/equipment/EquipmentHandler.h"

namespace game {

namespace {
void SetShown(const eng::Ref<eng::GameObject>& part, bool shown) {
  if (eng::GameObject* go = part.get()) go->SetActive(shown);
}
}  // namespace

std::string ItemsHolder::AreaTag(game::AreaState state) {
  switch (state) {
    case game::AreaState::KitchenArea: return "KitchenArea";
    case game::AreaState::HallArea: return "HallArea";
    case game::AreaState::LineArea: return "LineArea";
    case game::AreaState::DinningArea: return "DinningArea";
    case game::AreaState::RackArea: return "RackArea";
    case game::AreaState::IgnoreObject: break;
  }
  return "";
}

game::EquipmentHandler* ItemsHolder::EquipmentHandler() const { return equipmentHandler.get(); }

void ItemsHolder::Awake() {
  _itemPosition = transform().position();
  _itemRotation = transform().rotation();
}

void ItemsHolder::AssignGreenTransparentMaterial() {
  SetShown(redTransparentObject, false);
  SetShown(greenTransparentObject, true);
  SetShown(defaultObject, false);
  SetShown(itemParentObject, false);
  _itemPosition = transform().position();
  _isTriggerEnter = false;
}

void ItemsHolder::AssignDefaultMaterial() {
  SetShown(redTransparentObject, false);
  SetShown(greenTransparentObject, false);
  SetShown(defaultObject, true);
  SetShown(itemParentObject, true);
  _itemPosition = transform().position();
  _isTriggerEnter = false;
}

glm::vec3 ItemsHolder::GetCurrentPosition() const {
  return _isTriggerEnter ? _itemPosition : transform().position();
}

glm::quat ItemsHolder::GetCurrentRotation() const {
  return _isTriggerEnter ? _itemRotation : transform().rotation();
}

void ItemsHolder::RemapReferences(const eng::CloneMap& map) {
  map.Remap(equipmentHandler);
  map.Remap(defaultObject);
  map.Remap(greenTransparentObject);
  map.Remap(redTransparentObject);
  map.Remap(itemParentObject);
}

}  // namespace game
