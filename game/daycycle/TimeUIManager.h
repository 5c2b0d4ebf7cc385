#pragma once
// TimeUIManager: the HUD's day display and the link between the shop sign and
// the clock. It shows the time of day, whether the day is running ("Open" in
// green, "Close" in red) and the day number; it starts and stops the clock
// when the shop opens and closes; once the day is over it offers the end-day
// button, which freezes the game (time scale 0) and shows the day-end report,
// whose next-day button unfreezes it and starts the next day at 9:00, closed.
// Short banners tell the player what the day waits for: "MorningTime" (a new
// day waits to be opened), "NightTime" (the day is over), "CustomerAtNight"
// (customers remain after closing time).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "game/core/IDayControl.h"
#include "game/daycycle/TimeManager.h"

namespace game {

class DailyStatisticsManager;

class TimeUIManager : public eng::Component, public IDayControl {
 public:
  static constexpr const char* MorningTimeMessage = "MorningTime";
  static constexpr const char* NightTimeMessage = "NightTime";
  static constexpr const char* CustomerAtNightMessage = "CustomerAtNight";
  // How long a requested banner stays up after its last request (unscaled seconds).
  static constexpr float BannerSeconds = 3.0f;

  // Scene references.
  eng::Ref<game::TimeManager> timeManager;
  eng::Ref<game::DailyStatisticsManager> dailyStatisticsManager;
  eng::Ref<eng::Text> gameTimeText;
  eng::Ref<eng::Text> shopStatus;
  std::vector<eng::Ref<eng::Text>> dayCountText;
  eng::Ref<eng::Button> nextDayButton;
  eng::Ref<eng::Button> endDayButton;
  // The banner for the urgent messages and its text.
  eng::Ref<eng::GameObject> messageBanner;
  eng::Ref<eng::Text> messageText;
  // Customers are still in the shop after closing time: holds back the end-day
  // button. Set on the scene, or each frame from the customers once the day is over.
  bool isRemainingCustomersAtNight = false;

  // "{hh}:{mm} {AM|PM}" with the hour 1 to 12.
  static std::string ClockText(GameTimeOfDay gameTime, const std::string& amPm);
  // What each urgent message key shows on the banner.
  static std::string MessageText(const std::string& key);

  void OpenShop() override;
  void CloseShop() override;
  // Ends the day at once (as reaching 21:00 would) and shows the report.
  void EndDayOfGame() override;
  void ShopIsOpen();
  void ShopIsClosed();
  // The end-day button: the report, the game frozen.
  void DayEnd();
  // The next-day button.
  void NextDay();
  void UpdateGameTimeText(GameTimeOfDay gameTime, std::string amPm);
  // Shows the banner with the message's text (kept while requested).
  void RequestUrgentMessage(const std::string& key);
  // The banner's key while it shows, else empty.
  const std::string& ShownMessage() const { return _shownMessage; }
  // The clock and the HUD's texts for the state dump.
  eng::Json DumpState() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void RefreshHud();
  void UpdateEndDayButton();
  // Once the day is over: whether customers are still inside.
  bool CustomersInsideAtNight() const;
  void PlayButtonSound();

  int _nextDayListener = -1;
  std::string _clockText = "09:00 AM";
  std::string _shownMessage;
  float _messageSecondsLeft = 0.0f;
  bool _customersInside = false;  // the customers' answer, after closing time
};

}  // namespace game
