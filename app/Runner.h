#pragma once
// Runner: the game without a window. Builds the engine with the command
// line's options, writes --set values to the settings store before the first
// scene loads, starts the loading scene and steps frames at a fixed dt.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Engine.h"

struct Script;

// What the runner takes, so that no frame count or clock can overflow: a
// frame step within MinDt..MaxDt seconds; at most MaxSeconds of game time and
// MaxFrames frames in one go (a script command, --seconds, --frames); wall
// clock moves of at most MaxClockAdvance seconds at a time.
struct RunnerLimits {
  static constexpr double MinDt = 1e-4;
  static constexpr double MaxDt = 1.0;
  static constexpr double MaxSeconds = 1e6;                 // about 11.5 days
  static constexpr long long MaxFrames = 10'000'000'000LL;  // MaxSeconds at MinDt
  static constexpr double MaxClockAdvance = 100 * 365.25 * 86400;  // 100 years
  static constexpr double MaxCoordinate = 1e6;  // move-to metres, tap-at pixels, joystick
};

// Where a pinned wall clock starts on a new game.
inline constexpr const char* PinnedClockStart = "01/01/2025 09:00:00";

struct RunnerOptions {
  std::string dataDir;  // empty: the default data folder
  uint64_t seed = 1;
  double dt = 1.0 / 120.0;
  std::optional<double> seconds;
  std::optional<long long> frames;
  std::optional<eng::Clock::TimePoint> clockStart;  // fake wall clock start; default now
  // Without clockStart: the wall clock starts where the saved game last left
  // it (its last quit time), or at PinnedClockStart on a new game, instead of
  // now, so no real time leaks into a run (the auto-player's).
  bool clockFromSave = false;
  std::vector<std::pair<std::string, eng::SettingsStore::Value>> settings;
  bool consoleLog = true;
  // Shows the cheat panel's opening button and the frame-rate label (always
  // shown in debug builds).
  bool cheats = false;
  // The first scene shows the start screen and waits for Continue or New game.
  bool startScreen = false;
  // Frames keep to the wall clock, one per dt (a watched auto-player);
  // otherwise they run as fast as the machine steps them.
  bool realTime = false;
  // Desktop hooks: after each frame the runner steps (the window draws it and
  // reads the next frame's input), and once before the run ends with quit,
  // while the scene still stands (the window's screenshot).
  std::function<void()> afterFrame;
  std::function<void()> beforeQuit;
  // The HUD buttons an action key stands for, tried in order (the desktop
  // client's key table); unset: a key only reaches the input model.
  std::function<std::vector<std::string>(const std::string&)> buttonsForKey;
};

// "KEY=int:V", "KEY=float:V" or "KEY=string:V"; false with a reason otherwise
// (a float must be finite).
bool ParseSetting(const std::string& text, std::pair<std::string, eng::SettingsStore::Value>& out,
                  std::string& reason);

class Runner {
 public:
  explicit Runner(RunnerOptions options);
  ~Runner();

  // Creates the engine and loads the first scene.
  void Start();
  // Runs the script (if any), then --seconds/--frames; with neither a script
  // nor a duration, runs in real time until RequestStop. Always ends with quit.
  void Run(const Script* script);

  // Each runs nothing and returns false when its amount is out of
  // RunnerLimits (or, for the clock, would take it past the clock's span).
  bool RunSeconds(double seconds);
  bool RunFrames(long long frames);
  bool AdvanceClock(double seconds);
  // Clicks the button on the active object of that name; false when there is
  // no such button or it is hidden or not interactable.
  bool Press(const std::string& objectName);
  // Puts a finger on that button, runs `seconds` of frames, and lifts it on
  // the button (which, as on a screen, is also a click). False (nothing
  // held) when there is no such button or it cannot be pressed.
  bool HoldButton(const std::string& objectName, double seconds);
  // The active object of that name; "Rack#0/shelf2" names a child by its path
  // under the object "Rack#0". Null when there is none.
  eng::GameObject* FindObject(const std::string& name) const;
  // Turns the player's view so that the centre ray points at the object's
  // centre. False (nothing turned) when there is no such object or no player
  // view; blockedBy names what the centre ray meets first when that is
  // something else.
  bool LookAt(const std::string& name, std::string& blockedBy);
  // Turns the player's view so that the centre ray points at a world point.
  // False when there is no player view.
  bool LookAtPoint(const glm::vec3& point);
  // Moves the slider of the open panel to value, as a drag would (clamped,
  // listeners told). False when no slider is showing or several are.
  bool SetSlider(float value, std::string& reason);
  // Puts the player at x, z on its current height; false without a player.
  bool MoveTo(float x, float z);
  // True while a panel is open (taps then do not reach the world).
  bool IsPanelOpen() const;
  // True while the player works with the pointer rather than looks around: a
  // panel is open or the player serves at the cash counter (its items and the
  // payment panels are clicked where they show).
  bool WantsFreePointer() const;
  // A finger put down at the screen point and lifted after `seconds` (one
  // frame for a tap); frames run meanwhile.
  void Touch(glm::vec2 screenPoint, double seconds);
  glm::vec2 ScreenCentre() const;
  // A key pressed for one frame and released; an action key also presses the
  // first of its HUD buttons that can be pressed. Returns that button's name
  // ("" when none).
  std::string Key(const std::string& key);
  bool Dump(const std::string& path);
  // Taps the item lying on the cash counter at that place in the order the
  // items were put there (0 = the first), where it shows on the screen, as a
  // finger would. False (nothing tapped) with a reason when there is no such
  // item, it is out of view, or a panel is open.
  bool TapCounterItem(long long index, std::string& reason);
  // Puts one customer on a street now (the spawn timer goes on as before);
  // false when the game has no customers set up.
  bool SpawnCustomer();
  void Quit();

  bool stopped() const;
  eng::Engine& engine() { return *_engine; }

  // Async-signal-safe: asks the running loop to quit at the next frame.
  static void RequestStop();

 private:
  void Frame();
  RunnerOptions _options;
  std::unique_ptr<eng::Engine> _engine;
  std::chrono::steady_clock::time_point _nextFrame{};
  static std::atomic<bool> s_stopRequested;
};
