/*
 * Shows the clock on the HUD and turns button clicks and shop calls into changes of the clock. The
 * clock pushes its time through an event, while Update polls its flags each frame for the status,
 * the day number, the end-day button and the banner. DayEnd shows the report and freezes the game;
 * NextDay undoes both and starts the next day. Scene references may be unset, so they are checked
 * before use.
 */
#include "game/daycycle/TimeUIManager.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/audio/SoundController.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/IShopCustomers.h"
#include "game/core/RefAs.h"
#include "game/daycycle/DailyStatisticsManager.h"
#include "game/daycycle/DayEndPanelHandler.h"
#include "game/world/PrefsHandler.h"

namespace game {

namespace {
constexpr eng::Color kOpenColor{0.0f, 1.0f, 0.0f, 1.0f};
constexpr eng::Color kClosedColor{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

game::TimeUIManager* GameManager::TimeUIManager() const { return timeUIManager.get(); }

// The hour is taken modulo 12, with 0 shown as 12: 780 minutes give 13 % 12 = 1, so "01:00", and
// 720 give "12:00".
std::string TimeUIManager::ClockText(GameTimeOfDay gameTime, const std::string& amPm) {
  const int64_t minutes = TimeManager::WholeMinutesOf(gameTime.count());
  int hour = static_cast<int>((minutes / 60) % 12);
  if (hour == 0) hour = 12;
  return fmt::format("{:02}:{:02} {}", hour, static_cast<int>(minutes % 60), amPm);
}

std::string TimeUIManager::MessageText(const std::string& key) {
  if (key == MorningTimeMessage) return "A new day: open the shop to start it";
  if (key == NightTimeMessage) return "The day is over: end it to see the report";
  if (key == CustomerAtNightMessage) return "Customers are still in the shop";
  return key;
}

void TimeUIManager::Awake() {
  // The handler is not removed again, so it holds a reference to this component and checks it at
  // click time.
  eng::Ref<TimeUIManager> self(this);
  if (eng::Button* button = endDayButton.get())
    button->AddListener([self] {
      if (TimeUIManager* ui = self.get()) {
        ui->PlayButtonSound();
        ui->DayEnd();
      }
    });
}

void TimeUIManager::OnEnable() {
  eng::Ref<TimeUIManager> self(this);
  // Added on enable and removed in OnDisable by the kept number; otherwise turning the component
  // off and on would make one click run NextDay twice and skip a day.
  if (eng::Button* button = nextDayButton.get())
    _nextDayListener = button->AddListener([self] {
      if (TimeUIManager* ui = self.get()) {
        ui->PlayButtonSound();
        ui->NextDay();
      }
    });
  if (game::TimeManager* clock = timeManager.get())
    clock->OnGameTimeUpdated.Add(this, &TimeUIManager::UpdateGameTimeText);
}

void TimeUIManager::OnDisable() {
  if (eng::Button* button = nextDayButton.get(); button && _nextDayListener >= 0) button->RemoveListener(_nextDayListener);
  _nextDayListener = -1;
  if (game::TimeManager* clock = timeManager.get())
    clock->OnGameTimeUpdated.Remove(this, &TimeUIManager::UpdateGameTimeText);
}

void TimeUIManager::PlayButtonSound() {
  if (SoundController* sound = SoundController::instance.get()) sound->PlaySound("Button");
}

void TimeUIManager::OpenShop() {
  game::TimeManager* clock = timeManager.get();
  if (!clock) return;
  if (clock->isDayEnds) {
    eng::Log::Info("The day has ended; the shop opens with the next day.");
    return;
  }
  // An open shop is left alone, so DayStart is not raised again.
  if (!clock->isDayStart) ShopIsOpen();
}

void TimeUIManager::CloseShop() { ShopIsClosed(); }

// EndDayNow does nothing for a day already over, yet the report still opens. Customers inside do
// not hold this call back as they do the button.
void TimeUIManager::EndDayOfGame() {
  if (game::TimeManager* clock = timeManager.get()) clock->EndDayNow();
  DayEnd();
}

// Does not check for an ended day; OpenShop does that first. TimeManager::Initialize reads the
// status saved here to resume a running day.
void TimeUIManager::ShopIsOpen() {
  game::TimeManager* clock = timeManager.get();
  if (!clock) return;
  clock->isDayStart = true;
  auto& s = engine().settings();
  PrefsHandler::SetShopStatus(s, 1.0f);
  s.Flush();
  EventManager::DayStart();
}

// Stops the clock without ending the day: the time stays, and opening again goes on from it.
void TimeUIManager::ShopIsClosed() {
  if (game::TimeManager* clock = timeManager.get()) clock->isDayStart = false;
  auto& s = engine().settings();
  PrefsHandler::SetShopStatus(s, 0.0f);
  s.Flush();
}

void TimeUIManager::DayEnd() {
  DailyStatisticsManager* stats = dailyStatisticsManager.get();
  if (game::DayEndPanelHandler* report = stats ? stats->DayEndPanelHandler() : nullptr) report->ActiveDayEndPanel();
  // The scaled frame time is now 0, so the clock stands still until NextDay sets the scale back to
  // 1.
  engine().time().timeScale = 0.0f;
}

void TimeUIManager::NextDay() {
  DailyStatisticsManager* stats = dailyStatisticsManager.get();
  if (game::DayEndPanelHandler* report = stats ? stats->DayEndPanelHandler() : nullptr) report->HideDayEndPanel();
  engine().time().timeScale = 1.0f;
  game::TimeManager* clock = timeManager.get();
  // Must come before StartDay, because it raises the day number the statistics are given: after
  // day 3 they start day 4.
  if (clock) clock->StartNewDay();
  if (stats && clock) stats->StartDay(clock->GetDayCount());
  if (eng::Button* button = endDayButton.get()) button->gameObject().SetActive(false);
  RequestUrgentMessage(MorningTimeMessage);
}

void TimeUIManager::UpdateGameTimeText(GameTimeOfDay gameTime, std::string amPm) {
  _clockText = ClockText(gameTime, amPm);
  if (eng::Text* text = gameTimeText.get()) text->SetText(_clockText);
}

void TimeUIManager::RequestUrgentMessage(const std::string& key) {
  // The text is set only when the key changes, but each call restarts the 3 seconds, so a message
  // requested every frame stays up.
  if (_shownMessage != key) {
    _shownMessage = key;
    if (eng::Text* text = messageText.get()) text->SetText(MessageText(key));
  }
  _messageSecondsLeft = BannerSeconds;
  if (eng::GameObject* banner = messageBanner.get()) banner->SetActive(true);
}

bool TimeUIManager::CustomersInsideAtNight() const {
  const game::TimeManager* clock = timeManager.get();
  if (!clock || !clock->isDayEnds) return false;
  GameManager* gm = GameManager::instance.get();
  const IShopCustomers* customers = gm ? RefAs<IShopCustomers>(gm->customerManager) : nullptr;
  return customers && customers->AnyCustomerInShop();
}

void TimeUIManager::UpdateEndDayButton() {
  const game::TimeManager* clock = timeManager.get();
  // Kept in a field because Update reads it right after this call to choose the customers banner.
  _customersInside = CustomersInsideAtNight();
  const bool show = clock && clock->isDayEnds && !isRemainingCustomersAtNight && !_customersInside;
  if (eng::Button* button = endDayButton.get()) button->gameObject().SetActive(show);
  if (show) RequestUrgentMessage(NightTimeMessage);
}

void TimeUIManager::Start() {
  UpdateEndDayButton();
  const game::TimeManager* clock = timeManager.get();
  if (!clock) return;
  // With sunriseTime 9 this holds from 9:00 to 9:59, so a shop closed later in the day gets no
  // prompt here.
  if (!clock->isDayStart && clock->WholeHour() == static_cast<int>(clock->sunriseTime))
    RequestUrgentMessage(MorningTimeMessage);
  if (clock->isDayEnds && !clock->isDayStart)
    if (eng::Button* button = endDayButton.get()) button->gameObject().SetActive(true);
  RefreshHud();
}

// Polled each frame, since the clock changes its own flags when the day ends without calling this
// class.
void TimeUIManager::RefreshHud() {
  const game::TimeManager* clock = timeManager.get();
  const bool running = clock && clock->isDayStart;
  if (eng::Text* status = shopStatus.get()) {
    status->SetText(running ? "Open" : "Close");
    status->color = running ? kOpenColor : kClosedColor;
  }
  const std::string day = "Day " + std::to_string(clock ? clock->GetDayCount() : 1);
  for (const auto& ref : dayCountText)
    if (eng::Text* text = ref.get()) text->SetText(day);
}

void TimeUIManager::Update() {
  RefreshHud();
  UpdateEndDayButton();
  // Requested before the countdown, so a message that still holds loses just one frame's time
  // before it is renewed. The end-day banner needs a shop without customers, so the two do not
  // compete.
  if (isRemainingCustomersAtNight || _customersInside) RequestUrgentMessage(CustomerAtNightMessage);
  // The banner counts real seconds: it also goes away while the game is frozen.
  if (_messageSecondsLeft > 0.0f) {
    _messageSecondsLeft -= engine().time().unscaledDeltaTime;
    if (_messageSecondsLeft <= 0.0f) {
      // With the key cleared, the next request sets the text again, even for the same message.
      _shownMessage.clear();
      if (eng::GameObject* banner = messageBanner.get()) banner->SetActive(false);
    }
  }
}

eng::Json TimeUIManager::DumpState() const {
  // Adds the display's values to the clock's own dump, or to an empty object when there is no
  // clock.
  eng::Json clock = timeManager.get() ? timeManager.get()->DumpState() : eng::Json::object();
  const eng::Text* status = shopStatus.get();
  const eng::Button* endDay = endDayButton.get();
  clock["text"] = _clockText;
  clock["status"] = status ? status->text : std::string();
  clock["endDayButton"] = endDay && endDay->gameObject().activeInHierarchy();
  clock["customersInside"] = isRemainingCustomersAtNight || _customersInside;
  clock["message"] = _shownMessage.empty() ? eng::Json(nullptr) : eng::Json(_shownMessage);
  clock["timeScale"] = engine().time().timeScale;
  return clock;
}

}  // namespace game
