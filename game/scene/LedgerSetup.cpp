/*
 * Creates the ledger, gives it a price lookup over the scene's price tags, registers it with the
 * game manager and, when the day-end report exists, fills the report's charts page. The page and
 * the ledger point at each other, and the report gets a callback that refills the page. The
 * statistics manager and its report must therefore be in place before Build runs, or the ledger is
 * returned without a page.
 */
#include "game/scene/LedgerSetup.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/JsonRead.h"
#include "engine/UI.h"
#include "game/core/GameManager.h"
#include "game/core/ItemProperties.h"
#include "game/daycycle/DailyStatisticsManager.h"
#include "game/daycycle/DayEndPanelHandler.h"
#include "game/ledger/BarChart.h"
#include "game/ledger/Ledger.h"
#include "game/ledger/LedgerReportPage.h"
#include "game/pricing/RateListHandler.h"
#include "game/scene/DaySetup.h"
#include "game/scene/Scenes.h"

namespace game {

namespace {

constexpr eng::Color kTitleColor{1.0f, 0.85f, 0.2f, 1.0f};

// A chart named `name` (its plot area from the layout) with a title above it
// and `slots` bars, value texts and labels.
BarChart& Chart(eng::Scene& scene, eng::Transform& parent, const std::string& name, const eng::Json& layout,
                const std::string& title, int slots) {
  // The widgets all hang under this chart object. The number of bars is fixed here, and of the
  // widgets made here only the heading is given a place. Names derive from the chart's, such as
  // IncomePerHourChartBar0Value.
  eng::GameObject& root = scene.CreateGameObject(name, &parent);
  auto& chart = root.AddComponent<BarChart>();
  const eng::Json& w = eng::JsonRead::Section(eng::JsonRead::Section(layout, "widgets"), name);
  chart.plotCentre = eng::JsonRead::Vec2(w, "position", chart.plotCentre);
  chart.plotSize = eng::JsonRead::Vec2(w, "size", chart.plotSize);
  const float fontSize = eng::JsonRead::Number(w, "fontSize", 18.0f);
  chart.textHeight = fontSize * 1.35f;
  eng::Transform& r = root.transform();
  auto text = [&](const std::string& n, float size) -> eng::Text& {
    auto& t = scene.CreateGameObject(n, &r).AddComponent<eng::Text>();
    t.fontSize = size;
    return t;
  };
  eng::Text& heading = text(name + "Title", fontSize * 1.4f);
  heading.SetText(title);
  heading.color = kTitleColor;
  // The heading's place lies one font size above the plot's top edge, with y growing downwards. A
  // centre y of 400, a height of 300 and a font size of 18 give 400 - 150 - 18 = 232.
  heading.position = {chart.plotCentre.x, chart.plotCentre.y - 0.5f * chart.plotSize.y - fontSize};
  heading.size = {chart.plotSize.x, fontSize * 1.8f};
  chart.title = &heading;
  auto& line = scene.CreateGameObject(name + "Zero", &r).AddComponent<eng::Image>();
  line.color = {0.8f, 0.8f, 0.9f, 0.8f};
  chart.zeroLine = &line;
  for (int i = 0; i < slots; ++i) {
    BarChart::Slot slot;
    const std::string n = name + "Bar" + std::to_string(i);
    slot.bar = &scene.CreateGameObject(n, &r).AddComponent<eng::Image>();
    slot.value = &text(n + "Value", fontSize);
    slot.label = &text(n + "Label", fontSize);
    chart.slots.push_back(slot);
  }
  eng::Text& empty = text(name + "Empty", fontSize);
  empty.SetText("No sales");
  chart.emptyText = &empty;
  return chart;
}

// The day-end report's charts page, on the page the report keeps for it.
void BuildReportPage(eng::Scene& scene, Ledger& ledger, DayEndPanelHandler& report) {
  eng::GameObject* host = report.chartsPage.get();
  // Without a host page nothing is built, so ledger.reportPage and the report's callback stay as
  // they were.
  if (!host) return;
  const eng::Json layout = LoadLayout(DaySetup::Resource);
  eng::Transform& p = host->transform();
  auto& page = scene.CreateGameObject("LedgerReportPage", &p).AddComponent<LedgerReportPage>();
  eng::Transform& r = page.transform();
  page.ledger = &ledger;
  ledger.reportPage = &page;
  LaidOutWidget<eng::Image>(scene, r, "DayEndChartsMain", layout).color = {0.1f, 0.1f, 0.2f, 1.0f};
  page.titleText = &LaidOutWidget<eng::Text>(scene, r, "DayEndChartsTitle", layout);
  page.incomeChart = &Chart(scene, r, "IncomePerHourChart", layout, "Income per hour", LedgerBook::Hours);
  page.itemsChart = &Chart(scene, r, "ItemsPerFoodChart", layout, "Items sold per food", LedgerReportPage::FoodSlots);
  page.marginChart = &Chart(scene, r, "MarginPerFoodChart", layout, "Margin per food", LedgerReportPage::FoodSlots);
  // The 14 in the title is plain text, while the number of bars follows ProfitDays; change them
  // together.
  page.profitChart = &Chart(scene, r, "ProfitPerDayChart", layout, "Profit of the last 14 days",
                            LedgerReportPage::ProfitDays);
  page.receiptsTitle = &LaidOutWidget<eng::Text>(scene, r, "ReceiptsTitle", layout);
  // The rows stand one under the other from the first row's place.
  const eng::Json& rowLayout =
      eng::JsonRead::Section(eng::JsonRead::Section(layout, "widgets"), "ReceiptRow");
  const int rows = static_cast<int>(eng::JsonRead::Number(rowLayout, "rows", 18.0f));
  for (int i = 0; i < rows; ++i) {
    auto& row = scene.CreateGameObject("ReceiptRow" + std::to_string(i), &r).AddComponent<eng::Text>();
    ApplyLayout(layout, "ReceiptRow", row);
    // Each row takes the same layout entry and then moves down by i heights: with y 200 and a
    // height of 30, row 3 stands at 290.
    row.position.y += row.size.y * static_cast<float>(i);
    page.receiptRows.emplace_back(&row);
  }
  page.receiptsUpButton = &LaidOutWidget<eng::Button>(scene, r, "ReceiptsUpButton", layout);
  page.receiptsDownButton = &LaidOutWidget<eng::Button>(scene, r, "ReceiptsDownButton", layout);
  // The callbacks keep a Ref and test it on each call, so they do nothing when it yields no page.
  eng::Ref<LedgerReportPage> self(&page);
  page.receiptsUpButton->AddListener([self] {
    if (LedgerReportPage* pg = self.get()) pg->ScrollReceipts(-1);
  });
  page.receiptsDownButton->AddListener([self] {
    if (LedgerReportPage* pg = self.get()) pg->ScrollReceipts(1);
  });
  report.fillChartsPage = [self] {
    if (LedgerReportPage* pg = self.get()) pg->Fill();
  };
}

}  // namespace

Ledger& LedgerSetup::Build(eng::Scene& scene, GameManager& gm) {
  auto& ledger = scene.CreateGameObject("Ledger").AddComponent<Ledger>();
  eng::Scene* where = &scene;
  // The first tag showing the item: its unit cost and market multiplier.
  ledger.itemPrices = [where](const std::string& item) {
    // Without a matching tag these stay at the defaults of ItemPrices.
    Ledger::ItemPrices prices;
    bool found = false;
    where->ForEach<RateListHandler>([&](RateListHandler& tag) {
      const auto& row = tag.ItemProperties();
      // The return leaves the inner lambda, so the scan still visits the remaining tags; found
      // keeps the first match. A tag without a row is passed over before its name is read.
      if (found || !row || row->ItemName() != item) return;
      prices.unitCost = row->UnitItemPrice();
      // A unit price of 2 and a multiplier of 1.5 give a market price of 3.
      prices.marketPrice = row->UnitItemPrice() * tag.marketValueMultiplier;
      found = true;
    });
    return prices;
  };
  gm.ledger = &ledger;
  DailyStatisticsManager* stats = gm.DailyStatisticsManager();
  if (DayEndPanelHandler* report = stats ? stats->DayEndPanelHandler() : nullptr)
    BuildReportPage(scene, ledger, *report);
  return ledger;
}

}  // namespace game
