/*
 * Creates the cheat handler with its buttons and the frame-rate text, places them from one loaded
 * layout, and stores the widgets in the fields of the two components that use them. The handler
 * sits on the root object and the cheat buttons on a child panel, so the panel can be hidden while
 * the handler's own object stays active.
 */
#include "game/scene/DebugToolsSetup.h"

#include "engine/UI.h"
#include "game/debug/CheatPanelHandler.h"
#include "game/debug/FPSDisplay.h"
#include "game/scene/Scenes.h"

namespace game {

void DebugToolsSetup::Build(eng::Scene& scene, eng::Transform& canvas, bool shown) {
  eng::Json layout = LoadLayout(Resource);
  eng::GameObject& root = scene.CreateGameObject("CheatPanelHandler", &canvas);
  auto& cheats = root.AddComponent<CheatPanelHandler>();
  eng::Transform& r = root.transform();
  cheats.cheatPanelActiveButton = &LaidOutWidget<eng::Button>(scene, r, "OpenCheats", layout);
  cheats.cheatPanelActiveButton->gameObject().SetActive(shown);
  eng::GameObject& panel = scene.CreateGameObject("CheatPanel", &r);
  cheats.cheatPanel = &panel;
  eng::Transform& p = panel.transform();
  LaidOutWidget<eng::Image>(scene, p, "CheatBackground", layout).color = {0.1f, 0.05f, 0.05f, 0.9f};
  cheats.cheatPanelCloseButton = &LaidOutWidget<eng::Button>(scene, p, "CloseCheats", layout);
  cheats.addCustomerButton = &LaidOutWidget<eng::Button>(scene, p, "CheatAddCustomer", layout);
  cheats.addMoneyButton = &LaidOutWidget<eng::Button>(scene, p, "CheatAddMoney", layout);
  cheats.addPowerButton = &LaidOutWidget<eng::Button>(scene, p, "CheatAddPower", layout);
  cheats.endDayButton = &LaidOutWidget<eng::Button>(scene, p, "CheatEndDay", layout);
  cheats.openShopButton = &LaidOutWidget<eng::Button>(scene, p, "CheatOpenShop", layout);
  cheats.closeShopButton = &LaidOutWidget<eng::Button>(scene, p, "CheatCloseShop", layout);
  // Hidden once its widgets are wired. The panel starts closed even when shown is true; shown
  // decides about the opening button beside it.
  panel.SetActive(false);

  auto& label = LaidOutWidget<eng::Text>(scene, canvas, "FPSText", layout);
  label.gameObject().AddComponent<FPSDisplay>().fpsText = &label;
  label.gameObject().SetActive(shown);
}

}  // namespace game
