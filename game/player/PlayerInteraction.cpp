/*
 * Turns the player's aim, taps and holds into actions: taking and throwing boxes, moving
 * furniture, serving at the cash counter. Update casts a ray from the centre of view first, and
 * that step settles the current target, its outline and its hint; the tap and the hold bar then
 * work on that same target. What a target offers comes from the InteractionRule for its kind and
 * the player's hands. Whether the hands are full is read from PlayerManager's state, while
 * _isItemFollow marks a piece that follows the aim. Buttons and hints go to the HUD, and a missing
 * HUD is skipped.
 */
#include "game/player/PlayerInteraction.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/FirstPersonController.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/audio/SoundController.h"
#include "game/checkout/CashCounterHandler.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/OutlineHandler.h"
#include "game/core/PlayerManager.h"
#include "game/core/PlayerOptions.h"
#include "game/core/UiManager.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/equipment/ItemsHolder.h"
#include "game/missions/TutorialManager.h"
#include "game/missions/TutorialSteps.h"
#include "game/player/BoxInteractionHandler.h"
#include "game/player/InteractHandler.h"
#include "game/player/InteractionRules.h"
#include "game/player/PlayerUiInteractionHandler.h"
#include "game/world/ObjectsSpawnManager.h"
#include "game/world/PrefsHandler.h"

namespace game {

namespace {

// Critically damped approach of current toward target: a spring that never
// overshoots, reaching the target in about smoothTime, never faster than maxSpeed.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float dt) {
  // The floor on smoothTime keeps the division for omega finite.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  glm::vec3 change = current - target;
  // Caps how far the target may seem to be, which is what limits the speed: with maxSpeed 10 and
  // smoothTime 0.5, a target 20 away is treated as one 5 away in the same direction.
  float maxChange = maxSpeed * smoothTime;
  float length = glm::length(change);
  if (length > maxChange && length > 0.0f) change *= maxChange / length;
  glm::vec3 clampedTarget = current - change;
  glm::vec3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  glm::vec3 output = clampedTarget + (change + temp) * decay;
  // Never step past the real target.
  if (glm::dot(target - current, output - target) > 0.0f) {
    // The dot product is positive only when the step ended beyond the target. The result snaps to
    // it, and as output then equals target, the velocity becomes zero.
    output = target;
    velocity = (output - target) / std::max(dt, 1e-6f);
  }
  return output;
}

// Records each object's own layer before changing it, parent first, because the parts of a piece
// may sit on different layers and PlaceObject gives each one its own back. A null list changes the
// layers without a record.
void SetLayerRecursively(eng::GameObject& go, int layer, std::vector<std::pair<eng::Ref<eng::GameObject>, int>>* saved) {
  if (saved) saved->emplace_back(&go, go.layer());
  go.SetLayer(layer);
  for (eng::Transform* child : go.transform().children()) SetLayerRecursively(child->gameObject(), layer, saved);
}

}  // namespace

// ---------------------------------------------------------------- references

PlayerInteraction::PlayerInteraction() {
  // The taps that are the player's own doing; the scene registers the rest.
  _tapHandlers.Register(TypeOfObject::Box, [](PlayerInteraction& self, InteractHandler& box) {
    // Checked again at the tap, so a box never goes into the hand while a piece follows the aim,
    // even if its outline was lit earlier.
    if (!self._isItemFollow) self.GetPickedObjectInHand(&box);
  });
  _tapHandlers.Register(TypeOfObject::CashCounter,
                        [](PlayerInteraction& self, InteractHandler&) { self.GoToCounter(); });
}

// Registering Box or CashCounter here replaces the player's own handler from the constructor.
void PlayerInteraction::RegisterTapHandler(TypeOfObject kind, TapHandlers::Handler handler) {
  _tapHandlers.Register(kind, std::move(handler));
}

bool PlayerInteraction::HasTapHandler(TypeOfObject kind) const { return _tapHandlers.Has(kind); }

game::InteractHandler* PlayerInteraction::HoldItem() const { return _holdItem.get(); }
game::InteractHandler* PlayerInteraction::CurrentInteractHandler() const { return _currentInteractHandler.get(); }
game::CashCounterHandler* PlayerInteraction::CashCounterHandler() const { return _cashCounterHandler.get(); }
void PlayerInteraction::SetPlayerManager(PlayerManager* manager) { _playerManager = manager; }
PlayerManager* PlayerInteraction::GetPlayerManager() const { return _playerManager.get(); }

// Takes what the other methods need from the GameManager. A PlayerManager handed over before this
// runs is kept. A camera not found yet is looked up again by CentreOfViewCheck.
void PlayerInteraction::Start() {
  if (scene().hasEngine()) _mainCam = eng::Camera::Main(scene());
  _gameManager = GameManager::instance.get();
  if (GameManager* gm = _gameManager.get()) {
    if (game::UiManager* ui = gm->UiManager()) _playerUiInteractionHandler = ui->PlayerUiInteractionHandler();
    if (!_playerManager) _playerManager = gm->PlayerManager();
  }
  TakeControllers();
}

