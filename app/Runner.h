#pragma once
// Runner: the game without a window. Builds the engine with the command
// line's options, writes --set values to the settings store before the first
// scene loads, starts the loading scene and steps frames at a fixed dt.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"

struct Script;

struct RunnerOptions {
  std::string dataDir;  // empty: the default data folder
  uint64_t seed = 1;
  double dt = 1.0 / 120.0;
  std::optional<double> seconds;
  std::optional<long long> frames;
  std::optional<eng::Clock::TimePoint> clockStart;  // fake wall clock start; default now
  std::vector<std::pair<std::string, eng::SettingsStore::Value>> settings;
  bool consoleLog = true;
  // Desktop hooks: after each frame the runner steps (the window draws it and
  // reads the next frame's input), and once before the run ends with quit,
  // while the scene still stands (the window's screenshot).
  std::function<void()> afterFrame;
  std::function<void()> beforeQuit;
};

// "KEY=int:V", "KEY=float:V" or "KEY=string:V"; false with a reason otherwise.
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

  void RunSeconds(double seconds);
  void RunFrames(long long frames);
  void AdvanceClock(double seconds);
  // Clicks the button on the active object of that name; false when there is
  // no such button or it is hidden or not interactable.
  bool Press(const std::string& objectName);
  bool Dump(const std::string& path);
  void Quit();

  bool stopped() const;
  eng::Engine& engine() { return *_engine; }

  // Async-signal-safe: asks the running loop to quit at the next frame.
  static void RequestStop();

 private:
  void Frame();
  RunnerOptions _options;
  std::unique_ptr<eng::Engine> _engine;
  static std::atomic<bool> s_stopRequested;
};
