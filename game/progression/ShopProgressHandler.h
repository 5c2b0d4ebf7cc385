#pragma once
// ShopProgressHandler: the shop level by customers served. Level L needs
// 5 x L served customers; the count starts again at 0 on every level-up. It
// shows "SHOP LVL <level>" and a bar of served over needed, and keeps the
// three values ("CurrentLevel", "CurrentCustomers", "TargetCustomers")
// written through after every served customer.
//
// A level-up, in this order: the new level is made visible to every reader
// (the shop manager's copy and the settings store), the catalogue and the
// licences announce what it unlocks (CheckNewItemsAvailable), the level-up
// panel opens (OnLevelUp), the values are flushed, and "LevelUp" plays. The
// bar stays full until the next served customer fills it over the new target.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace game {

class ShopManager;

class ShopProgressHandler : public eng::Component {
 public:
  static constexpr const char* LevelKey = "CurrentLevel";
  static constexpr const char* CustomersKey = "CurrentCustomers";
  static constexpr const char* TargetCustomersKey = "TargetCustomers";
  static constexpr int32_t CustomersPerLevel = 5;
  static constexpr float FillSeconds = 0.2f;
  static constexpr const char* LevelTextPrefix = "SHOP LVL ";

  // Scene references.
  eng::Ref<eng::FillBar> progressBar;
  eng::Ref<eng::Text> levelText;

  // Start-up step run by the shop manager: loads the three values, shows the
  // level and fills the bar to the saved count over the saved target.
  void Initialize(ShopManager* shopManager);
  // One more served customer (subscribed to OnCustomerAdded while active).
  void AddCustomer();
  // Empties the bar.
  void ResetFilling();

  int32_t CurrentLevel() const { return _currentLevel; }
  int32_t CurrentCustomers() const { return _currentCustomers; }
  int32_t TargetCustomers() const { return _targetCustomers; }

  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  void LevelUp();
  void FillTo(float value);
  // Served over needed, the bar's share.
  float Served() const;
  void ShowLevel();
  void Save(bool flush);

  int32_t _currentLevel = 1;
  int32_t _currentCustomers = 0;
  int32_t _targetCustomers = CustomersPerLevel;
  eng::Ref<ShopManager> _shopManager;
};

}  // namespace game
