/*
 * Turns a tap into one scanned item: Update passes the tap point to TapAt, which asks ItemAt what
 * the ray meets and then starts the flight. The sale and the sound happen at the tap, while the
 * landing callback only finishes and destroys the item. No state is kept here between taps;
 * whether an item may be tapped is read from the item itself.
 */
#include "game/checkout/ItemClickHandler.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/audio/SoundController.h"
#include "game/core/GameManager.h"
#include "game/core/IPlayerControl.h"
#include "game/core/ItemManage.h"
#include "game/core/PlayerManager.h"

namespace game {

namespace {

bool PlayerAtCounter() {
  GameManager* gm = GameManager::instance.get();
  PlayerManager* pm = gm ? gm->PlayerManager() : nullptr;
  IPlayerControl* player = pm ? pm->PlayerControl() : nullptr;
  return player && player->IsOnCashCounter();
}

}  // namespace

eng::Camera* ItemClickHandler::Camera() const { return eng::Camera::Main(scene()); }

ItemManage* ItemClickHandler::ItemAt(glm::vec2 screenPoint) const {
  eng::Camera* cam = Camera();
  if (!cam) return nullptr;
  eng::PhysicsWorld& physics = engine().physics();
  // Run before the cast so that the ray tests colliders where their transforms are now.
  physics.SyncTransforms();
  // Place volumes sit on the ignore-raycast layer, and so do the items' own
  // boxes: the first thing met that is solid or an item decides.
  for (const eng::RaycastHit& hit :
       physics.RaycastAll(cam->ScreenPointToRay(screenPoint), 1000.0f, eng::LayerMask::Everything())) {
    eng::GameObject* go = hit.gameObject.get();
    if (!go) continue;
    // The tag is tested before the layer because items share the ignored layer; with the two
    // checks swapped, no item on that layer could be picked.
    if (hit.tag == ItemTag) return go->GetComponentInParent<ItemManage>();
    if (go->layer() == eng::Physics::IgnoreRaycastLayer) continue;
    eng::Collider* collider = hit.collider.get();
    if (collider && collider->isTrigger) continue;
    return nullptr;
  }
  return nullptr;
}

void ItemClickHandler::TapAt(glm::vec2 screenPoint) {
  if (!PlayerAtCounter()) return;
  ItemManage* item = ItemAt(screenPoint);
  if (!item || item->IsMoving()) return;
  item->ShowItemOnScreen();
  GameManager* gm = GameManager::instance.get();
  if (SoundController* sound = gm ? gm->soundController.get() : nullptr) sound->PlaySound("ItemScan");
  eng::Transform& t = item->transform();
  // Without a scanner point the item rises by arcHeight and comes back down where it lay.
  glm::vec3 to = targetPosition ? targetPosition->transform().position() : t.position();
  // From (0, 1, 0) to (4, 1, 0) with arcHeight 2, the top of the arc is (2, 3, 0).
  glm::vec3 middle = (t.position() + to) * 0.5f + glm::vec3(0.0f, arcHeight, 0.0f);
  // The callback runs movementDuration later, so it holds a Ref and does nothing if the item is
  // gone by then.
  eng::Ref<ItemManage> ref(item);
  eng::Sequence flight = engine().tweens().CreateSequence();
  flight.Append(eng::Move(t, middle, movementDuration * 0.5f).SetEase(eng::Ease::OutQuad));
  flight.Append(eng::Move(t, to, movementDuration * 0.5f).SetEase(eng::Ease::InQuad));
  flight.SetTarget(item->gameObject());
  flight.OnComplete([ref] {
    if (ItemManage* done = ref.get()) {
      done->OnMovingComplete();
      done->scene().Destroy(done->gameObject());
    }
  });
}

void ItemClickHandler::RemapReferences(const eng::CloneMap& map) { map.Remap(targetPosition); }

void ItemClickHandler::Update() {
  eng::Input& input = engine().input();
  // Touch and pointer share one if/else, so a frame that reports both gives a single tap.
  if (const eng::Touch* touch = input.GetTouch(0); touch && touch->phase == eng::TouchPhase::Began)
    TapAt(touch->position);
  else if (input.GetPointerButtonDown(0))
    TapAt(input.pointerPosition());
}

}  // namespace game