// Fills only the references that are still empty, so controllers set earlier stay.
// SetMovementAndCameraControl calls it again in case the parent had no controller at Start.
void PlayerInteraction::TakeControllers() {
  if (_cameraLook && _movementController) return;
  auto* controller = gameObject().GetComponentInParent<eng::FirstPersonController>();
  if (!_cameraLook) _cameraLook = controller;
  if (!_movementController) _movementController = controller;
}

PlayerUiInteractionHandler* PlayerInteraction::Hud() const { return _playerUiInteractionHandler.get(); }

bool PlayerInteraction::PanelOpen() const {
  GameManager* gm = _gameManager.get();
  game::UiManager* ui = gm ? gm->UiManager() : nullptr;
  return ui && ui->IsAnyPanelOpened();
}

game::TutorialManager* PlayerInteraction::Tutorial() const {
  GameManager* gm = _gameManager.get();
  return gm ? gm->TutorialManager() : nullptr;
}

// Without a tutorial manager the index reads 0, and the rules' step limits are compared with that.
int32_t PlayerInteraction::TutorialIndex() const {
  game::TutorialManager* tutorial = Tutorial();
  return tutorial ? tutorial->CurrentTutorialIndex() : 0;
}

// False as well when there is no tutorial manager; FillBar then never fills, so no piece can be
// moved by holding.
bool PlayerInteraction::TutorialCompleted() const {
  GameManager* gm = _gameManager.get();
  game::TutorialManager* tutorial = gm ? gm->TutorialManager() : nullptr;
  return tutorial && tutorial->IsTutorialCompleted();
}

// The one test for full hands. _holdItem is no substitute, since it still points to the last box
// after a throw. Without a PlayerManager the hands count as empty.
bool PlayerInteraction::IsHavingObject() const {
  PlayerManager* pm = _playerManager.get();
  return pm && pm->PlayerState() == PlayerState::HavingItem;
}

// The transform that the counter walk moves: the controller's, else the parent's, else this
// object's own, so it is never null.
eng::Transform* PlayerInteraction::Body() const {
  if (eng::FirstPersonController* c = _movementController.get()) return &c->transform();
  eng::Transform* parent = transform().parent();
  return parent ? parent : &transform();
}

bool PlayerInteraction::ReducedCameraMotion() const {
  return PlayerOptions::ReducedCameraMotion(engine().settings());
}

void PlayerInteraction::PlaySound(const char* name) const {
  GameManager* gm = _gameManager.get();
  if (SoundController* sound = gm ? gm->soundController.get() : nullptr) sound->PlaySound(name);
}

// ---------------------------------------------------------------- the frame

void PlayerInteraction::Update() {
  // An open panel freezes the whole step: outline, hint, fill amount and a following piece stay as
  // they were until it closes.
  if (PanelOpen()) return;
  // Must come first, since the tap and the bar act on the target and outline set here.
  CentreOfViewCheck();
  TapCheck();
  FillBar();
}

// Finds what the centre of view meets, clears the marks of the target left behind, runs the hover
// step and finally moves a following piece to the new aim point.
void PlayerInteraction::CentreOfViewCheck() {
  _aimedObject.Reset();
  eng::Camera* cam = _mainCam.get();
  if (!cam) _mainCam = cam = eng::Camera::Main(scene());
  if (!cam) return;
  _ray.origin = cam->position();
  glm::vec3 forward = cam->forward();
  // A zero vector can't be normalized, so the ray then falls back to +z.
  _ray.direction = glm::length(forward) > 0.0f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
  _hasHit = engine().physics().Raycast(_ray, range, eng::Physics::DefaultRaycastLayers, _hit);
  // A hint belongs to the target it was shown for, outlined or not: a new
  // target (or none) may show its own.
  {
    eng::GameObject* met = _hasHit ? _hit.gameObject.get() : nullptr;
    InteractHandler* now = met && _hit.tag == InteractHandler::InteractableTag ? met->GetComponent<InteractHandler>() : nullptr;
    if (_isDialogueShowed && _hintTarget.get() != now) StopDialogueBox();
  }
  if (_hasHit) {
    _aimPoint = _hit.point;
    eng::GameObject* hitObject = _hit.gameObject.get();
    if (hitObject && _hit.tag == InteractHandler::InteractableTag) {
      InteractHandler* target = hitObject->GetComponent<InteractHandler>();
      // Changes only when the ray meets something tagged. Over a wall or empty space it keeps the
      // last target, which NoTargetReset has by then stripped of its highlight, so a tap there
      // does nothing.
      _currentInteractHandler = target;
      if (target) {
        _aimedObject = hitObject;
        // The previous target is the last one outlined, and only GetOutLine moves it on. While the
        // new target gets no outline, this cleanup therefore repeats each frame.
        InteractHandler* previous = _previousInteractHandler.get();
        if (previous && previous != target) {
          ResetBar();
          StopDialogueBox();
          if (game::OutlineHandler* outline = previous->OutlineHandler())
            outline->HighLightInteractableObject(false, false);
          if (PlayerUiInteractionHandler* hud = Hud()) hud->HidePickInteractionUi();
          previous->SetObjectHighlight(false);
        }
        ObjectInteraction();
      }
    } else {
      NoTargetReset();
    }
  } else {
    // With nothing in range the aim point is the far end of the ray, so a following piece still
    // has somewhere to go.
    _aimPoint = _ray.GetPoint(range);
    NoTargetReset();
  }
  // Runs after both branches because it needs this frame's aim point.
  FollowMotion();
}

