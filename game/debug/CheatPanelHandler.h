#pragma once
// CheatPanelHandler: a hidden panel for play-testing whose buttons drive the
// game directly: a served customer, 100 money (counted as the day's income,
// open shop or not), 10 power (no statistics), and the day controls (end the
// day, open, close). It stores nothing. Whether its opening button is shown
// is the scene's choice (debug builds, or the --cheats flag).
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace game {

class CheatPanelHandler : public eng::Component {
 public:
  static constexpr float MoneyPerPress = 100.0f;
  static constexpr float PowerPerPress = 10.0f;

  eng::Ref<eng::GameObject> cheatPanel;
  eng::Ref<eng::Button> cheatPanelActiveButton;
  eng::Ref<eng::Button> cheatPanelCloseButton;
  eng::Ref<eng::Button> addCustomerButton;
  eng::Ref<eng::Button> addMoneyButton;
  eng::Ref<eng::Button> addPowerButton;
  eng::Ref<eng::Button> endDayButton;
  eng::Ref<eng::Button> openShopButton;
  eng::Ref<eng::Button> closeShopButton;

  void AddCustomer();
  void AddMoney();
  void AddPower();
  void EndDayNow();
  void OpenShop();
  void CloseShop();

  void Start() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
