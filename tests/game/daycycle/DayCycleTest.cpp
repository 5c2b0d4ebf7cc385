// The day on the real main scene: the clock's rate and its stop at 21:00,
// time away (a restart, the background), the phases with the sky and light
// blends, the HUD texts, the end-day and next-day buttons, and the day-end
// report with the day's figures and the running totals.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "engine/Render.h"
#include "game/core/EventManager.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerManager.h"
#include "game/daycycle/DailyStatisticsManager.h"
#include "game/daycycle/DayEndPanelHandler.h"
#include "game/daycycle/SkyboxController.h"
#include "game/daycycle/TimeManager.h"
#include "game/daycycle/TimeUIManager.h"
#include "game/progression/ShopManager.h"
#include "game/world/PrefsHandler.h"
#include "support/PlayerDriver.h"

namespace {

using game::PrefsHandler;
using namespace std::chrono_literals;

// Counts the raises of the notifications it is attached to.
struct Counter {
  // Starts at zero with each new object; tests compare it with the exact number of raises
  // expected, so a notification sent twice fails as well as one not sent.
  int n = 0;
  void Hit() { ++n; }
};

// Allows each channel to differ by less than 0.02, about 5 steps of 255, and ignores alpha. It is
// meant for blended colours; fixed ones are compared exactly.
bool Near(const eng::Color& a, const eng::Color& b) {
  return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

bool LogStartsWith(const std::string& prefix) {
  for (const auto& line : eng::Log::Captured())
    if (line.text.rfind(prefix, 0) == 0) return true;
  return false;
}

// Holds the counters for day start and day end, and the shortcuts to the managers. The managers
// are looked up on every call, so they still resolve to the current scene after a restart.
class DayCycleTest : public testing_support::PlayerWorldTest {
 protected:
  void TearDown() override {
    // The hub outlives a single test while the counters are members of this fixture. They must be
    // detached before the fixture goes, or a later raise would call into a destroyed object.
    game::EventManager::OnDayStart.RemoveAllOf(&dayStarts);
    game::EventManager::OnDayEnd.RemoveAllOf(&dayEnds);
    PlayerWorldTest::TearDown();
  }
  // Seeds the stored clock (minutes, shop open or not) and starts past the tutorial.
  void StartAtTime(float minutes, bool open, const std::string& lastQuit = "") {
    // All three values are stored before the game starts, because the clock reads them while
    // starting. An empty lastQuit stores no moment at all, and a running day then goes back to
    // 9:00 whatever minutes were given.
    auto& s = engine->settings();
    PrefsHandler::SetSavedGameTime(s, minutes);
    PrefsHandler::SetShopStatus(s, open ? 1.0f : 0.0f);
    if (!lastQuit.empty()) PrefsHandler::SetLastQuitTime(s, lastQuit);
    StartPastTutorial();
    // The hub is emptied when the loading scene goes, so these count from here.
    game::EventManager::OnDayStart.Add(&dayStarts, &Counter::Hit);
    game::EventManager::OnDayEnd.Add(&dayEnds, &Counter::Hit);
  }
  game::TimeManager& clock() { return *gm().TimeManager(); }
  game::TimeUIManager& dayUi() { return *gm().TimeUIManager(); }
  game::DailyStatisticsManager& stats() { return *gm().DailyStatisticsManager(); }
  game::SkyboxController& sky() { return *scene().FindObjectOfType<game::SkyboxController>(); }
  eng::Json clockDump() { return game::BuildStateDump(*engine)["clock"]; }
  eng::Json reportDump() { return game::BuildStateDump(*engine)["stats"]["report"]; }
  std::string Now() { return eng::FormatClockText(engine->clock().Now()); }
  // Real seconds of frames at 10 frames a second.
  void RunSeconds(float seconds) { Step(static_cast<int>(seconds * 10.0f + 0.5f), 0.1f); }
  // The sign toggles, so this opens the shop only if it is closed; calling it on an open shop
  // would close it.
  void OpenWithSign() {
    Step(6);  // past the sign's guard
    gm().ShopManager()->ChangeShopOpenState();
  }

  Counter dayStarts, dayEnds;
};

TEST_F(DayCycleTest, AnOpenShopMovesTheClockAtTheDaysRateAndAClosedOneStandsStill) {
  StartAtTime(540.0f, false);
  EXPECT_EQ(clockDump()["text"], "09:00 AM");
  EXPECT_EQ(clockDump()["status"], "Close");
  // At the open rate of 1.2 game minutes a second these 20 seconds would add 24 minutes, so a
  // clock that ran could not pass the exact comparison.
  RunSeconds(20.0f);
  EXPECT_DOUBLE_EQ(clock().inGameTime, 540.0) << "a closed shop's clock stands";

  OpenWithSign();
  EXPECT_TRUE(clock().isDayStart);
  EXPECT_EQ(dayStarts.n, 1);
  dayUi().OpenShop();  // already running: no second day start
  EXPECT_EQ(dayStarts.n, 1);
  // 100 real seconds at 1.2 game minutes each make 120 minutes: 540 + 120 = 660, which is 11:00.
  RunSeconds(100.0f);
  EXPECT_NEAR(clock().inGameTime, 660.0, 0.2);
  EXPECT_EQ(clockDump()["text"], "11:00 AM");
  EXPECT_EQ(clockDump()["status"], "Open");
  // Kept as a reference so that the check after closing reads the text's colour at that time, red
  // instead of green.
  const eng::Text& status = *dayUi().shopStatus.get();
  EXPECT_EQ(status.color, (eng::Color{0, 1, 0, 1}));
  // Written every frame, so a crash loses at most a frame.
  EXPECT_NEAR(PrefsHandler::SavedGameTime(engine->settings()), clock().inGameTime, 0.02);

  gm().ShopManager()->ChangeShopOpenState();  // the sign closes the shop: the clock stops
  // Taken after the sign has closed the shop, so the exact comparison ten seconds later allows not
  // even one more frame of game time.
  const double closedAt = clock().inGameTime;
  RunSeconds(10.0f);
  EXPECT_DOUBLE_EQ(clock().inGameTime, closedAt);
  EXPECT_EQ(clockDump()["status"], "Close");
  EXPECT_EQ(status.color, (eng::Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(PrefsHandler::ShopStatus(engine->settings()), 0.0f);
}

TEST_F(DayCycleTest, TheClockTextShowsTwelveHourTime) {
  StartAtTime(540.0f, false);
  // The shop stays closed, so the frame that redraws the text does not move the minutes just set.
  // The edges are hour 0, shown as 12 AM, noon, shown as 12 PM, and a part minute, which is cut
  // and not rounded: 719.5 reads 11:59.
  const struct {
    double minutes;
    const char* text;
  } cases[] = {{13 * 60 + 7, "01:07 PM"}, {12 * 60, "12:00 PM"}, {9 * 60, "09:00 AM"},
               {21 * 60, "09:00 PM"}, {30, "12:30 AM"},       {11 * 60 + 59.5, "11:59 AM"}};
  for (const auto& c : cases) {
    clock().inGameTime = c.minutes;
    Step();
    EXPECT_EQ(dayUi().gameTimeText.get()->text, c.text) << c.minutes;
  }
}

TEST_F(DayCycleTest, ReachingNinePmEndsTheDayOnceAndTheButtonsFreezeAndStartTheNextDay) {
  StartAtTime(1259.0f, true, "");
  // No quit moment stored: the running day's time went back to 9:00 at start.
  EXPECT_TRUE(eng::Log::HasLine("No last quit time; the game time goes back to its default."));
  // The start has put the clock back to 540, so the last minute before closing is set again by
  // hand.
  clock().inGameTime = 1259.0;
  const int dayEndSounds = Played("DayEnd");
  RunSeconds(60.0f);  // one game minute is 50 real seconds
  // 1260 is 21 * 60. The run goes on well past that point, so equality shows that the clock holds
  // at the limit and does not overshoot, and the counts below show that the end is raised once.
  EXPECT_DOUBLE_EQ(clock().inGameTime, 1260.0);
  EXPECT_EQ(clockDump()["text"], "09:00 PM");
  EXPECT_EQ(clockDump()["ended"], true);
  EXPECT_EQ(clockDump()["running"], false);
  EXPECT_EQ(PrefsHandler::DayEnd(engine->settings()), 1);
  EXPECT_FLOAT_EQ(PrefsHandler::ShopStatus(engine->settings()), 0.0f);
  EXPECT_FLOAT_EQ(PrefsHandler::SavedGameTime(engine->settings()), 1260.0f);
  EXPECT_EQ(dayEnds.n, 1);
  EXPECT_EQ(Played("DayEnd"), dayEndSounds + 1);
  EXPECT_EQ(clockDump()["endDayButton"], true);
  EXPECT_EQ(clockDump()["message"], "NightTime");

  // Customers still inside hold the button back.
  dayUi().isRemainingCustomersAtNight = true;
  Step();
  EXPECT_EQ(clockDump()["endDayButton"], false);
  EXPECT_EQ(clockDump()["message"], "CustomerAtNight");
  dayUi().isRemainingCustomersAtNight = false;
  Step();
  // So does a customer still shopping inside, until it is on its way out.
  game::Customer* late = gm().CustomerManager()->SpawnCustomer(0);
  ASSERT_NE(late, nullptr);
  // The state is set directly instead of waiting for a real visit, since the button depends on the
  // state alone here; each one gets a single frame to reach the dump.
  for (game::CustomerState inside : {game::CustomerState::MoveToRack, game::CustomerState::Wait}) {
    late->currentState = inside;
    Step();
    EXPECT_EQ(clockDump()["endDayButton"], false) << game::CustomerStateName(inside);
    EXPECT_EQ(clockDump()["customersInside"], true);
    EXPECT_EQ(clockDump()["message"], "CustomerAtNight");
  }
  late->currentState = game::CustomerState::GoBack;
  Step();
  EXPECT_EQ(clockDump()["endDayButton"], true);
  EXPECT_EQ(clockDump()["customersInside"], false);

  ASSERT_TRUE(Press("EndDayButton"));
  EXPECT_EQ(engine->time().timeScale, 0.0f);
  EXPECT_EQ(reportDump()["shown"], true);
  EXPECT_EQ(reportDump()["day"], "Day 1");
  EXPECT_TRUE(gm().UiManager()->IsAnyPanelOpened()) << "the player is held while the report shows";
  // Frames still run for five seconds below, but with a time scale of 0 the engine's game time
  // must not advance.
  const double frozenAt = engine->time().time;
  RunSeconds(5.0f);
  EXPECT_DOUBLE_EQ(engine->time().time, frozenAt);

  ASSERT_TRUE(Press("NextDayButton"));
  Step();
  EXPECT_EQ(engine->time().timeScale, 1.0f);
  EXPECT_EQ(reportDump()["shown"], false);
  EXPECT_FALSE(gm().UiManager()->IsAnyPanelOpened());
  EXPECT_EQ(clockDump()["text"], "09:00 AM");
  EXPECT_EQ(clockDump()["day"], 2);
  EXPECT_EQ(clockDump()["running"], false);
  EXPECT_EQ(clockDump()["ended"], false);
  EXPECT_EQ(clockDump()["status"], "Close");
  EXPECT_EQ(clockDump()["endDayButton"], false);
  EXPECT_EQ(clockDump()["message"], "MorningTime");
  EXPECT_EQ(dayUi().dayCountText[0].get()->text, "Day 2");
  EXPECT_EQ(PrefsHandler::DayCount(engine->settings()), 2);
  EXPECT_EQ(PrefsHandler::DayEnd(engine->settings()), 0);
  // One sound for each of the two presses, the end-day and the next-day button.
  EXPECT_EQ(Played("Button"), 2);
  RunSeconds(5.0f);
  EXPECT_DOUBLE_EQ(clock().inGameTime, 540.0) << "the new day waits for the shop to open";
}

TEST_F(DayCycleTest, TimeAwayAtARestartIsCreditedOnceAndCanEndTheDay) {
  // 100 s away are worth 120 game minutes, so 900 becomes 1020, or 17:00. Six hours would be 25920
  // minutes, far past the end of the day, so the clock stops at 1260 and the day ends.
  const struct {
    std::chrono::seconds away;
    double minutes;
    bool ended;
  } cases[] = {{100s, 1020.0, false}, {6h, 1260.0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.away.count());
    // Both passes share one data folder, so the settings of the pass before are wiped, or its
    // ended day would carry over.
    engine->settings().DeleteAll();
    engine->settings().Flush();
    const auto quitAt = testing_support::FixedStart() - c.away;
    // The sounds played so far are the baseline, so the check below counts only this pass.
    const int dayEndSounds = Played("DayEnd");
    StartAtTime(900.0f, true, eng::FormatClockText(quitAt));
    // Both start-up runs of the clock happened; the absence counts once.
    EXPECT_NEAR(clock().inGameTime, c.minutes, 0.5) << "the start-up frames add a little";
    EXPECT_EQ(clockDump()["text"], c.ended ? "09:00 PM" : "05:00 PM");
    EXPECT_EQ(clock().isDayEnds, c.ended);
    EXPECT_EQ(PrefsHandler::DayEnd(engine->settings()), c.ended ? 1 : 0);
    EXPECT_EQ(Played("DayEnd") - dayEndSounds, c.ended ? 1 : 0) << "the day ends once";
    EXPECT_TRUE(LogStartsWith("Time since last quit: "));
    // Each pass ends with a fresh engine on the same folder, ready for the next one; the old
    // engine is destroyed first.
    engine->Quit();
    engine.reset();
    eng::Log::ClearCaptured();
    engine = testing_support::MakeEngine(dir.path);
  }
}

TEST_F(DayCycleTest, QuittingWhileOpenStoresTheMomentAndTheNextStartCreditsTheTimeSinceThen) {
  StartAtTime(900.0f, false);
  OpenWithSign();
  // Read before quitting, as the stored moment must match it. The settings are then checked while
  // the old engine still exists.
  const auto quitAt = engine->clock().Now();
  engine->Quit();
  EXPECT_EQ(PrefsHandler::LastQuitTime(engine->settings()), eng::FormatClockText(quitAt));
  engine.reset();
  eng::Log::ClearCaptured();
  eng::EngineOptions o;
  o.dataDir = dir.path;
  o.seed = 7;
  // The options are filled in by hand so that the new clock can start 100 seconds after the quit,
  // in place of the usual fixed start.
  o.clock = std::make_unique<eng::FakeClock>(quitAt + 100s);
  engine = std::make_unique<eng::Engine>(std::move(o));
  StartGame();
  Step();
  // 100 seconds credit 120 minutes: 900 + 120 = 1020. The log gives the absence in minutes, 100 /
  // 60, hence the prefix 1.6.
  EXPECT_EQ(clockDump()["text"], "05:00 PM");
  EXPECT_TRUE(LogStartsWith("Time since last quit: 1.6"));
}

TEST_F(DayCycleTest, TheBackgroundCreditsItsTimeOnceAndOnlyToARunningDay) {
  StartAtTime(900.0f, true, "");
  // Without a stored quit moment the start went back to 9:00, so the hour is set again before the
  // absence is measured.
  clock().inGameTime = 900.0;  // 15:00 (no quit moment was stored before this start)
  engine->Pause();
  engine->fakeClock()->Advance(100.0);
  engine->Resume();
  Step();
  EXPECT_EQ(clockDump()["text"], "05:00 PM") << "credited once, not also by the frames";

  // An absence that passes 21:00 ends the day there.
  engine->Pause();
  // No frame runs between Resume and the next checks, so the credit and the end of the day have to
  // happen inside Resume itself.
  engine->fakeClock()->Advance(6 * 3600.0);
  engine->Resume();
  EXPECT_TRUE(clock().isDayEnds);
  EXPECT_DOUBLE_EQ(clock().inGameTime, 1260.0);
  Step();
  ASSERT_TRUE(Press("EndDayButton"));
  ASSERT_TRUE(Press("NextDayButton"));
  // The new day waits closed: the background credits nothing.
  engine->Pause();
  engine->fakeClock()->Advance(100.0);
  engine->Resume();
  Step();
  // The day that began with the button is not running, so the 100 seconds that gave 120 minutes
  // earlier add nothing to 540.
  EXPECT_DOUBLE_EQ(clock().inGameTime, 540.0);
  EXPECT_EQ(clockDump()["day"], 2);
}

TEST_F(DayCycleTest, EachPhaseIsAnnouncedOnceAndStartsOneSkyAndOneLightBlend) {
  StartAtTime(10 * 60 + 59.0f, true, "");
  clock().inGameTime = 10 * 60 + 59.0;
  // This frame settles the opening phase before the counters are attached, so its announcement is
  // not counted.
  Step();
  Counter mornings, others;
  clock().OnMorning.Add(&mornings, &Counter::Hit);
  clock().OnSunrise.Add(&others, &Counter::Hit);
  clock().OnEvening.Add(&others, &Counter::Hit);
  clock().OnNight.Add(&others, &Counter::Hit);
  EXPECT_EQ(clockDump()["phase"], "sunrise");
  EXPECT_EQ(sky().RunningSkyTransitions(), 0u) << "the opening phase shows at once";

  // 60 seconds add 72 minutes, which takes the clock across 11:00 and no other phase boundary;
  // that is why one morning and none of the others are expected.
  RunSeconds(60.0f);  // 10:59 -> 12:11
  EXPECT_EQ(clockDump()["phase"], "morning");
  EXPECT_EQ(mornings.n, 1);
  EXPECT_EQ(others.n, 0);

  // The blend that began at 11:00 ended 10 s later: the day look alone.
  const eng::RenderSettings& rs = engine->renderSettings();
  // With no blend running, the shown sky sits in slot A and the blend is 0. During a blend A keeps
  // the old sky and B holds the new one.
  EXPECT_EQ(sky().RunningSkyTransitions(), 0u);
  EXPECT_EQ(rs.skyTopA, sky().skyboxDay.top);
  EXPECT_EQ(rs.skyBlend, 0.0f);
  EXPECT_TRUE(Near(rs.sunColor, sky().gradientSunriseToDay.Evaluate(1.0f)));
  EXPECT_EQ(rs.fogColor, rs.sunColor);

  // A new phase: one sky and one light blend, halfway after 5 s, frozen with the game.
  sky().SetEveningSkybox();
  // The evening look is requested directly, so the clock itself stays in the morning. Five of the
  // ten seconds give a blend of 0.5.
  EXPECT_EQ(sky().RunningSkyTransitions(), 1u);
  EXPECT_EQ(sky().RunningLightTransitions(), 1u);
  EXPECT_EQ(rs.skyTopA, sky().skyboxDay.top);
  EXPECT_EQ(rs.skyTopB, sky().skyboxSunset.top);
  RunSeconds(5.0f);
  EXPECT_NEAR(rs.skyBlend, 0.5f, 0.02f);
  EXPECT_TRUE(Near(rs.sunColor, sky().gradientDayToSunset.Evaluate(0.5f)));
  // At a time scale of 0 another 20 seconds of frames would finish the blend twice over if it used
  // real time; it must stay at 0.5.
  engine->time().timeScale = 0.0f;
  RunSeconds(20.0f);
  EXPECT_NEAR(rs.skyBlend, 0.5f, 0.02f);
  engine->time().timeScale = 1.0f;
  // Five seconds were done before the freeze, so six more pass the ten-second mark and the sunset
  // sky moves into slot A.
  RunSeconds(6.0f);
  EXPECT_EQ(sky().RunningSkyTransitions(), 0u);
  EXPECT_EQ(rs.skyTopA, sky().skyboxSunset.top);
  EXPECT_TRUE(Near(rs.sunColor, sky().gradientDayToSunset.Evaluate(1.0f)));
  // The counters are locals of this test, so they must be detached from the clock before they go
  // out of scope.
  clock().OnMorning.RemoveAllOf(&mornings);
  clock().OnSunrise.RemoveAllOf(&others);
  clock().OnEvening.RemoveAllOf(&others);
  clock().OnNight.RemoveAllOf(&others);
}

TEST_F(DayCycleTest, TheReportShowsTheDaysFiguresInTheirColoursAndANewDayStartsThemAgain) {
  StartAtTime(540.0f, false);
  // Profit is income less spending: 7.45 - 0.5 gives +6.95. Only a profit above zero is green with
  // a plus; 40 - 40 falls on the red side and reads -0.
  const struct {
    float income, spending;
    const char *incomeText, *spendText, *profitText;
    bool green;
  } cases[] = {{120, 45, "+120", "-45", "+75", true}, {30, 50, "+30", "-50", "-20", false},
               {40, 40, "+40", "-40", "-0", false},   {7.45f, 0.5f, "+7.45", "-0.5", "+6.95", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.incomeText);
    // Clears the day's figures so that the cases do not add up in the report; the running totals
    // keep growing through all four.
    stats().ResetAllData();
    stats().AddIncome(c.income);
    stats().AddSpending(c.spending);
    stats().DayEndPanelHandler()->ActiveDayEndPanel();
    eng::Json r = reportDump();
    EXPECT_EQ(r["income"], c.incomeText);
    EXPECT_EQ(r["spending"], c.spendText);
    EXPECT_EQ(r["profit"], c.profitText);
    EXPECT_EQ(r["profitColor"], c.green ? eng::Json::array({0.0f, 1.0f, 0.0f, 1.0f}) : eng::Json::array({1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(r["bonus"], "$0");
    stats().DayEndPanelHandler()->HideDayEndPanel();
  }

  // The ledger feeds the day: a sale is income, the balance is the shop's money.
  stats().ResetAllData();
  gm().AddMoney(20.0f);
  gm().TakeOffMoney(5.0f);
  game::EventManager::AddCustomer();
  EXPECT_EQ(stats().TotalCustomer(), 1) << "counted at once";
  EXPECT_EQ(engine->settings().GetInt(game::DailyStatisticsManager::TotalCustomerKey), 0) << "stored with the next money change";
  gm().AddMoney(10.0f);
  EXPECT_EQ(engine->settings().GetInt(game::DailyStatisticsManager::TotalCustomerKey), 1);
  clock().EndDayNow();
  Step();
  ASSERT_TRUE(Press("EndDayButton"));
  eng::Json r = reportDump();
  EXPECT_EQ(r["day"], "Day 1");
  EXPECT_EQ(r["customers"], "1");
  // 20 + 10 from the two sales; the four cases above are gone from the day's figures.
  EXPECT_EQ(r["income"], "+30");
  EXPECT_EQ(r["spending"], "-5");
  EXPECT_EQ(r["balance"], "$" + game::DayEndPanelHandler::NumberText(gm().TotalMoney()));
  // The totals still hold those cases. Income is 120 + 30 + 40 + 7.45 + 30 = 227.45 plus the new
  // game's grant of 40, or 267.45; spending is 45 + 50 + 40 + 0.5 + 5 = 140.5; the difference is
  // 126.95.
  EXPECT_EQ(r["totals"], "Since day 1: 1 customers, +267.45 in, -140.5 out, +126.95 profit");

  ASSERT_TRUE(Press("NextDayButton"));
  EXPECT_EQ(stats().CurrentDay(), 2) << "the report's day follows the clock's";
  EXPECT_EQ(stats().TotalIncome(), 0.0f);
  EXPECT_EQ(stats().TotalSpending(), 0.0f);
  EXPECT_EQ(stats().TotalCustomer(), 0);
  // The day's count is back to 0 while the running count keeps its customer, so the reset must
  // touch only the daily figures.
  EXPECT_EQ(stats().runningCustomers, 1);
  // The new day's figures are what the next start reads.
  Restart();
  EXPECT_EQ(stats().CurrentDay(), 2);
  EXPECT_EQ(stats().TotalIncome(), 0.0f);
  EXPECT_FLOAT_EQ(stats().runningIncome, 267.45f) << "the new game's grant counts as income";
}

}  // namespace