// Does its work once: it empties the previous target at the end, and later frames without a target
// return at the first check. Resetting the bar here means a hold has to start over once the aim
// slips off.
void PlayerInteraction::NoTargetReset() {
  InteractHandler* previous = _previousInteractHandler.get();
  if (!previous) return;
  if (game::OutlineHandler* outline = previous->OutlineHandler()) outline->HighLightInteractableObject(false, false);
  if (PlayerUiInteractionHandler* hud = Hud()) hud->HidePickInteractionUi();
  previous->SetObjectHighlight(false);
  _previousInteractHandler.Reset();
  StopDialogueBox();
  ResetBar();
}

// ---------------------------------------------------------------- hover step

void PlayerInteraction::ObjectInteraction() {
  // Nothing is offered to a player who serves at the counter or hasn't reached the first box step.
  if (PanelOpen() || _isOnCashCounter || TutorialIndex() < TutorialStep::PickUpBox) return;
  InteractHandler* target = _currentInteractHandler.get();
  if (!target) return;
  // The same object can give different rows: a rack gives HoldToMove to empty hands and
  // PlaceOnShelf to full ones. No row, or one that doesn't apply now, leaves the target without a
  // new offer.
  const InteractionRule* rule =
      FindInteractionRule(target->TypeOfObject(), IsHavingObject() ? Hands::Full : Hands::Empty);
  if (!rule || !rule->Applies(TutorialIndex(), _isItemFollow)) return;
  switch (rule->effect) {
    case HoverEffect::Offer:
      Offer(*rule, false);
      if (target->TypeOfObject() == TypeOfObject::OrderCounter)
        if (game::TutorialManager* tutorial = Tutorial()) tutorial->ActiveCurrentPointerOfOrderTable();
      break;
    case HoverEffect::BoxCard:
      // The card is shown by its own HUD call, so Offer is told not to show the plain pick button
      // as well. A box without contents data offers nothing.
      if (BoxInteractionHandler* box = target->BoxDataHandler()) {
        if (PlayerUiInteractionHandler* hud = Hud(); hud && rule->offerPick)
          hud->ActivePickInteractionUi(*box->BoxItemProperties());
        Offer(*rule, false, false);
      }
      break;
    case HoverEffect::BinCarriedBox: {
      // Binning is judged by the carried box, not the bin: 3 items left give a red outline, 0 a
      // green one.
      BoxInteractionHandler* carried = _holdItem ? _holdItem->BoxDataHandler() : nullptr;
      Offer(*rule, carried && carried->BoxItemProperties()->noOfItems > 0);
      break;
    }
    case HoverEffect::HoldToMove:
      target->AssignInteractionHandler();
      Offer(*rule, false);
      // Only notes press and release; FillBar, later in the same frame, advances the bar.
      TapAndHold();
      break;
    case HoverEffect::MachineStatus:
      MachineStatus();
      break;
    case HoverEffect::PlaceInMachine:
      PlacingCheck(false);
      break;
    case HoverEffect::PlaceInFryer:
      PlacingCheck(true);
      break;
    case HoverEffect::PlaceOnShelf:
      ShelfCheck();
      break;
  }
}

// The steps shared by the rows that use a plain offer. A row's chooser wins over its fixed hint:
// the shop sign's row holds ShopClosed (2), but shows ShopOpen (12) while the shop is open.
void PlayerInteraction::Offer(const InteractionRule& rule, bool redOutline, bool pickButton) {
  if (PlayerUiInteractionHandler* hud = Hud(); hud && pickButton && rule.offerPick) hud->PickButtonActive();
  GetOutLine(redOutline);
  int32_t hint = rule.chooseHint ? rule.chooseHint(engine()) : rule.hint;
  if (hint != Hint::None) ShowDialogueBox(hint);
}

// Checks the carried food against a machine, from the box's state to the machine's. Cooked food is
// turned away without a hint, and so is any food at a fryer whose cooking state isn't None.
void PlayerInteraction::PlacingCheck(bool isFryer) {
  InteractHandler* target = _currentInteractHandler.get();
  EquipmentHandler* equipment = target ? target->EquipmentHandler() : nullptr;
  BoxInteractionHandler* box = _holdItem ? _holdItem->BoxDataHandler() : nullptr;
  if (!equipment || !box) return;
  if (box->IsCooked()) return;
  if (isFryer && equipment->CookingState() != CookingState::None) return;
  target->AssignInteractionHandler();
  // A closed box gets only the hint to open it: no outline and no place button until OpenBox has
  // run.
  if (!_holdItem->Open()) {
    ShowDialogueBox(Hint::BoxClosed);
    return;
  }
  // The machine shows its own red refusal when the food needs another machine.
  if (!equipment->IsComingObjectAllow(box->BoxItemProperties()->storageType)) return;
  OfferPlacing(*target);
}

