#pragma once
// LevelSystem: a self-contained level counter kept in the signed progress
// record ("SavedGame.json", see SaveData and SaveSystem). It counts down the
// customers left to check out in its level; when none are left it starts the
// next level, which needs multiplier x level customers, until the last level
// (numberOfLevels). Nothing else in the game reads its record; the shop's own
// level lives in ShopProgressHandler.
//
// With keyboard checkout on (the play-testing builds), each press of the K
// key checks out one customer.
#include <cstdint>

#include "engine/Component.h"

namespace game {

class LevelSystem : public eng::Component {
 public:
  static constexpr int32_t MultiplierValue = 5;
  static constexpr const char* CheckoutKey = "K";

  // Scene settings.
  int32_t numberOfLevels = 10;
  bool isTest = false;  // starts the record at the last level
  bool keyboardCheckout = false;

  bool isAllLevelsCompleted = false;

  // One customer checked out, when any are left; the record is saved.
  void CheckoutCustomer();
  // The next level, when the last is not reached; the record is saved.
  void SetNewLevel();
  void IncreaseLevel() { SetNewLevel(); }
  bool IsLevelCompleted() const { return _isLevelCompleted; }

  void Start() override;
  void Update() override;

 private:
  static void Save();

  bool _isLevelCompleted = false;
  int32_t _multiplierValue = MultiplierValue;
};

}  // namespace game
