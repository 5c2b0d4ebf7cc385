#include "game/scene/DebugToolsSetup.h"

#include "engine/UI.h"
#include "game/debug/CheatPanelHandler.h"
#include "game/debug/FPSDisplay.h"
#include "game/scene/Scenes.h"

namespace game {

namespace {

template <class T>
T& Widget(eng::Scene& scene, eng::Transform& parent, const std::string& name, const eng::Json& layout) {
  T& widget = scene.CreateGameObject(name, &parent).AddComponent<T>();
  ApplyLayout(layout, name, widget);
  return widget;
}

}  // namespace

void DebugToolsSetup::Build(eng::Scene& scene, eng::Transform& canvas, bool shown) {
  eng::Json layout = LoadLayout(Resource);
  eng::GameObject& root = scene.CreateGameObject("CheatPanelHandler", &canvas);
  auto& cheats = root.AddComponent<CheatPanelHandler>();
  eng::Transform& r = root.transform();
  cheats.cheatPanelActiveButton = &Widget<eng::Button>(scene, r, "OpenCheats", layout);
  cheats.cheatPanelActiveButton->gameObject().SetActive(shown);
  eng::GameObject& panel = scene.CreateGameObject("CheatPanel", &r);
  cheats.cheatPanel = &panel;
  eng::Transform& p = panel.transform();
  Widget<eng::Image>(scene, p, "CheatBackground", layout).color = {0.1f, 0.05f, 0.05f, 0.9f};
  cheats.cheatPanelCloseButton = &Widget<eng::Button>(scene, p, "CloseCheats", layout);
  cheats.addCustomerButton = &Widget<eng::Button>(scene, p, "CheatAddCustomer", layout);
  cheats.addMoneyButton = &Widget<eng::Button>(scene, p, "CheatAddMoney", layout);
  cheats.addPowerButton = &Widget<eng::Button>(scene, p, "CheatAddPower", layout);
  cheats.endDayButton = &Widget<eng::Button>(scene, p, "CheatEndDay", layout);
  cheats.openShopButton = &Widget<eng::Button>(scene, p, "CheatOpenShop", layout);
  cheats.closeShopButton = &Widget<eng::Button>(scene, p, "CheatCloseShop", layout);
  panel.SetActive(false);

  auto& label = Widget<eng::Text>(scene, canvas, "FPSText", layout);
  label.gameObject().AddComponent<FPSDisplay>().fpsText = &label;
  label.gameObject().SetActive(shown);
}

}  // namespace game
