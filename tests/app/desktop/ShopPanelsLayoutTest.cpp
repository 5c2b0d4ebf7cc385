// The checkout, day-end and level-up panels as the desktop client lays them
// out in a 1280x720 window, opened the way a player opens them: every control
// lies inside its panel, a click at its place reaches it (not a button
// behind), and what the player reads next to a panel is not hidden under it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Runner.h"
#include "Script.h"
#include "desktop/HudLayout.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/Transform.h"
#include "game/customers/CustomerManager.h"
#include "support/CounterShop.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TempDir;

const desktop::HudScale kWindow{{1280.0f, 720.0f}};

class ShopPanelsLayoutTest : public ::testing::Test {
 protected:
  // A shop past the tutorial with one customer at the counter holding two items.
  void Start(uint64_t seed) {
    std::string data = dir.path + "/data";
    std::filesystem::create_directories(data);
    ASSERT_TRUE(testing_support::WriteCounterCustomer(data));
    RunnerOptions o = testing_support::PastTutorialOptions(data, seed);
    o.cheats = true;
    runner = std::make_unique<Runner>(o);
    runner->Start();
  }
  void Run(const std::string& text) {
    ScriptError error;
    auto script = ParseScript(text, error);
    ASSERT_TRUE(script) << error.reason;
    testing::internal::CaptureStdout();
    RunScript(*script, *runner);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  }
  eng::Scene& scene() { return runner->engine().scene(); }
  const desktop::HudWidget* Find(const std::string& name) {
    for (const auto& w : hud)
      if (w.element->gameObject().name() == name) return &w;
    return nullptr;
  }
  // Every named control is drawn inside the panel and a click at its centre reaches it.
  void ExpectInsideAndClickable(const std::string& panelName, const std::vector<std::string>& names) {
    hud = desktop::CollectHud(scene(), kWindow);
    const desktop::HudWidget* panel = Find(panelName);
    ASSERT_NE(panel, nullptr) << panelName;
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      const desktop::HudWidget* w = Find(name);
      ASSERT_NE(w, nullptr);
      EXPECT_GE(w->min.x, panel->min.x);
      EXPECT_GE(w->min.y, panel->min.y);
      EXPECT_LE(w->max.x, panel->max.x);
      EXPECT_LE(w->max.y, panel->max.y);
      if (w->kind != desktop::HudKind::Button) continue;
      int at = desktop::HudPointerTarget(hud, 0.5f * (w->min + w->max));
      ASSERT_GE(at, 0);
      EXPECT_EQ(hud[static_cast<size_t>(at)].element, w->element) << "takes the clicks at its place";
    }
  }
  // The window pixel where a world label shows, seen by the player's camera.
  glm::vec2 OnScreen(const std::string& path) {
    eng::GameObject* counter = scene().Find("CashCounter#0");
    eng::Transform* label = counter ? counter->transform().Find(path) : nullptr;
    EXPECT_NE(label, nullptr) << path;
    eng::Camera* camera = eng::Camera::Main(scene());
    EXPECT_NE(camera, nullptr);
    if (!label || !camera) return glm::vec2(-1.0f);
    glm::vec3 p = camera->WorldToScreenPoint(label->position());
    return glm::vec2(p) * kWindow.screen / runner->engine().input().screenSize;
  }

  TempDir dir;
  std::unique_ptr<Runner> runner;
  std::vector<desktop::HudWidget> hud;
};

constexpr const char* PayAtTheCounter =
    "wait 0.5\nlook-at CashCounter#0\ntap\nwait 2\ntap-counter-item 0\nwait 0.3\ntap-counter-item 1\nwait 2.5\n";

