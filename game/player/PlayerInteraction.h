#pragma once
// Player interaction: what the player aims at and what a tap does; carrying,
// throwing, opening and placing boxes; moving furniture and machines; walking
// to and from the cash counter; the interactable kinds (InteractHandler), the
// box contents and card (BoxInteractionHandler, BoxUiDetailHandler) and the
// HUD of action buttons and hints (PlayerUiInteractionHandler).
//
// PlayerInteraction sits on the player and decides, frame by frame, what the
// centre of view aims at: the interactable object under it within `range` is
// outlined, a hint is shown and the buttons that fit are offered. A tap on an
// interactable object (or the pick button) then acts on the aimed object,
// whatever the finger was on. Holding a finger on furniture, a rack or an
// empty machine fills a bar (6 s with the defaults, after the tutorial); when
// full, the piece follows the aim across the floor until it is placed.
//
// Rules it keeps:
//  - Nothing is aimed at, tapped or held while a panel is open.
//  - One tap acts at most once per 0.2 s (a touch screen may deliver one tap
//    both as a touch and as a mouse press).
//  - The centre ray skips the "IgnoreRaycast" layer; a piece in follow mode is
//    moved there (and back when placed), so the ray passes through it.
//  - The followed piece never comes closer than minDistanceThreshold to the
//    player and is always placed at height 0.1.
//  - Whether the hands are full is PlayerManager.playerState (HavingItem while
//    a box is held, also while a piece from an opened box is carried).
//  - Nothing is offered before the tutorial's box step; from then on the aimed
//    kind's row in InteractionRules decides what the aim offers, and its tap
//    handler what a tap does.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "game/core/Enums.h"
#include "game/core/IPlayerControl.h"
#include "game/player/InteractionRules.h"

namespace eng {
class FirstPersonController;
}

namespace game {

class CashCounterHandler;
class GameManager;
class InteractHandler;
class ItemsHolder;
class PlayerManager;
class PlayerUiInteractionHandler;
class TutorialManager;

class PlayerInteraction : public eng::Component, public IPlayerControl {
 public:
  static constexpr float TapGuardSeconds = 0.2f;
  static constexpr float PlacedHeight = 0.0f;  // the shop floor's top, where every piece stands
  static constexpr float RotateStepDegrees = 90.0f;

  // Scene values.
  float range = 4.0f;                         // reach of the centre ray, metres
  eng::Ref<eng::GameObject> objectGrabPoint;  // where a carried box rides
  float fillSpeed = 0.5f;                     // hold bar growth per second
  float fillDuration = 3.0f;                  // bar value that detaches the piece
  float moveSpeed = 5.0f;                     // speed limit of the follow motion, m/s
  float smoothTime = 0.3f;                    // smoothing time of the follow motion, s
  float minDistanceThreshold = 0.5f;          // the piece stays this far from the player
  // Where the player stands to serve and is put back after serving. A cash
  // counter that carries children named TargetCounterPointName and
  // LeaveCounterPointName replaces them when the player goes to it.
  eng::Ref<eng::GameObject> targetCounterPoint;
  eng::Ref<eng::GameObject> leaveCounterPoint;
  // Seconds of the walk to the counter (leaving takes half). With the
  // "ReducedCameraMotion" option on, the player is put there at once instead.
  float duration = 1.5f;

  static constexpr const char* TargetCounterPointName = "TargetCounterPoint";
  static constexpr const char* LeaveCounterPointName = "LeaveCounterPoint";

  // The root of the piece in follow mode (empty when none).
  eng::Ref<eng::GameObject> targetObject;
  // The layers of the followed piece's parts while they sit on IgnoreRaycast.
  std::vector<std::pair<eng::Ref<eng::GameObject>, int>> originalLayers;

  game::InteractHandler* HoldItem() const;
  game::InteractHandler* CurrentInteractHandler() const;
  bool IsOnCashCounter() const override { return _isOnCashCounter; }
  game::CashCounterHandler* CashCounterHandler() const override;
  void SetPlayerManager(PlayerManager* manager) override;
  PlayerManager* GetPlayerManager() const;

  PlayerInteraction();
  // What a tap on an outlined object of this kind does (hands empty); replaces
  // the kind's earlier handler. Taking a box and going to the cash counter are
  // registered from the start.
  void RegisterTapHandler(TypeOfObject kind, TapHandlers::Handler handler);
  bool HasTapHandler(TypeOfObject kind) const;