// The counterpart of PlacingCheck for shelves: here the food must be cooked, and no storage type
// is checked.
void PlayerInteraction::ShelfCheck() {
  InteractHandler* target = _currentInteractHandler.get();
  BoxInteractionHandler* box = _holdItem ? _holdItem->BoxDataHandler() : nullptr;
  if (!target || !box) return;
  if (!box->IsCooked()) return;  // raw food never goes on a shelf
  target->AssignInteractionHandler();
  if (!_holdItem->Open()) {
    ShowDialogueBox(Hint::BoxClosed);
    return;
  }
  OfferPlacing(*target);
}

// The last check before placing, shared by machines and shelves. It needs at least one item in the
// box's slot 0 and room for that item in the aimed slot; if either fails, NoRoom is asked for and
// the outline goes off.
void PlayerInteraction::OfferPlacing(InteractHandler& target) {
  EquipmentHandler* equipment = target.EquipmentHandler();
  BoxInteractionHandler* box = _holdItem ? _holdItem->BoxDataHandler() : nullptr;
  if (!equipment || !box) return;
  const std::string& name = box->BoxItemProperties()->itemName;
  if (!box->IsStorageEmpty(0) && !equipment->IsStorageFull(target.CurrentId(), name)) {
    GetOutLine(false);
    ShowDialogueBox(Hint::PlaceHere);
    const auto& allowed = equipment->ObjectToAllowInStorage();
    // The place button needs more than room: the item's name must also be in the equipment's list.
    // Without it, the outline and the hint appear but the button isn't enabled.
    if (std::find(allowed.begin(), allowed.end(), name) != allowed.end())
      if (PlayerUiInteractionHandler* hud = Hud()) hud->EnablePlaceButton(true);
    return;
  }
  ShowDialogueBox(Hint::NoRoom);
  if (game::OutlineHandler* outline = target.OutlineHandler()) outline->HighLightInteractableObject(false, false);
  // Dropping the highlight also makes TapAt ignore the target.
  target.SetObjectHighlight(false);
}

// What a machine offers to empty hands. Empty storage comes first, whatever the cooking state, and
// only then can the machine be moved. A filled one hints by state, with no hint for states other
// than Cooked and None. The outline is lit in each case, so taps reach the kind's handler.
void PlayerInteraction::MachineStatus() {
  InteractHandler* target = _currentInteractHandler.get();
  EquipmentHandler* equipment = target ? target->EquipmentHandler() : nullptr;
  if (!equipment) return;
  target->AssignInteractionHandler();
  if (equipment->IsStorageEmpty(target->CurrentId())) {
    ShowDialogueBox(Hint::Movable);
    TapAndHold();  // an empty machine can be moved
  } else if (equipment->CookingState() == CookingState::Cooked) {
    ShowDialogueBox(Hint::MachineCooked);
  } else if (equipment->CookingState() == CookingState::None) {
    ShowDialogueBox(Hint::MachineRaw);
  }
  GetOutLine(false);
}

// The hover step asks for its hint every frame, so the first one stays and later calls return
// until StopDialogueBox. Remembering the target lets CentreOfViewCheck drop the hint when the aim
// moves on, even if the target was never outlined.
void PlayerInteraction::ShowDialogueBox(int32_t index, bool isRedColour) {
  if (_isDialogueShowed) return;
  if (PlayerUiInteractionHandler* hud = Hud()) hud->ShowActionTextOnDialogueBox(index, isRedColour);
  _isDialogueShowed = true;
  _hintTarget = _currentInteractHandler;
}

void PlayerInteraction::StopDialogueBox() {
  if (PlayerUiInteractionHandler* hud = Hud()) hud->StopShowingDialogueBox();
  _isDialogueShowed = false;
}

// Lights the target and records it as the previous one, which is how the later cleanup finds it.
// The highlight flag is what TapAt asks for, and it is set even when the target has no outline
// handler.
void PlayerInteraction::GetOutLine(bool isRedColour) {
  InteractHandler* target = _currentInteractHandler.get();
  if (!target) return;
  if (game::OutlineHandler* outline = target->OutlineHandler()) outline->HighLightInteractableObject(true, isRedColour);
  _previousInteractHandler = target;
  target->SetObjectHighlight(true);
}

// ---------------------------------------------------------------- taps

void PlayerInteraction::TapCheck() {
  eng::Input& input = engine().input();
  // A touch screen may report one tap as a touch and as a mouse press in the
  // same frame; both are looked at, and the 0.2 s guard lets only the first act.
  if (const eng::Touch* touch = input.GetTouch(0); touch && touch->phase == eng::TouchPhase::Began) {
    // Sent for a touch wherever it lands, before TapAt decides whether it does anything. A mouse
    // press doesn't send it.
    EventManager::CompleteCurrentTutorial(TutorialStep::LookAround, CurrentTutorialToHide::Camera);
    TapAt(touch->position);
  }
  if (input.GetPointerButtonDown(0)) TapAt(input.pointerPosition());
}

