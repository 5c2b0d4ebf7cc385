#pragma once
// IDayControl: what the day display offers to tools above the core: open and
// close the shop's day and end it at once. The day UI implements it; callers
// reach it through the game manager's timeUIManager handle (RefAs).
namespace game {

class IDayControl {
 public:
  virtual ~IDayControl() = default;
  virtual void OpenShop() = 0;
  virtual void CloseShop() = 0;
  virtual void EndDayOfGame() = 0;
};

}  // namespace game