  // Acts on the object the centre ray meets, with empty hands only: runs the
  // tap handler of the current target's kind (takes a box, goes to the cash
  // counter, starts cooking or collects, ...).
  void PickObject();
  // Lets go of the carried box: thrown by physics, or (isFromBox, once the
  // piece that came out of it is placed) only marked as not in the hand.
  void ThrowBox(bool isFromBox);
  void OpenBox();
  void CloseBox();
  // Follow mode on the topmost parent of itemToFollow.
  void AssignItemToFollow(eng::GameObject* itemToFollow) override;
  void RotateLeft();
  void RotateRight();
  // Ends follow mode: the piece gets its layers and look back and rests at height 0.1.
  void PlaceObject();
  // A new open box with the aimed machine's cooked food, straight into the hand.
  void SpawnBoxInPlayerHand() override;
  void LeaveCounterArea();
  // true: walking and looking stop; false: both resume (from the current view).
  void SetMovementAndCameraControl(bool isActive) override;
  bool IsHavingObject() const override;
  void ForgetTargetObject() override { targetObject.Reset(); }

  bool IsMovementEnabled() const { return _movementEnabled; }
  bool IsCameraLookEnabled() const { return _cameraLookEnabled; }
  bool IsItemFollow() const { return _isItemFollow; }
  bool IsFilling() const { return _isFilling; }
  float CurrentFillAmount() const { return _currentFillAmount; }
  // The interactable object the centre ray met in the last check (null when none).
  eng::GameObject* AimedObject() const { return _aimedObject.get(); }
  const glm::vec3& AimPoint() const { return _aimPoint; }
  const eng::Ray& CentreRay() const { return _ray; }
  // The player's state for the state dump: "state", "holding", "following",
  // "atCounter", "aimed", "buttons" (the visible action buttons) and "hint".
  // Objects are named by their path from the scene root ("Rack#0/shelf2").
  eng::Json DumpState() const;
  // An object's name with its parents', from the scene root, joined with '/'.
  static std::string ObjectPath(const eng::GameObject& go);

  void Start() override;
  void Update() override;
  void RemapReferences(const eng::CloneMap& map) override;

 private:
  void CentreOfViewCheck();
  void NoTargetReset();
  void ObjectInteraction();
  // The common part of a row's effect: the pick button (when the row offers
  // it and pickButton), the outline, and the row's hint.
  void Offer(const InteractionRule& rule, bool redOutline, bool pickButton = true);
  void PlacingCheck(bool isFryer);
  void ShelfCheck();
  // The empty-handed look at a machine: its state decides the hint.
  void MachineStatus();
  // Steps shared by the placing and shelf checks: room for the carried food, or hint 11.
  void OfferPlacing(game::InteractHandler& target);
  void ShowDialogueBox(int32_t index, bool isRedColour = false);
  void StopDialogueBox();
  void GetOutLine(bool isRedColour);
  void TapCheck();
  void TapAt(glm::vec2 screenPoint);
  void TapAndHold();
  void FillBar();
  void ResetBar();
  void FollowMotion();
  void GetPickedObjectInHand(game::InteractHandler* interactHandler);
  void GoToCounter();
  static eng::Routine ClearPickedLater(PlayerInteraction* self);

  // The walking and look controllers (one first-person controller) of the player's body.
  void TakeControllers();
  bool PanelOpen() const;
  game::TutorialManager* Tutorial() const;
  int32_t TutorialIndex() const;
  bool TutorialCompleted() const;
  PlayerUiInteractionHandler* Hud() const;
  eng::Transform* Body() const;  // the player's walking body (the controller's object)
  void PlaySound(const char* name) const;
  bool ReducedCameraMotion() const;

  eng::Ref<eng::Camera> _mainCam;
  eng::Ray _ray;
  eng::RaycastHit _hit;
  bool _hasHit = false;
  glm::vec3 _aimPoint{0.0f};
  eng::Ref<eng::GameObject> _aimedObject;
  eng::Ref<PlayerManager> _playerManager;
  eng::Ref<PlayerUiInteractionHandler> _playerUiInteractionHandler;
  eng::Ref<GameManager> _gameManager;
  eng::Ref<eng::FirstPersonController> _cameraLook;
  eng::Ref<eng::FirstPersonController> _movementController;
  eng::Ref<game::InteractHandler> _holdItem;
  eng::Ref<game::InteractHandler> _currentInteractHandler;
  eng::Ref<game::InteractHandler> _previousInteractHandler;
  eng::Ref<game::InteractHandler> _hintTarget;  // the target the shown hint is for
  eng::Ref<game::CashCounterHandler> _cashCounterHandler;
  TapHandlers _tapHandlers;
  eng::Ref<ItemsHolder> _mainItemHolder;
  eng::Ref<eng::BoxCollider> _mainBoxCollider;
  eng::Ref<eng::Rigidbody> _mainBody;  // the followed piece's body, on while it moves
  // The walk to or from the counter under way; a new walk stops it, so the
  // two never pull the player in different directions.
  eng::Sequence _counterWalk;
  glm::vec3 _currentVelocity{0.0f};
  float _currentFillAmount = 0.0f;
  bool _isFilling = false;
  bool _isItemFollow = false;
  bool _isOnCashCounter = false;
  bool _isObjectPicked = false;
  bool _isDialogueShowed = false;
  bool _movementEnabled = true;
  bool _cameraLookEnabled = true;
};

}  // namespace game