// The finger's ray only has to meet something tagged Interactable, at any distance; the action
// goes to the outlined object at the centre of view. With a box outlined there, a tap on a rack
// beside it still takes the box.
void PlayerInteraction::TapAt(glm::vec2 screenPoint) {
  eng::Camera* cam = _mainCam.get();
  if (!cam) return;
  eng::RaycastHit hit;
  if (!engine().physics().Raycast(cam->ScreenPointToRay(screenPoint), std::numeric_limits<float>::max(),
                                  eng::Physics::DefaultRaycastLayers, hit))
    return;
  if (hit.tag != InteractHandler::InteractableTag) return;
  InteractHandler* target = _currentInteractHandler.get();
  if (!target || !target->IsHighlighted() || _isObjectPicked) return;
  PickObject();
  // Set even when PickObject did nothing, so the second report of the same tap is dropped in
  // either case.
  _isObjectPicked = true;
  eng::StartRoutine(*this, ClearPickedLater(this));
}

// Waits out the guard time, then lets taps through again.
eng::Routine PlayerInteraction::ClearPickedLater(PlayerInteraction* self) {
  co_await eng::Wait(TapGuardSeconds);
  self->_isObjectPicked = false;
}

void PlayerInteraction::PickObject() {
  // Hidden before the checks below, so it goes even when the tap leads nowhere; the hover step
  // shows it again while the target offers it.
  if (PlayerUiInteractionHandler* hud = Hud()) hud->HidePickButton();
  // The object the centre of view meets, not the one under the finger.
  eng::GameObject* aimed = _hasHit ? _hit.gameObject.get() : nullptr;
  // Full hands end here: placing and throwing don't go through the tap handlers.
  if (!aimed || !aimed->GetComponent<InteractHandler>() || IsHavingObject()) return;
  InteractHandler* target = _currentInteractHandler.get();
  if (!target) return;
  // A kind without a handler (until its panel is part of the game: the order
  // computer, the shop sign) ignores the tap.
  _tapHandlers.Run(target->TypeOfObject(), *this, *target);
}

// ---------------------------------------------------------------- hold bar

void PlayerInteraction::TapAndHold() {
  eng::Input& input = engine().input();
  const eng::Touch* touch = input.GetTouch(0);
  if (touch && touch->phase == eng::TouchPhase::Began) _isFilling = true;
  if (input.GetPointerButtonDown(0)) {
    if (_isItemFollow) return;
    _isFilling = true;
  }
  // A lifted finger counts like a released mouse button.
  bool released = input.GetPointerButtonUp(0) ||
                  (touch && (touch->phase == eng::TouchPhase::Ended || touch->phase == eng::TouchPhase::Canceled));
  // Any release throws away the progress; holds don't add up.
  if (released) ResetBar();
}

// Before the tutorial is completed a hold has no effect. With fillSpeed 1 and fillDuration 2, the
// bar is half full after one second and the piece comes loose after two.
void PlayerInteraction::FillBar() {
  // A piece already in follow mode is not swapped for another one.
  if (!_isFilling || !TutorialCompleted() || _isItemFollow) return;
  _currentFillAmount += fillSpeed * engine().time().deltaTime;
  // A fillDuration of 0 shows a full bar instead of dividing by zero, and the test below then
  // passes on the first frame.
  if (PlayerUiInteractionHandler* hud = Hud())
    hud->ActiveAndFillBar(true, fillDuration > 0.0f ? _currentFillAmount / fillDuration : 1.0f);
  if (_currentFillAmount >= fillDuration)
    if (InteractHandler* target = _currentInteractHandler.get()) AssignItemToFollow(&target->gameObject());
}

void PlayerInteraction::ResetBar() {
  _isFilling = false;
  _currentFillAmount = 0.0f;
  if (PlayerUiInteractionHandler* hud = Hud()) hud->ActiveAndFillBar(false, 0.0f);
}

// ---------------------------------------------------------------- follow mode

