#pragma once
// DayEndPanelHandler: the day-end report the end-day button opens. It shows
// the day number, the customers served, the money in ("+"), the money out
// ("-"), the profit (green "+" when above 0, otherwise red "-" and the loss),
// the balance and the bonus in "$", and on a second line the running totals
// since the first day. Amounts are rounded to the cent and written with no
// trailing zeros, with a point (7.45, 120, 0.5).
//
// The report is shown while the game is frozen (time scale 0), so it appears
// at once, without the panels' grow animation; while it shows the player can
// neither walk nor look.
//
// The report has two pages, one shown at a time: the summary above, and the
// charts page the scene wiring fills (the ledger's charts and receipts). It
// opens on the summary; the page button flips between them and reads
// "Charts" or "Summary" for the page it leads to. Without a charts page the
// button stays hidden.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace game {

class DailyStatisticsManager;

class DayEndPanelHandler : public eng::Component {
 public:
  // Scene references.
  eng::Ref<eng::GameObject> dayEndPanel;
  eng::Ref<eng::Text> dayCountText;
  eng::Ref<eng::Text> noOfCustomerText;
  eng::Ref<eng::Text> totalIncomeText;
  eng::Ref<eng::Text> totalSpendText;
  eng::Ref<eng::Text> totalProfitText;
  eng::Ref<eng::Text> totalBalanceText;
  eng::Ref<eng::Text> totalBonusText;
  eng::Ref<eng::Text> runningTotalsText;
  eng::Ref<game::DailyStatisticsManager> dailyStatisticsManager;
  eng::Ref<eng::GameObject> summaryPage;
  eng::Ref<eng::GameObject> chartsPage;
  eng::Ref<eng::Button> pageButton;
  // Fills the charts page each time it is shown.
  std::function<void()> fillChartsPage;

  static constexpr int SummaryPage = 0;
  static constexpr int ChartsPage = 1;

  // An amount to the cent in the general form: 7.45, 120, 0.5 (minus zero reads "0").
  static std::string NumberText(float value);

  // Shows the report and fills it from the statistics.
  void ActiveDayEndPanel();
  void HideDayEndPanel();
  bool IsShown() const;
  // Shows one page (the charts page only when there is one).
  void ShowPage(int page);
  void NextPage() { ShowPage(_page == SummaryPage ? ChartsPage : SummaryPage); }
  int Page() const { return _page; }
  // Whether it shows and its texts, for the state dump.
  eng::Json DumpState() const;

  bool WantsUpdate() const override { return false; }

 private:
  void Fill();
  // The player was frozen by this report (no other panel was open).
  bool _heldPlayer = false;
  int _page = SummaryPage;
};

}  // namespace game
