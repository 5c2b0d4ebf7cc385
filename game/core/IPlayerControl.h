#pragma once
// IPlayerControl: what the shop's managers and machines ask of the player's
// interaction component, which lives above them. The player manager reaches
// it through PlayerManager::PlayerControl().
namespace eng {
class GameObject;
}

namespace game {

class CashCounterHandler;
class PlayerManager;

class IPlayerControl {
 public:
  virtual ~IPlayerControl() = default;
  virtual void SetPlayerManager(PlayerManager* manager) = 0;
  // true: walking and looking stop; false: both resume.
  virtual void SetMovementAndCameraControl(bool isActive) = 0;
  virtual bool IsHavingObject() const = 0;
  // A box of the collected food appears in the player's hands.
  virtual void SpawnBoxInPlayerHand() = 0;
  // The piece follows the player's aim until it is placed.
  virtual void AssignItemToFollow(eng::GameObject* itemToFollow) = 0;
  // The player no longer aims at the object it carried.
  virtual void ForgetTargetObject() = 0;
  // The player is serving at a cash counter.
  virtual bool IsOnCashCounter() const = 0;
  // The counter the player last stood at (null before the first visit).
  virtual game::CashCounterHandler* CashCounterHandler() const = 0;
};

}  // namespace game