void PlayerInteraction::AssignItemToFollow(eng::GameObject* itemToFollow) {
  if (!itemToFollow) return;
  _isFilling = false;
  if (PlayerUiInteractionHandler* hud = Hud()) hud->ActiveButtonsOnHoldItem(true);
  _isItemFollow = true;
  eng::GameObject& root = itemToFollow->transform().root().gameObject();
  _mainItemHolder = root.GetComponent<ItemsHolder>();
  // The piece's own trigger box reports the floor areas while it moves; its
  // body takes part in trigger contacts only while it is switched on.
  _mainBoxCollider.Reset();
  for (eng::BoxCollider* box : root.GetComponents<eng::BoxCollider>())
    if (box->isTrigger) {
      _mainBoxCollider = box;
      box->SetEnabled(true);
      break;
    }
  _mainBody = root.GetComponent<eng::Rigidbody>();
  if (eng::Rigidbody* body = _mainBody.get()) {
    // Kinematic and without gravity, the piece moves only where FollowMotion puts it and doesn't
    // fall or get pushed on the way.
    body->SetKinematic(true);
    body->SetUseGravity(false);
    body->SetEnabled(true);
  }
  if (ItemsHolder* holder = _mainItemHolder.get()) holder->StartMoving();
  // The identity rotation (w comes first): each move starts from the same facing, and the angle of
  // the last placement is lost.
  root.transform().SetRotation(glm::quat(1, 0, 0, 0));
  targetObject = &root;
  // Left over from an earlier piece, this velocity would give the new one a push at the start.
  _currentVelocity = glm::vec3(0.0f);
  // The list holds one piece's layers at a time, so the piece before must have been put down by
  // PlaceObject first.
  originalLayers.clear();
  // The centre ray has to pass through the piece to the floor behind it. If it met the piece, the
  // aim point would lie on the piece itself and pull it along.
  SetLayerRecursively(root, eng::Physics::IgnoreRaycastLayer, &originalLayers);
  ResetBar();
}

// Glides the piece toward the aim point in x and z only; its height stays as it is until
// PlaceObject.
void PlayerInteraction::FollowMotion() {
  eng::GameObject* target = targetObject.get();
  if (!_isItemFollow || !target) return;
  eng::Transform& t = target->transform();
  glm::vec3 current = t.position();
  glm::vec3 goal(_aimPoint.x, current.y, _aimPoint.z);
  // Measured from the player to the goal, not from the piece. With a threshold of 2, a goal 1.5
  // away leaves the piece where it is, so looking down at one's feet doesn't draw it in.
  if (glm::distance(transform().position(), goal) <= minDistanceThreshold) return;
  t.SetPosition(SmoothDamp(current, goal, _currentVelocity, smoothTime, moveSpeed, engine().time().deltaTime));
}

// Multiplying on the right turns the piece about its own y axis, on top of the steps already made.
// RotateRight undoes one such step.
void PlayerInteraction::RotateLeft() {
  if (eng::GameObject* target = targetObject.get())
    target->transform().SetRotation(target->transform().rotation() *
                                    glm::angleAxis(glm::radians(-RotateStepDegrees), glm::vec3(0, 1, 0)));
}

void PlayerInteraction::RotateRight() {
  if (eng::GameObject* target = targetObject.get())
    target->transform().SetRotation(target->transform().rotation() *
                                    glm::angleAxis(glm::radians(RotateStepDegrees), glm::vec3(0, 1, 0)));
}

// Ends follow mode where the piece stands, keeping its x, z and rotation.
void PlayerInteraction::PlaceObject() {
  _isItemFollow = false;
  eng::GameObject* target = targetObject.get();
  if (!target) return;
  if (PlayerUiInteractionHandler* hud = Hud()) hud->ActiveButtonsOnHoldItem(false);
  // A part destroyed during the move has an empty reference and is skipped.
  for (auto& [part, layer] : originalLayers)
    if (eng::GameObject* go = part.get()) go->SetLayer(layer);
  originalLayers.clear();
  if (ItemsHolder* holder = _mainItemHolder.get()) holder->AssignDefaultMaterial();
  glm::vec3 p = target->transform().position();
  target->transform().SetPosition({p.x, PlacedHeight, p.z});
  targetObject.Reset();
  _mainItemHolder.Reset();
  // The trigger box and body are needed only while the piece moves, so both go off again and a
  // placed piece stops reporting floor areas.
  if (eng::BoxCollider* box = _mainBoxCollider.get()) box->SetEnabled(false);
  _mainBoxCollider.Reset();
  if (eng::Rigidbody* body = _mainBody.get()) body->SetEnabled(false);
  _mainBody.Reset();
}

// ---------------------------------------------------------------- carrying

void PlayerInteraction::GetPickedObjectInHand(InteractHandler* interactHandler) {
  // The box gets its own picked flag through PickItem, and the player's state follows. OpenBox and
  // CloseBox need both, so call this before either of them.
  if (!interactHandler) return;
  _holdItem = interactHandler;
  eng::GameObject* point = objectGrabPoint.get();
  interactHandler->PickItem(point ? &point->transform() : nullptr);
  if (PlayerManager* pm = _playerManager.get()) pm->SetPlayerState(PlayerState::HavingItem);
}

// Empties the hands in one of two ways: a normal throw gives the box its impulse, while isFromBox
// is for a box already hidden because its piece came out, which only loses its picked flag.
// _holdItem stays set.
void PlayerInteraction::ThrowBox(bool isFromBox) {
  InteractHandler* box = _holdItem.get();
  if (!box || !IsHavingObject()) return;
  if (!isFromBox)
    box->ThrowItem();
  else
    box->SetPicked();
  if (PlayerManager* pm = _playerManager.get()) pm->SetPlayerState(PlayerState::NotHavingItem);
  // Empty hands have nothing to put on the aimed shelf or machine.
  if (PlayerUiInteractionHandler* hud = Hud()) hud->EnablePlaceButton(false);
}

