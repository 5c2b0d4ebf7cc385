/*
 * Advances the game clock, ends the day at 21:00 and reports both through events. Start loads the
 * stored state with Initialize and then credits time away with BackgroundStep; after that Update
 * moves the time, lets PhaseStep raise a phase change and save, and publishes the time. Time moves
 * only while isDayStart is set and isDayEnds is not: DayEnded stops it, and StartNewDay leaves it
 * waiting for isDayStart.
 */
#include "game/daycycle/TimeManager.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/audio/SoundController.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/world/PrefsHandler.h"

namespace game {

namespace {
// In game minutes: 1259.99995 already counts as 1260, while 1259.9 stays 1259.
constexpr double kWholeMinuteSlack = 1e-4;
}

game::TimeManager* GameManager::TimeManager() const { return timeManager.get(); }

int64_t TimeManager::WholeMinutesOf(double minutes) {
  return static_cast<int64_t>(std::floor(minutes + kWholeMinuteSlack));
}

int TimeManager::WholeHour() const { return static_cast<int>((WholeMinutesOf(inGameTime) / 60) % 24); }

// Each phase includes its first hour and stops before the next one's. With the default hours 9 and
// 10 are sunrise, 11 to 16 morning, 17 to 19 evening, and the rest falls through to night.
DayPhase TimeManager::PhaseAt(int hour) const {
  const float h = static_cast<float>(hour);
  if (h >= sunriseTime && h < morningTime) return DayPhase::Sunrise;
  if (h >= morningTime && h < eveningTime) return DayPhase::Morning;
  if (h >= eveningTime && h < nightTime) return DayPhase::Evening;
  return DayPhase::Night;
}

const char* TimeManager::PhaseName(DayPhase phase) {
  switch (phase) {
    case DayPhase::Sunrise: return "sunrise";
    case DayPhase::Morning: return "morning";
    case DayPhase::Evening: return "evening";
    case DayPhase::Night: return "night";
    case DayPhase::None: break;
  }
  return "none";
}

void TimeManager::Start() {
  Initialize();
  BackgroundStep();
}

void TimeManager::Initialize() {
  if (totalDayDurationInRealSeconds > 0.0f && std::isfinite(totalDayDurationInRealSeconds))
    _timeIncrementPerRealSecond = (DayEndMinutes - DayStartMinutes) / totalDayDurationInRealSeconds;
  else
    eng::Log::Warning("The day length is not a positive number; the clock keeps 600 seconds a day.");

  auto& s = engine().settings();
  inGameTime = PrefsHandler::SavedGameTime(s);
  if (!std::isfinite(inGameTime)) inGameTime = DayStartMinutes;
  _dayCount = PrefsHandler::DayCount(s);
  isDayEnds = inGameTime >= DayEndMinutes;
  if (isDayEnds) EventManager::DayEnd();

  if (PrefsHandler::IsShopOpen(s)) {
    isDayStart = true;
    EventManager::DayStart();
    // BackgroundStep does not save its credit while the day goes on, so a repeated run reads the
    // old time and adds the minutes again: 600 saved and 30 credited give 630. This relies on the
    // saved time not holding the credit yet.
    if (!isDayEnds) inGameTime += _inGameMinutesPassed;
  } else {
    isDayStart = false;
  }
  PublishTime();
  // The stored flag replaces the value worked out from the time above; BackgroundStep and Update
  // go by it.
  isDayEnds = PrefsHandler::DayEnd(s) == 1;
  eng::Log::Debug("TimeManager initialised.");
}

void TimeManager::BackgroundStep() {
  if (!isDayStart || isDayEnds) return;
  auto& s = engine().settings();
  const std::string stored = PrefsHandler::LastQuitTime(s);
  if (stored.empty()) {
    eng::Log::Warning("No last quit time; the game time goes back to its default.");
    inGameTime = _potentialInGameTime = DayStartMinutes;
    return;
  }
  eng::Clock::TimePoint quitAt;
  if (!eng::ParseClockText(stored, quitAt)) {
    eng::Log::Warning("The last quit time cannot be read; the game time goes back to its default.");
    inGameTime = _potentialInGameTime = DayStartMinutes;
    return;
  }
  double seconds = std::chrono::duration<double>(engine().clock().Now() - quitAt).count();
  if (seconds < 0.0) seconds = 0.0;  // the wall clock was set back: nothing to credit
  eng::Log::Info(fmt::format("Time since last quit: {} minutes", seconds / 60.0));
  // Five minutes away at 1.2 a second credit 300 * 1.2 = 360 game minutes: 10:00 becomes 16:00,
  // while 16:00 would pass 21:00 and ends the day.
  _inGameMinutesPassed = _timeIncrementPerRealSecond * seconds;
  _potentialInGameTime = inGameTime + _inGameMinutesPassed;
  if (_potentialInGameTime >= DayEndMinutes) {
    inGameTime = DayEndMinutes;
    DayEnded();
  } else {
    inGameTime = _potentialInGameTime;
  }
}

void TimeManager::Update() {
  if (isDayStart && !isDayEnds) {
    inGameTime += static_cast<double>(engine().time().deltaTime) * _timeIncrementPerRealSecond;
    if (WholeMinutesOf(inGameTime) / 60 > EndTimeHour - 1) {
      inGameTime = DayEndMinutes;
      DayEnded();
    }
  }
  // Runs even while the clock stands, so a closed shop still gets its first phase event.
  PhaseStep();
  PublishTime();
}

void TimeManager::PhaseStep() {
  DayPhase now = PhaseAt(WholeHour());
  if (now != _phase) {
    // Set before raising, so a handler that reads Phase() sees the new one. A jump raises just the
    // phase it lands in: 10:00 to 18:00 goes straight to evening.
    _phase = now;
    switch (now) {
      case DayPhase::Sunrise: OnSunrise.Raise(); break;
      case DayPhase::Morning: OnMorning.Raise(); break;
      case DayPhase::Evening: OnEvening.Raise(); break;
      case DayPhase::Night: OnNight.Raise(); break;
      case DayPhase::None: break;
    }
  }
  StoreTime();
  engine().settings().FlushFrame();
}

void TimeManager::StoreTime() {
  auto& s = engine().settings();
  PrefsHandler::SetSavedGameTime(s, static_cast<float>(inGameTime));
  PrefsHandler::SetDayCount(s, _dayCount);
}

void TimeManager::StoreTimeAndFlush() {
  StoreTime();
  engine().settings().Flush();
}

// Relies on its callers to check that the day has not ended yet. The flags and the store are
// settled before the DayEnd event, so listeners find the clock stopped at 21:00.
void TimeManager::DayEnded() {
  auto& s = engine().settings();
  isDayEnds = true;
  isDayStart = false;
  PrefsHandler::SetDayEnd(s, 1);
  inGameTime = DayEndMinutes;
  PrefsHandler::SetShopStatus(s, 0.0f);
  // The ended day is written at once, so a second start-up step reads 21:00.
  StoreTimeAndFlush();
  PublishTime();
  EventManager::DayEnd();
  if (SoundController* sound = SoundController::instance.get()) sound->PlaySound("DayEnd");
}

void TimeManager::EndDayNow() {
  if (isDayEnds) return;
  DayEnded();
}

void TimeManager::StartNewDay() {
  auto& s = engine().settings();
  inGameTime = DayStartMinutes;
  ++_dayCount;
  isDayEnds = false;
  isDayStart = false;
  PrefsHandler::SetDayEnd(s, 0);
  PrefsHandler::SetShopStatus(s, 0.0f);
  _phase = DayPhase::Sunrise;  // raised here: the next frame's phase step does not raise it again
  OnSunrise.Raise();
  StoreTimeAndFlush();
  PublishTime();
}

void TimeManager::PublishTime() {
  GameTimeOfDay t = CurrentGameTime();
  // Minute 719 gives hour 11 and AM, 720 gives hour 12 and PM.
  const int hours = static_cast<int>(WholeMinutesOf(inGameTime) / 60);
  OnGameTimeUpdated.Raise(t, hours > 11 ? "PM" : "AM");
}

void TimeManager::StoreQuitMoment() {
  // BackgroundStep credits only a running day, so a stopped clock needs no quit moment.
  if (!isDayStart) return;
  auto& s = engine().settings();
  PrefsHandler::SetLastQuitTime(s, eng::FormatClockText(engine().clock().Now()));
  s.Flush();
}

void TimeManager::OnApplicationPause(bool paused) {
  if (paused)
    StoreQuitMoment();
  else
    BackgroundStep();
}

void TimeManager::OnApplicationQuit() { StoreQuitMoment(); }

eng::Json TimeManager::DumpState() const {
  return eng::Json{{"minutes", inGameTime},   {"day", _dayCount},          {"running", isDayStart},
                   {"ended", isDayEnds},      {"phase", PhaseName(_phase)}};
}

}  // namespace game
