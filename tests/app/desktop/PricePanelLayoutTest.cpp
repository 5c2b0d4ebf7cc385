// The price panel as the desktop client lays it out: every control on screen,
// inside the main panel, and each takes the presses at its place.
#include <gtest/gtest.h>

#include <string>

#include "desktop/HudLayout.h"
#include "game/core/UiManager.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/pricing/ItemPricePanelHandler.h"
#include "game/pricing/RateListHandler.h"
#include "support/GameWorld.h"

namespace {

class PricePanelLayoutTest : public testing_support::GameWorldTest {};

TEST_F(PricePanelLayoutTest, TheOpenPanelShowsEveryControlInsideItself) {
  StartGame();
  auto* rack = scene().Find("Rack#0")->GetComponent<game::EquipmentHandler>();
  auto row = std::make_shared<game::ItemProperties>();
  row->AssignItemPropertyValues("Food", "Nuggets", "Rack", 0.75f, 2, 0);
  rack->SpawnObjectsOnEquipment(rack->equipmentDetail.equipmentId, 2, 0, "Rack", row, true);
  Step(30);
  const desktop::HudScale scale{{1280.0f, 720.0f}};
  // The result points into the vector passed in, so it lasts only as long as that vector. The
  // check just below passes a temporary and so only compares with null. The first widget with the
  // name wins.
  auto find = [&](const std::vector<desktop::HudWidget>& hud, const std::string& name) -> const desktop::HudWidget* {
    for (const auto& w : hud)
      if (w.element->gameObject().name() == name) return &w;
    return nullptr;
  };
  EXPECT_EQ(find(desktop::CollectHud(scene(), scale), "PriceOk"), nullptr) << "hidden until a tag is tapped";

  // `at(0)` throws if the rack has no handler, so a failed spawn ends the test here.
  rack->rateListHandlers.at(0)->ActivePanel();
  Step(60);  // grown in
  // Collected anew because the earlier list predates the opened panel.
  std::vector<desktop::HudWidget> hud = desktop::CollectHud(scene(), scale);
  const desktop::HudWidget* main = find(hud, "ItemPriceMain");
  ASSERT_NE(main, nullptr);
  for (const char* name : {"PriceItemName", "PriceCostText", "PriceMarketText", "PricePriceText", "PriceProfitText",
                           "PricePowerText", "PriceSlider", "PriceDown", "PriceUp", "PriceOk"}) {
    SCOPED_TRACE(name);
    const desktop::HudWidget* w = find(hud, name);
    ASSERT_NE(w, nullptr);
    // Inclusive bounds: a control flush with the panel's edge still passes.
    EXPECT_GE(w->min.x, main->min.x);
    EXPECT_GE(w->min.y, main->min.y);
    EXPECT_LE(w->max.x, main->max.x);
    EXPECT_LE(w->max.y, main->max.y);
    // Texts need only lie inside; buttons and sliders are also probed at their midpoint, so
    // corners (100, 40) and (300, 80) give (200, 60).
    if (w->kind == desktop::HudKind::Button || w->kind == desktop::HudKind::Slider) {
      int at = desktop::HudPointerTarget(hud, 0.5f * (w->min + w->max));
      // Checked before the cast, which would turn a negative index into a huge one.
      ASSERT_GE(at, 0);
      EXPECT_EQ(hud[static_cast<size_t>(at)].element, w->element) << "takes the presses at its place";
    }
  }
}

}  // namespace