// Passes the item's name and type along with the animation, which CloseBox leaves empty.
void PlayerInteraction::OpenBox() {
  InteractHandler* box = _holdItem.get();
  if (!box || !IsHavingObject() || !box->IsPicked()) return;
  if (BoxInteractionHandler* contents = box->BoxDataHandler()) {
    const ItemProperties& row = *contents->BoxItemProperties();
    contents->PlayBoxAnimation(true, row.itemName, row.itemType);
  }
}

void PlayerInteraction::CloseBox() {
  InteractHandler* box = _holdItem.get();
  if (!box || !IsHavingObject() || !box->IsPicked()) return;
  if (BoxInteractionHandler* contents = box->BoxDataHandler()) contents->PlayBoxAnimation(false, "", "");
  // Nothing comes out of a closed box; the aim asks to open it again.
  if (PlayerUiInteractionHandler* hud = Hud()) hud->EnablePlaceButton(false);
}

// Moves the aimed equipment's slot 0 item into a new box in the player's hand. It needs equipment,
// a spawn manager and a grab point, and does nothing if one is missing.
void PlayerInteraction::SpawnBoxInPlayerHand() {
  InteractHandler* target = _currentInteractHandler.get();
  EquipmentHandler* equipment = target ? target->EquipmentHandler() : nullptr;
  GameManager* gm = _gameManager.get();
  ObjectsSpawnManager* world = gm ? gm->ObjectsSpawnManager() : nullptr;
  eng::GameObject* point = objectGrabPoint.get();
  if (!equipment || !world || !point) return;
  const EquipmentDetail& detail = equipment->equipmentDetail;
  ItemProperties* row = detail.GetCurrentItemProperties(0);
  if (!row) return;
  // The box gets a clone, so using up its items doesn't change the equipment's own record.
  auto copy = std::make_shared<ItemProperties>(row->Clone());
  eng::GameObject* box = world->SpawnBox(point->transform().position(), glm::quat(1, 0, 0, 0), copy, true, nullptr,
                                         false);
  InteractHandler* handler = box ? box->GetComponentInChildren<InteractHandler>(true) : nullptr;
  if (!handler) return;
  GetPickedObjectInHand(handler);
  // Reset only once the box is in the hand; the early returns above leave the saved values
  // untouched.
  world->ResetCookAndServeSaveDataValue(detail.EquipmentId(), 0);
  // Works only after GetPickedObjectInHand, which sets the HavingItem state and the picked flag it
  // checks.
  OpenBox();
  if (PlayerUiInteractionHandler* hud = Hud()) hud->AfterBoxPickAndThrow(true, false);
}

// ---------------------------------------------------------------- the cash counter

void PlayerInteraction::GoToCounter() {
  InteractHandler* target = _currentInteractHandler.get();
  // A walk under way, or the player already serving, ignores another tap.
  if (!target || _isOnCashCounter) return;
  PlaySound("CashTrayOpen");
  _cashCounterHandler = target->CashCounterHandler();
  _isOnCashCounter = true;
  if (game::CashCounterHandler* counterRegister = _cashCounterHandler.get()) counterRegister->ActiveMainScreen(true);
  // The counter's own spots win over the scene's, so a counter works wherever it stands.
  eng::Transform& counter = target->transform().root();
  // Looked up by name under the counter's root; a spot that isn't found leaves the earlier
  // reference in place.
  if (eng::Transform* spot = counter.Find(TargetCounterPointName)) targetCounterPoint = &spot->gameObject();
  if (eng::Transform* spot = counter.Find(LeaveCounterPointName)) leaveCounterPoint = &spot->gameObject();
  // Control goes off before the body moves, or the player's input would work against the walk.
  SetMovementAndCameraControl(true);
  eng::Transform* body = Body();
  eng::GameObject* stand = targetCounterPoint.get();
  // A walk away from the counter may still be running, and two walks would pull the same body to
  // different places.
  _counterWalk.Kill();
  if (body && stand && ReducedCameraMotion()) {
    // A cut to the counter: no swing of the view.
    body->SetPosition(stand->transform().position());
    body->SetRotation(stand->transform().rotation());
    if (eng::Camera* cam = _mainCam.get()) cam->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  } else if (body && stand) {
    eng::Sequence& walk = _counterWalk = engine().tweens().CreateSequence();
    // The joined tweens start together with this move and last as long, so position, pitch and
    // facing arrive at the same moment.
    walk.Append(eng::Move(*body, stand->transform().position(), duration).SetEase(eng::Ease::InOutQuad));
    if (eng::Camera* cam = _mainCam.get())
      walk.Join(eng::LocalRotateQuaternion(cam->transform(), glm::quat(1, 0, 0, 0), duration)
                    .SetEase(eng::Ease::InOutQuad));
    walk.Join(eng::RotateQuaternion(*body, stand->transform().rotation(), duration).SetEase(eng::Ease::InOutQuad));
  }
  if (PlayerUiInteractionHandler* hud = Hud()) hud->FadeCanvas(false);
  // Reported as the walk starts, and also when no walk takes place because a spot is missing.
  EventManager::CompleteCurrentTutorial(TutorialStep::GoToCounter, CurrentTutorialToHide::CounterPointer);
}