TEST_F(ShopPanelsLayoutTest, TheCashDrawerShowsEveryNoteAndCoinAndLeavesTheRegisterReadable) {
  Start(2);  // this seed pays cash
  Run(PayAtTheCounter);
  std::vector<std::string> names;
  for (const char* d : {"0.01", "0.05", "0.1", "0.25", "0.5", "1", "5", "10", "20", "50", "100",
                        "TakeBackSinglePayment", "TakeBackAllPayments", "OkButton"})
    names.push_back(std::string("Cash_") + d);
  ExpectInsideAndClickable("CashPanel", names);
  for (const char* d : {"0.01", "1", "100"}) {
    const desktop::HudWidget* w = Find(std::string("Cash_") + d);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(static_cast<eng::Button*>(w->element)->label, std::string("$") + d) << "each note is labelled";
  }

  // Every line of the register's cash screen shows above the drawer.
  const desktop::HudWidget* drawer = Find("CashPanel");
  ASSERT_NE(drawer, nullptr);
  for (const char* line : {"TotalText", "ReceivedText", "ChangeText", "GivenLabel", "GivenText"}) {
    glm::vec2 at = OnScreen(std::string("RegisterDisplay/CashPaymentScreen/") + line);
    EXPECT_GT(at.x, 0.0f) << line;
    EXPECT_LT(at.y + 12.0f, drawer->min.y) << line << " is hidden under the drawer";
  }
}

TEST_F(ShopPanelsLayoutTest, TheCardKeypadKeysAreInsideItAndClickable) {
  Start(3);  // this seed pays by card
  Run(PayAtTheCounter);
  std::vector<std::string> names{"CardDisplay"};
  for (const char* k : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "Undo", "ClearAll", "OkButton"})
    names.push_back(std::string("Card_") + k);
  ExpectInsideAndClickable("CardPanel", names);
}

TEST_F(ShopPanelsLayoutTest, TheDayEndReportCoversTheEndDayButtonAndBanner) {
  Start(2);
  Run("wait 0.5\npress OpenCheats\nwait 0.3\npress CheatEndDay\nwait 0.3\npress CloseCheats\nwait 1\n");
  ExpectInsideAndClickable("DayEndMain", {"DayEndDayText", "DayEndCustomersText", "DayEndIncomeText",
                                          "DayEndSpendingText", "DayEndProfitText", "DayEndBalanceText",
                                          "DayEndBonusText", "DayEndTotalsText", "NextDayButton"});
  const desktop::HudWidget* report = Find("DayEndMain");
  ASSERT_NE(report, nullptr);
  EXPECT_GE(report->element->EffectiveAlpha() * static_cast<eng::Image*>(report->element)->color.a, 0.99f)
      << "nothing behind shows through the report";
  for (const char* behind : {"EndDayButton", "MessageBanner"}) {
    const desktop::HudWidget* w = Find(behind);
    if (!w) continue;
    bool overlaps = w->max.x > report->min.x && w->min.x < report->max.x && w->max.y > report->min.y &&
                    w->min.y < report->max.y;
    if (!overlaps) continue;
    SCOPED_TRACE(behind);
    EXPECT_GE(w->min.x, report->min.x);
    EXPECT_GE(w->min.y, report->min.y) << "pokes out above the report";
    EXPECT_LE(w->max.x, report->max.x);
    EXPECT_LE(w->max.y, report->max.y);
  }
}

TEST_F(ShopPanelsLayoutTest, TheLevelUpPanelShowsItsRewardsAndButtonInsideIt) {
  Start(2);
  std::string script = "wait 0.5\npress OpenCheats\nwait 0.3\n";
  for (int i = 0; i < 5; ++i) script += "press CheatAddCustomer\nwait 0.2\n";
  Run(script + "press CloseCheats\nwait 1.5\n");
  ExpectInsideAndClickable("LevelUpMain", {"LevelUpTitle", "LevelUpLevelText", "RewardText_0", "LevelUpOk"});
}

// The computer's page tabs and titles lie inside its panel, below the HUD's
// top row (clock, day, money and power) that the panel covers.
TEST_F(ShopPanelsLayoutTest, TheComputerPageTabsAndTitleAreInsideItsPanel) {
  Start(2);
  Run("wait 1\nmove-to 3.0 -2.4\nlook-at OrderCounter#0\ntap\nwait 1\n");
  ExpectInsideAndClickable("InventoryMain",
                           {"PageActive_Shop", "Page_Licences", "Page_Hiring", "InventoryTitle", "BuyButton"});
  Run("press Page_Licences\nwait 0.5\n");
  ExpectInsideAndClickable("InventoryMain", {"Page_Shop", "PageActive_Licences", "Page_Hiring", "LicencesTitle"});
}

}  // namespace
