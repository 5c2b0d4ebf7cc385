/*
 * Builds what shows the time of day: the sky's looks and light, the HUD's clock display and the
 * day-end report, all placed and tuned from one layout. Build tunes the clock, creates the sky
 * controller and the HUD, and returns the TimeUIManager; BuildReport needs that object, so it runs
 * second and completes it with the next-day button. The two Tune functions only copy numbers and
 * colours and can be used without building anything.
 */
#include "game/scene/DaySetup.h"

#include "engine/JsonRead.h"
#include "engine/UI.h"
#include "game/daycycle/DailyStatisticsManager.h"
#include "game/daycycle/DayEndPanelHandler.h"
#include "game/daycycle/SkyboxController.h"
#include "game/daycycle/TimeManager.h"
#include "game/daycycle/TimeUIManager.h"
#include "game/scene/Scenes.h"

namespace game {

namespace {

// All or nothing: a colour counts only as an array of exactly four numbers. [1, 0.5, 0] has no
// alpha and gives the whole fallback, not a colour with one part filled in.
eng::Color ColorValue(const eng::Json& v, eng::Color fallback) {
  if (!v.is_array() || v.size() != 4) return fallback;
  for (const auto& part : v)
    if (!part.is_number()) return fallback;
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
}

SkyLook LookOf(const eng::Json& sky, const std::string& name, SkyLook fallback) {
  const eng::Json& look = eng::JsonRead::Section(sky, name);
  // Top and bottom fall back separately, so a look may give just one of them.
  return {eng::JsonRead::ColorOf(look, "top", fallback.top), eng::JsonRead::ColorOf(look, "bottom", fallback.bottom)};
}

// [[t, [r, g, b, a]], ...]; a gradient the layout lacks or breaks is one flat colour.
ColorGradient GradientOf(const eng::Json& light, const std::string& name, eng::Color fallback) {
  ColorGradient g;
  for (const auto& key : eng::JsonRead::List(light, name)) {
    // A key that is not a pair starting with a number is dropped and the rest of the list still
    // counts.
    if (!key.is_array() || key.size() != 2 || !key[0].is_number()) continue;
    const float t = key[0].get<float>();
    // Keeps the keys in rising order of time. From times 0, 0.5, 0.3, 1 the third is dropped; two
    // equal times both stay, which allows a sudden change of colour.
    if (!g.keys.empty() && t < g.keys.back().time) continue;
    // A broken colour does not drop its key: the fallback stands at that time instead.
    g.keys.push_back({t, ColorValue(key[1], fallback)});
  }
  // A gradient leaves here with at least one key, so its readers need no case for an empty one.
  if (g.keys.empty()) g.keys.push_back({0.0f, fallback});
  return g;
}

eng::Text& Label(eng::Scene& scene, eng::Transform& parent, const std::string& name, const eng::Json& layout,
                 const std::string& text) {
  // For captions whose words never change. Texts that are filled in later are made with
  // LaidOutWidget directly and their references kept.
  auto& label = LaidOutWidget<eng::Text>(scene, parent, name, layout);
  label.SetText(text);
  return label;
}

}  // namespace

void DaySetup::Tune(TimeManager& clock, const eng::Json& day) {
  const eng::Json& c = eng::JsonRead::Section(day, "clock");
  // Each fallback is the clock's present value, so an empty layout leaves the clock unchanged.
  clock.sunriseTime = eng::JsonRead::Number(c, "sunriseTime", clock.sunriseTime);
  clock.morningTime = eng::JsonRead::Number(c, "morningTime", clock.morningTime);
  clock.eveningTime = eng::JsonRead::Number(c, "eveningTime", clock.eveningTime);
  clock.nightTime = eng::JsonRead::Number(c, "nightTime", clock.nightTime);
  clock.totalDayDurationInRealSeconds =
      eng::JsonRead::Number(c, "totalDayDurationInRealSeconds", clock.totalDayDurationInRealSeconds);
}

void DaySetup::Tune(SkyboxController& sky, const eng::Json& day) {
  const eng::Json& looks = eng::JsonRead::Section(day, "sky");
  const eng::RenderSettings defaults;
  // The renderer's default sky has two pairs of colours. The A pair backs up sunrise and day, the
  // B pair sunset and night, so a layout without a sky section still tells day from night.
  const SkyLook dayLook{defaults.skyTopA, defaults.skyBottomA};
  const SkyLook nightLook{defaults.skyTopB, defaults.skyBottomB};
  sky.skyboxNight = LookOf(looks, "night", nightLook);
  sky.skyboxSunrise = LookOf(looks, "sunrise", dayLook);
  sky.skyboxDay = LookOf(looks, "day", dayLook);
  sky.skyboxSunset = LookOf(looks, "sunset", nightLook);
  const eng::Json& light = eng::JsonRead::Section(day, "light");
  sky.gradientNightToSunrise = GradientOf(light, "nightToSunrise", defaults.sunColor);
  sky.gradientSunriseToDay = GradientOf(light, "sunriseToDay", defaults.sunColor);
  sky.gradientDayToSunset = GradientOf(light, "dayToSunset", defaults.sunColor);
  sky.gradientSunsetToNight = GradientOf(light, "sunsetToNight", defaults.sunColor);
}

TimeUIManager& DaySetup::Build(eng::Scene& scene, eng::Transform& canvas, eng::Transform& managers, TimeManager& clock,
                               DailyStatisticsManager& statistics) {
  const eng::Json layout = LoadLayout(Resource);
  Tune(clock, layout);

  auto& sky = scene.CreateGameObject("SkyboxController", &managers).AddComponent<SkyboxController>();
  // The sky follows the same clock that was tuned just above, as does the HUD below.
  sky.timeManager = &clock;
  Tune(sky, layout);

  // The HUD's day display.
  eng::GameObject& root = scene.CreateGameObject("TimeUIManager", &canvas);
  auto& ui = root.AddComponent<TimeUIManager>();
  eng::Transform& r = root.transform();
  ui.timeManager = &clock;
  ui.dailyStatisticsManager = &statistics;
  ui.gameTimeText = &LaidOutWidget<eng::Text>(scene, r, "GameTimeText", layout);
  ui.shopStatus = &LaidOutWidget<eng::Text>(scene, r, "ShopStatusText", layout);
  ui.dayCountText.emplace_back(&LaidOutWidget<eng::Text>(scene, r, "DayCountText", layout));
  auto& endDay = LaidOutWidget<eng::Button>(scene, r, "EndDayButton", layout);
  // Hidden from the start; it is for the TimeUIManager, which gets the reference, to show it.
  endDay.gameObject().SetActive(false);
  ui.endDayButton = &endDay;
  auto& banner = LaidOutWidget<eng::Image>(scene, r, "MessageBanner", layout);
  banner.color = {0.08f, 0.08f, 0.15f, 0.85f};
  // The manager keeps the banner's object and not the image. The message text is its child, so
  // switching that one object shows or hides both.
  ui.messageBanner = &banner.gameObject();
  ui.messageText = &LaidOutWidget<eng::Text>(scene, banner.transform(), "MessageText", layout);
  banner.gameObject().SetActive(false);
  return ui;
}

void DaySetup::BuildReport(eng::Scene& scene, eng::Transform& canvas, TimeUIManager& ui,
                           DailyStatisticsManager& statistics) {
  const eng::Json layout = LoadLayout(Resource);
  // The day-end report.
  auto& report = scene.CreateGameObject("DayEndPanelHandler", &canvas).AddComponent<DayEndPanelHandler>();
  // The panel is a child of the handler's object, so hiding it leaves the handler itself active
  // and able to open the report again.
  eng::GameObject& panel = scene.CreateGameObject("DayEndPanel", &report.transform());
  eng::Transform& p = panel.transform();
  LaidOutWidget<eng::Image>(scene, p, "DayEndBackground", layout).color = {0.0f, 0.0f, 0.0f, 0.6f};
  report.dayEndPanel = &panel;
  // The summary page.
  eng::GameObject& summary = scene.CreateGameObject("DayEndSummary", &p);
  eng::Transform& s = summary.transform();
  report.summaryPage = &summary;
  // Opaque: the end-day button and the banner stay up behind the report.
  LaidOutWidget<eng::Image>(scene, s, "DayEndMain", layout).color = {0.1f, 0.1f, 0.2f, 1.0f};
  report.dayCountText = &LaidOutWidget<eng::Text>(scene, s, "DayEndDayText", layout);
  Label(scene, s, "DayEndCustomersLabel", layout, "Customers");
  report.noOfCustomerText = &LaidOutWidget<eng::Text>(scene, s, "DayEndCustomersText", layout);
  Label(scene, s, "DayEndIncomeLabel", layout, "Income");
  report.totalIncomeText = &LaidOutWidget<eng::Text>(scene, s, "DayEndIncomeText", layout);
  Label(scene, s, "DayEndSpendingLabel", layout, "Spending");
  report.totalSpendText = &LaidOutWidget<eng::Text>(scene, s, "DayEndSpendingText", layout);
  Label(scene, s, "DayEndProfitLabel", layout, "Profit");
  report.totalProfitText = &LaidOutWidget<eng::Text>(scene, s, "DayEndProfitText", layout);
  Label(scene, s, "DayEndBalanceLabel", layout, "Balance");
  report.totalBalanceText = &LaidOutWidget<eng::Text>(scene, s, "DayEndBalanceText", layout);
  Label(scene, s, "DayEndBonusLabel", layout, "Bonus");
  report.totalBonusText = &LaidOutWidget<eng::Text>(scene, s, "DayEndBonusText", layout);
  report.runningTotalsText = &LaidOutWidget<eng::Text>(scene, s, "DayEndTotalsText", layout);
  // The charts page: empty here, filled by whoever provides it (the ledger).
  eng::GameObject& charts = scene.CreateGameObject("DayEndChartsPage", &p);
  report.chartsPage = &charts;
  // Starts hidden so that the report opens on the summary.
  charts.SetActive(false);
  // This button and the page button hang from the panel, not from a page, so they stay in place
  // whichever page shows.
  ui.nextDayButton = &LaidOutWidget<eng::Button>(scene, p, "NextDayButton", layout);
  auto& pageButton = LaidOutWidget<eng::Button>(scene, p, "DayEndPageButton", layout);
  // The listener holds a Ref and checks it on each press, so a press after the handler has gone
  // does nothing; a plain pointer would dangle.
  eng::Ref<DayEndPanelHandler> handler(&report);
  pageButton.AddListener([handler] {
    if (DayEndPanelHandler* r = handler.get()) r->NextPage();
  });
  // Hidden because the charts page is still empty and there is no second page to turn to.
  pageButton.gameObject().SetActive(false);
  report.pageButton = &pageButton;
  report.dailyStatisticsManager = &statistics;
  // The link goes both ways: the report reads the statistics, and the statistics reach the report
  // through this reference.
  statistics.dayEndPanelHandler = &report;
  // Hides both pages and both buttons at once, whatever their own active flags say.
  panel.SetActive(false);
}

}  // namespace game
