#include "game/player/InteractHandler.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/audio/SoundController.h"
#include "game/checkout/CashCounterHandler.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/OutlineHandler.h"
#include "game/core/UiManager.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/missions/TutorialManager.h"
#include "game/missions/TutorialSteps.h"
#include "game/player/BoxInteractionHandler.h"
#include "game/player/PlayerUiInteractionHandler.h"
#include "game/world/ObjectsSpawnManager.h"

namespace game {

namespace {

PlayerUiInteractionHandler* Hud(GameManager* gm) {
  game::UiManager* ui = gm ? gm->UiManager() : nullptr;
  return ui ? ui->PlayerUiInteractionHandler() : nullptr;
}

}  // namespace

game::OutlineHandler* InteractHandler::OutlineHandler() const { return outlineHandler.get(); }
game::BoxInteractionHandler* InteractHandler::BoxDataHandler() const { return boxDataHandler.get(); }
game::EquipmentHandler* InteractHandler::EquipmentHandler() const { return equipmentHandler.get(); }
game::CashCounterHandler* InteractHandler::CashCounterHandler() const { return cashCounterHandler.get(); }

void InteractHandler::OnEnable() {
  _rigidbody = gameObject().GetComponent<eng::Rigidbody>();
  _gameManager = GameManager::instance.get();
  // A box that appears lying on something rests there asleep, so a rebuilt
  // shop does not settle and shift; a touch or a pick wakes it.
  eng::Rigidbody* body = _rigidbody.get();
  if (typeOfObject != TypeOfObject::Box || isPicked || !body || !body->isInWorld() || !scene().hasEngine()) return;
  MoveClear(*body);
  eng::Ray down{transform().position() + glm::vec3(0.0f, RestProbe, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f)};
  eng::RaycastHit hit;
  if (engine().physics().Raycast(down, 2.0f * RestProbe, eng::LayerMask::Everything(), hit,
                                 eng::QueryTriggerInteraction::Ignore))
    body->Sleep();
}

void InteractHandler::MoveClear(eng::Rigidbody& body) {
  // Boxes saved or delivered inside one another would be thrown apart (and
  // through the floor) by the first step: a box that appears inside something
  // solid moves to the nearest clear place beside it at the same height.
  eng::BoxCollider* shape = nullptr;
  for (eng::BoxCollider* c : gameObject().GetComponents<eng::BoxCollider>())
    if (!c->isTrigger && c->enabled()) {
      shape = c;
      break;
    }
  if (!shape) return;
  const eng::Transform& t = transform();
  glm::vec3 scale = glm::abs(t.lossyScale());
  glm::vec3 size = glm::abs(shape->size) * scale;
  // A little smaller than the box, so resting on the floor or on another box is not overlapping.
  glm::vec3 half = glm::max(size * 0.5f - glm::vec3(ClearMargin), glm::vec3(0.001f));
  glm::vec3 centre = t.TransformPoint(shape->center);
  glm::vec2 spacing(size.x + 2.0f * ClearMargin, size.z + 2.0f * ClearMargin);
  glm::vec3 spot;
  if (!engine().physics().FindClearSpot(centre, half, t.rotation(), spacing, ClearRings, spot,
                                        eng::LayerMask::Everything(), &gameObject()) ||
      spot == centre)
    return;
  body.Teleport(t.position() + (spot - centre), t.rotation());
  eng::Log::Info(gameObject().name() + " appeared inside something solid and was moved beside it.");
}

eng::Rigidbody* InteractHandler::Body() {
  // A box made while its object is still switched off has not been enabled yet.
  if (!_rigidbody) _rigidbody = gameObject().GetComponent<eng::Rigidbody>();
  return _rigidbody.get();
}

void InteractHandler::AssignInteractionHandler() {
  if (game::EquipmentHandler* equipment = equipmentHandler.get()) equipment->AssignInteractionHandler(this);
}

void InteractHandler::PickItem(eng::Transform* grabPoint) {
  isPicked = true;
  if (typeOfObject == TypeOfObject::Box) PickBox(grabPoint);
}

void InteractHandler::ThrowItem() {
  isPicked = false;
  ThrowBox();
}

void InteractHandler::PickBox(eng::Transform* grabPoint) {
  if (eng::Rigidbody* body = Body()) {
    body->SetUseGravity(false);
    body->SetKinematic(true);
    body->WakeUp();
  }
  // In the hand the box is out of the aim, so the player can look past it.
  if (gameObject().layer() != eng::Physics::IgnoreRaycastLayer) {
    _layerBeforePick = gameObject().layer();
    gameObject().SetLayer(eng::Physics::IgnoreRaycastLayer);
  }
  if (grabPoint) {
    eng::Ref<eng::GameObject> point(&grabPoint->gameObject());
    eng::Ref<eng::GameObject> box(&gameObject());
    // The box flies to where the grab point is now, then rides on it.
    eng::Move(transform(), grabPoint->position(), PickFlightSeconds).OnComplete([point, box] {
      eng::GameObject* p = point.get();
      eng::GameObject* b = box.get();
      if (!p || !b) return;
      b->transform().SetParent(&p->transform(), false);
      b->transform().SetLocalPosition(glm::vec3(0.0f));
      b->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
      b->transform().SetLocalScale(glm::vec3(1.0f));
    });
  }
  GameManager* gm = _gameManager ? _gameManager.get() : GameManager::instance.get();
  if (PlayerUiInteractionHandler* hud = Hud(gm)) hud->AfterBoxPickAndThrow(true, false);
  if (game::TutorialManager* tutorial = gm ? gm->TutorialManager() : nullptr) tutorial->HideShopButtonPointer();
  EventManager::CompleteCurrentTutorial(TutorialStep::PickUpBox, CurrentTutorialToHide::BoxPointer);
}

void InteractHandler::ThrowBox() {
  // A box let go of while it still flies to the hand must not land in it afterwards.
  eng::KillTweens(gameObject());
  transform().SetParent(nullptr, true);
  gameObject().SetLayer(_layerBeforePick);
  eng::Rigidbody* body = Body();
  if (!body) return;
  body->SetUseGravity(true);
  body->SetKinematic(false);
  // The camera the player looks through now, not the one there was when the box appeared.
  glm::vec3 direction(0.0f, 1.0f, 0.0f);
  if (eng::Camera* cam = eng::Camera::Main(scene())) direction += cam->forward();
  float length = glm::length(direction);
  if (length < 1e-6f) return;  // looking straight down: no direction to throw in
  body->AddImpulse(direction / length * throwForce);
}

bool InteractHandler::CheckTutorialIndex() const {
  GameManager* gm = _gameManager ? _gameManager.get() : GameManager::instance.get();
  game::TutorialManager* tutorial = gm ? gm->TutorialManager() : nullptr;
  int32_t index = tutorial ? tutorial->CurrentTutorialIndex() : 0;
  // Between the two bin steps the boxes are still needed for cooking and shelving.
  return index == TutorialStep::BinEmptyBox || index > TutorialStep::StockShelf;
}

void InteractHandler::OnTriggerEnter(eng::Collider& other) {
  if (typeOfObject != TypeOfObject::Box || isPicked || gameObject().IsDestroyed()) return;
  if (!other.gameObject().CompareTag(DustbinTag) || !CheckTutorialIndex()) return;
  GameManager* gm = _gameManager ? _gameManager.get() : GameManager::instance.get();
  if (ObjectsSpawnManager* world = gm ? gm->ObjectsSpawnManager() : nullptr)
    if (BoxInteractionHandler* box = boxDataHandler.get()) world->RemoveBoxFromList(box->CurrentId());
  // The food still in the box goes with it: the items are its children.
  scene().Destroy(gameObject());
  if (PlayerUiInteractionHandler* hud = Hud(gm)) hud->HidePickInteractionUi();
  EventManager::CompleteCurrentTutorial(TutorialStep::BinEmptyBox, CurrentTutorialToHide::InnerDustbinPointer);
  EventManager::CompleteCurrentTutorial(TutorialStep::BinCookedFoodBox, CurrentTutorialToHide::OutSideDustbinPointer);
  if (SoundController* sound = gm ? gm->soundController.get() : nullptr) sound->PlaySound("TrashThrow");
}

void InteractHandler::RemapReferences(const eng::CloneMap& map) {
  map.Remap(outlineHandler);
  map.Remap(boxDataHandler);
  map.Remap(equipmentHandler);
  map.Remap(cashCounterHandler);
}

}  // namespace game
