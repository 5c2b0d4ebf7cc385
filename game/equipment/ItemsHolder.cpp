#include "game/equipment/ItemsHolder.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/IPlayerHud.h"
#include "game/core/PlayerOptions.h"
#include "game/core/UiManager.h"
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
  _gameManager = GameManager::instance.get();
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

void ItemsHolder::StartMoving() {
  _greenStep = _blockedStep = -1;
  if (AreaTag(areaState).empty()) {
    HidePlaceFurnitureButton(false);
    AssignGreenTransparentMaterial();
    return;
  }
  // Not placeable until its own area reports it: a piece lifted in the wrong
  // place (a machine unpacked in the hall) is red from the first frame. The
  // last valid spot stays where the piece stood before.
  HidePlaceFurnitureButton(true);
  SetShown(itemParentObject, false);
  AssignRedTransparentMaterial();
}

void ItemsHolder::AssignDefaultMaterial() {
  SetShown(redTransparentObject, false);
  SetShown(greenTransparentObject, false);
  SetShown(defaultObject, true);
  SetShown(itemParentObject, true);
  _itemPosition = transform().position();
  _isTriggerEnter = false;
}

void ItemsHolder::AssignRedTransparentMaterial() {
  SetShown(redPatternObject, PlayerOptions::ColourFreeCues(engine().settings()));
  SetShown(redTransparentObject, true);
  SetShown(greenTransparentObject, false);
  SetShown(defaultObject, false);
  _isTriggerEnter = true;
}

glm::vec3 ItemsHolder::GetCurrentPosition() const {
  return _isTriggerEnter ? _itemPosition : transform().position();
}

glm::quat ItemsHolder::GetCurrentRotation() const {
  return _isTriggerEnter ? _itemRotation : transform().rotation();
}

void ItemsHolder::HidePlaceFurnitureButton(bool isHide) const {
  GameManager* gm = _gameManager.get();
  game::UiManager* ui = gm ? gm->UiManager() : nullptr;
  if (IPlayerHud* hud = ui ? ui->PlayerHud() : nullptr)
    hud->HidePlaceFurnitureButton(isHide);
}

bool ItemsHolder::IsMoving() const {
  // The piece's own trigger box is on only while the player moves it; a piece
  // without one is checked whenever it is told of an overlap.
  for (const eng::BoxCollider* box : gameObject().GetComponents<eng::BoxCollider>())
    if (box->isTrigger) return box->isInWorld();
  return true;
}

int64_t ItemsHolder::PhysicsStep() const { return scene().hasEngine() ? engine().physics().stepCount() : 0; }

void ItemsHolder::CheckOverlap(eng::Collider& other) {
  if (!IsMoving()) return;
  const eng::GameObject& volume = other.gameObject();
  std::string area = AreaTag(areaState);
  // One physics step reports every volume the piece touches, in no useful
  // order: a blocked volume decides the step whichever comes first, and the
  // spot it is found at never becomes the last valid one.
  int64_t step = PhysicsStep();
  if (volume.CompareTag(IgnoreObjectTag)) {
    if (!_gameManager) return;
    _blockedStep = step;
    if (_greenStep == step) {
      _itemPosition = _previousGreenPosition;
      _greenStep = -1;
    }
    HidePlaceFurnitureButton(true);
    AssignRedTransparentMaterial();
  } else if (!area.empty() && volume.CompareTag(area)) {
    if (_blockedStep == step) return;
    if (_greenStep != step) {
      _previousGreenPosition = _itemPosition;
      _greenStep = step;
    }
    HidePlaceFurnitureButton(false);
    AssignGreenTransparentMaterial();
  }
}

void ItemsHolder::OnTriggerEnter(eng::Collider& other) { CheckOverlap(other); }

void ItemsHolder::OnTriggerStay(eng::Collider& other) { CheckOverlap(other); }

void ItemsHolder::OnTriggerExit(eng::Collider& other) {
  std::string area = AreaTag(areaState);
  if (!IsMoving() || area.empty() || !other.gameObject().CompareTag(area) || !_gameManager) return;
  HidePlaceFurnitureButton(true);
  AssignRedTransparentMaterial();
}

void ItemsHolder::RemapReferences(const eng::CloneMap& map) {
  map.Remap(interactHandler);
  map.Remap(equipmentHandler);
  map.Remap(defaultObject);
  map.Remap(greenTransparentObject);
  map.Remap(redTransparentObject);
  map.Remap(redPatternObject);
  map.Remap(itemParentObject);
}

}  // namespace game