// The way back from GoToCounter. The flag clears first, so objects can be offered again, but
// movement and look return only at the end of the walk, or at once after a cut.
void PlayerInteraction::LeaveCounterArea() {
  if (!_isOnCashCounter) return;
  _isOnCashCounter = false;
  if (game::CashCounterHandler* counterRegister = _cashCounterHandler.get()) counterRegister->ActiveMainScreen(false);
  if (game::TutorialManager* tutorial = Tutorial()) tutorial->HideCurrentButtonPointer();
  eng::Transform* body = Body();
  eng::GameObject* away = leaveCounterPoint.get();
  _counterWalk.Kill();
  if (body && away && ReducedCameraMotion()) {
    body->SetPosition(away->transform().position());
    body->SetRotation(away->transform().rotation());
    SetMovementAndCameraControl(false);
  } else if (body && away) {
    // The callback may run after this component is gone, so it holds a Ref and checks it instead
    // of capturing this.
    eng::Ref<PlayerInteraction> self(this);
    eng::Sequence& walk = _counterWalk = engine().tweens().CreateSequence();
    // Leaving takes half the time of arriving: with duration 1, half a second.
    walk.Append(eng::Move(*body, away->transform().position(), duration * 0.5f).SetEase(eng::Ease::InOutQuad));
    walk.Join(
        eng::RotateQuaternion(*body, away->transform().rotation(), duration * 0.5f).SetEase(eng::Ease::InOutQuad));
    walk.OnComplete([self] {
      // Passes the flag as it is at that moment: false gives control back, while true keeps it
      // locked if the player has returned to the counter meanwhile.
      if (PlayerInteraction* p = self.get()) p->SetMovementAndCameraControl(p->_isOnCashCounter);
    });
  } else {
    // With no spot to walk to there is no completion to wait for, so control comes back here.
    SetMovementAndCameraControl(false);
  }
  if (PlayerUiInteractionHandler* hud = Hud()) hud->FadeCanvas(true);
}

// The argument reads the other way round: true means a script has the player, so movement and look
// go off; false turns them on.
void PlayerInteraction::SetMovementAndCameraControl(bool isActive) {
  _movementEnabled = !isActive;
  _cameraLookEnabled = !isActive;
  TakeControllers();
  if (eng::FirstPersonController* move = _movementController.get()) move->SetMovementEnabled(!isActive);
  if (eng::FirstPersonController* look = _cameraLook.get()) {
    look->SetLookEnabled(!isActive);
    // Looking goes on from the view a scripted turn left behind.
    look->SyncFromTransform();
  }
}

// ---------------------------------------------------------------- state dump

std::string PlayerInteraction::ObjectPath(const eng::GameObject& go) {
  std::string path = go.name();
  for (const eng::Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

// Describes the player's state as Json from this component and the HUD, changing nothing. Absent
// things are written as null, while buttons is an array even when empty.
eng::Json PlayerInteraction::DumpState() const {
  eng::Json out = eng::Json::object();
  out["state"] = IsHavingObject() ? "HavingItem" : "NotHavingItem";
  InteractHandler* box = _holdItem.get();
  // Stricter than the state above: a box also has to carry its picked flag, so "HavingItem" can
  // stand beside a null holding.
  if (box && IsHavingObject() && box->IsPicked())
    out["holding"] = box->gameObject().name();
  else
    out["holding"] = nullptr;
  eng::GameObject* followed = targetObject.get();
  if (_isItemFollow && followed)
    out["following"] = ObjectPath(*followed);
  else
    out["following"] = nullptr;
  out["atCounter"] = _isOnCashCounter;
  // Set by the last centre-of-view check, so with a panel open it still names the object aimed at
  // before.
  if (eng::GameObject* aimed = _aimedObject.get())
    out["aimed"] = ObjectPath(*aimed);
  else
    out["aimed"] = nullptr;
  eng::Json buttons = eng::Json::array();
  PlayerUiInteractionHandler* hud = Hud();
  if (hud)
    for (const std::string& name : hud->VisibleButtonNames()) buttons.push_back(name);
  out["buttons"] = buttons;
  if (hud && hud->IsHintShown())
    out["hint"] = hud->HintText();
  else
    out["hint"] = nullptr;
  return out;
}

// Points a clone at its own copies of these objects. The camera and HUD are looked up by Start,
// and the counter and piece references are set when they are used.
void PlayerInteraction::RemapReferences(const eng::CloneMap& map) {
  map.Remap(objectGrabPoint);
  map.Remap(targetCounterPoint);
  map.Remap(leaveCounterPoint);
  map.Remap(targetObject);
}

game::PlayerInteraction* PlayerManager::PlayerInteraction() const { return playerInteraction.get(); }

}  // namespace game
