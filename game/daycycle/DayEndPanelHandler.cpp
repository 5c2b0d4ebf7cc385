/*
 * Shows the day-end report and fills its labels from the daily statistics. Opening it switches the
 * panel on, takes the shared panel state from the UI manager if no other panel is open, fills the
 * labels and starts on the summary page. ShowPage switches between the summary and an optional
 * charts page, and hiding gives the panel state back. DumpState reports what the labels currently
 * say, not the statistics behind them.
 */
#include "game/daycycle/DayEndPanelHandler.h"

#include <cmath>

#include <fmt/format.h>

#include "game/core/GameManager.h"
#include "game/core/Money.h"
#include "game/core/UiManager.h"
#include "game/daycycle/DailyStatisticsManager.h"

namespace game {

namespace {

constexpr eng::Color kProfitColor{0.0f, 1.0f, 0.0f, 1.0f};
constexpr eng::Color kLossColor{1.0f, 0.0f, 0.0f, 1.0f};

void Show(const eng::Ref<eng::Text>& text, const std::string& value) {
  if (eng::Text* t = text.get()) t->SetText(value);
}

std::string TextOf(const eng::Ref<eng::Text>& text) {
  const eng::Text* t = text.get();
  return t ? t->text : std::string();
}

UiManager* Ui() {
  GameManager* gm = GameManager::instance.get();
  return gm ? gm->UiManager() : nullptr;
}

}  // namespace

std::string DayEndPanelHandler::NumberText(float value) {
  // Money is kept to the cent: 267.45f - 140.5f reads 126.95, not 126.95001.
  double cents = Money::RoundToTwoDecimals(static_cast<double>(value));
  // Catches negative zero too, which compares equal to 0.0 but would be printed as "-0".
  if (cents == 0.0) return "0";
  return fmt::format("{}", cents);
}

void DayEndPanelHandler::ActiveDayEndPanel() {
  if (eng::GameObject* panel = dayEndPanel.get()) panel->SetActive(true);
  // _heldPlayer records that this panel took the panel state, so a repeated call does not take it
  // twice and HideDayEndPanel releases it only if it was taken here.
  if (UiManager* ui = Ui(); ui && !ui->IsAnyPanelOpened() && !_heldPlayer) {
    ui->SetPanelState(true);
    _heldPlayer = true;
  }
  Fill();
  ShowPage(SummaryPage);
}

void DayEndPanelHandler::ShowPage(int page) {
  // A request for the charts falls back to the summary unless both the page object and its fill
  // callback are set; the page button is hidden under the same condition.
  const bool charts = page == ChartsPage && chartsPage && fillChartsPage;
  _page = charts ? ChartsPage : SummaryPage;
  if (eng::GameObject* summary = summaryPage.get()) summary->SetActive(!charts);
  if (eng::GameObject* second = chartsPage.get()) second->SetActive(charts);
  if (charts) fillChartsPage();
  if (eng::Button* button = pageButton.get()) {
    button->gameObject().SetActive(chartsPage && fillChartsPage);
    button->label = charts ? "Summary" : "Charts";
  }
}

void DayEndPanelHandler::HideDayEndPanel() {
  if (eng::GameObject* panel = dayEndPanel.get()) panel->SetActive(false);
  if (_heldPlayer) {
    if (UiManager* ui = Ui()) ui->SetPanelState(false);
    _heldPlayer = false;
  }
}

bool DayEndPanelHandler::IsShown() const {
  const eng::GameObject* panel = dayEndPanel.get();
  // Also false when the panel itself is on but one of its parents is switched off.
  return panel && panel->activeInHierarchy();
}

void DayEndPanelHandler::Fill() {
  DailyStatisticsManager* stats = dailyStatisticsManager.get();
  if (!stats) return;
  // Has to precede the reads below, since profit and profitability are recomputed here too; it
  // also saves the figures, so filling the report writes to the settings.
  stats->CalculateAllStatistics();  // the balance as it is now
  Show(dayCountText, "Day " + std::to_string(stats->CurrentDay()));
  Show(noOfCustomerText, std::to_string(stats->TotalCustomer()));
  Show(totalIncomeText, "+" + NumberText(stats->TotalIncome()));
  Show(totalSpendText, "-" + NumberText(stats->TotalSpending()));
  if (eng::Text* profit = totalProfitText.get()) {
    if (stats->IsProfitable()) {
      profit->color = kProfitColor;
      profit->SetText("+" + NumberText(stats->TotalProfit()));
    } else {
      profit->color = kLossColor;
      // The operands are swapped to keep the number positive behind the written minus sign: income
      // 40 and spending 100 read "-60". Equal sums take this branch as well and read "-0".
      profit->SetText("-" + NumberText(stats->TotalSpending() - stats->TotalIncome()));
    }
  }
  Show(totalBalanceText, "$" + NumberText(stats->TotalBalance()));
  Show(totalBonusText, "$" + NumberText(stats->Bounus()));
  // The sign is chosen from this value and the amount printed through fabs, so 500 in and 620 out
  // end in "-120 profit".
  const float runningProfit = stats->RunningProfit();
  Show(runningTotalsText,
       fmt::format("Since day 1: {} customers, +{} in, -{} out, {}{} profit", stats->runningCustomers,
                   NumberText(stats->runningIncome), NumberText(stats->runningSpending),
                   runningProfit > 0.0f ? "+" : "-", NumberText(std::fabs(runningProfit))));
}

eng::Json DayEndPanelHandler::DumpState() const {
  const eng::Text* profit = totalProfitText.get();
  eng::Json colour = eng::Json::array();
  // Without a profit label the colour stays an empty array, just as the text of an unset label is
  // an empty string.
  if (profit) colour = eng::Json::array({profit->color.r, profit->color.g, profit->color.b, profit->color.a});
  return eng::Json{{"shown", IsShown()},
                   {"page", _page == ChartsPage ? "charts" : "summary"},
                   {"day", TextOf(dayCountText)},
                   {"customers", TextOf(noOfCustomerText)},
                   {"income", TextOf(totalIncomeText)},
                   {"spending", TextOf(totalSpendText)},
                   {"profit", TextOf(totalProfitText)},
                   {"profitColor", colour},
                   {"balance", TextOf(totalBalanceText)},
                   {"bonus", TextOf(totalBonusText)},
                   {"totals", TextOf(runningTotalsText)}};
}

}  // namespace game
