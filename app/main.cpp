// shopkeeper: the game. Opens the desktop window unless --headless asks for
// the runner without one; every other flag works the same in both.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "Runner.h"
#include "Script.h"
#include "autoplay/AutoPlayer.h"
#include "desktop/Controls.h"
#include "desktop/DesktopMain.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "game/ledger/LedgerBook.h"
#include "game/world/ObjectsSpawnManager.h"
#include "game/world/SaveSystem.h"

namespace {
// Installed for SIGINT and SIGTERM just before a run starts. It executes in signal context, so it
// does nothing beyond passing the request on; work such as saving or logging does not belong here.
void OnSignal(int) { Runner::RequestStop(); }

// A limit as the README writes it: 1000000, not 1e+06.
std::string Plain(double v) {
  std::ostringstream out;
  // 15 significant digits are as many as a double keeps reliably, so 0.1 prints as 0.1; 17 would
  // print 0.10000000000000001.
  out.precision(15);
  out << v;
  return out.str();
}

// A finite number from lo to hi. CLI11's own range checks let nan through.
CLI::Validator NumberFrom(double lo, double hi) {
  // Built once and captured by value, as are lo and hi, because the validator is called long after
  // this function has returned. The same text serves the error and the help.
  std::string range = Plain(lo) + " to " + Plain(hi);
  return CLI::Validator(
      [lo, hi, range](std::string& text) -> std::string {
        char* end = nullptr;
        double v = std::strtod(text.c_str(), &end);
        // strtod stops at the first character it cannot use, so "5s" leaves end on the 's' and is
        // refused. Empty text leaves end on the terminator and needs its own test. The range test
        // is written as a negation because each comparison with nan is false, which makes the
        // negation true.
        if (text.empty() || *end != '\0' || !(v >= lo && v <= hi))
          return "'" + text + "' is not a number from " + range;
        // CLI11 reads an empty string from a validator as success and other text as the error
        // message.
        return "";
      },
      "NUMBER in " + range);
}

// A path or text that is not empty: an empty --data-dir or --script would
// otherwise quietly mean the default folder or no script at all.
const CLI::Validator NotEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "must not be empty" : ""; }, "NOT EMPTY");
}  // namespace

// Works in stages: parse, refuse flags that clash, answer --dump-save, fill the options, lock the
// data folder, answer --export-ledger, then run with or without a window. Returns 2 for bad
// arguments or an unreadable script, 3 when the folder is in use and 1 when the export fails.
int main(int argc, char** argv) {
  CLI::App app{"shopkeeper: run a small food shop"};
  RunnerOptions options;
  bool headless = false, dumpSave = false;
  std::string scriptPath, clockText;
  std::vector<std::string> sets;
  // Negative means "not given". The validators accept 0 and up, so --seconds 0 is still a real
  // request and is passed on.
  double seconds = -1;
  long long frames = -1;
  desktop::DesktopRunOptions window;
  bool autoplay = false, fast = false;
  bool startScreen = false, noStartScreen = false;
  int days = 1;
  app.add_flag("--headless", headless, "Run without a window at a fixed frame step");
  app.add_option("--data-dir", options.dataDir, "Folder for saved progress (default: XDG data home)")->check(NotEmpty);
  app.add_option("--seed", options.seed, "Seed of the random generator");
  app.add_option("--dt", options.dt, "Seconds per frame (default 1/120)")
      ->check(NumberFrom(RunnerLimits::MinDt, RunnerLimits::MaxDt));
  app.add_option("--seconds", seconds, "Run this many seconds of game time, then quit")
      ->check(NumberFrom(0, RunnerLimits::MaxSeconds));
  app.add_option("--frames", frames, "Run this many frames, then quit")
      ->check(CLI::Range(0LL, RunnerLimits::MaxFrames));
  app.add_option("--script", scriptPath, "Script of commands to run (one per line)")->check(NotEmpty);
  app.add_option("--clock", clockText, "Start of the wall clock, \"MM/dd/yyyy HH:mm:ss\"")->check(NotEmpty);
  app.add_option("--set", sets, "Settings value before start: KEY=int:V, KEY=float:V or KEY=string:V");
  app.add_flag("--cheats", options.cheats, "Show the cheat panel's button and the frame-rate label (always on in debug builds)");
  std::string exportLedger;
  app.add_option("--export-ledger", exportLedger, "Write every sale and purchase to this CSV file, then exit")
      ->check(NotEmpty);
  app.add_flag("--dump-save", dumpSave, "Print the paths of the save files, then exit");
  app.add_option("--screenshot", window.screenshot, "Write the window's last frame to this PNG when the run ends")
      ->check(NotEmpty);
  app.add_option("--bench-frames", window.benchFrames,
                 "Draw this many frames at 1280x720 and print the median and p99 frame time")
      ->check(CLI::PositiveNumber);
  app.add_flag("--autoplay", autoplay, "The game plays itself through a player's inputs (starts or continues a game)");
  app.add_option("--days", days, "With --autoplay: play this many game days, then quit (default 1)")
      ->check(CLI::Range(1, 100000));
  app.add_flag("--fast", fast, "With --autoplay: as many frames as the machine runs, not one per frame step of real time");
  app.add_flag("--start-screen", startScreen,
               "Show the start screen (Continue, New game) even headless or with a script")
      ->excludes(app.add_flag("--no-start-screen", noStartScreen, "Go straight into the saved or a new shop"));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end well; every bad flag exits with status 2.
    return app.exit(e) == 0 ? 0 : 2;
  }
  // Both values live in the window's options, which a headless run never hands on, so they would
  // be silently ignored.
  if (headless && (!window.screenshot.empty() || window.benchFrames > 0)) {
    std::cerr << "--screenshot and --bench-frames need the window: drop --headless" << std::endl;
    return 2;
  }

  if (autoplay && (!scriptPath.empty() || seconds >= 0 || frames >= 0)) {
    std::cerr << "--autoplay plays by itself: drop --script, --seconds and --frames" << std::endl;
    return 2;
  }
  // days already holds 1 when the flag is absent, so its value cannot show whether --days 1 was
  // typed; the count can.
  if (!autoplay && (fast || app.count("--days") > 0)) {
    std::cerr << "--days and --fast go with --autoplay" << std::endl;
    return 2;
  }

  // Answered before the folder is locked, so it also works while a game is running there. The
  // paths are printed whether or not the files exist.
  if (dumpSave) {
    std::filesystem::path folder(options.dataDir.empty() ? eng::DataFolder::DefaultPath() : options.dataDir);
    for (const char* file : {game::ObjectsSpawnManager::SaveFileName, game::SaveSystem::SaveFileName})
      std::cout << (folder / file).string() << std::endl;
    return 0;
  }

  options.buttonsForKey = [](const std::string& key) { return desktop::ButtonsForKey(key); };
  if (seconds >= 0) options.seconds = seconds;
  if (frames >= 0) options.frames = frames;
  if (!clockText.empty()) {
    eng::Clock::TimePoint t;
    if (!eng::ParseClockText(clockText, t)) {
      std::cerr << "--clock: '" << clockText << "' is not a date and time \"MM/dd/yyyy HH:mm:ss\" in the years "
                << eng::ClockFirstYear << " to " << eng::ClockLastYear << std::endl;
      return 2;
    }
    options.clockStart = t;
  }
  for (const auto& s : sets) {
    std::pair<std::string, eng::SettingsStore::Value> parsed;
    std::string reason;
    if (!ParseSetting(s, parsed, reason)) {
      std::cerr << "--set " << s << ": " << reason << std::endl;
      return 2;
    }
    options.settings.push_back(std::move(parsed));
  }

  // Parsed before the lock and the window, so a bad script stops the program before anything
  // starts. It must outlive the run, which receives only a pointer to it, null when there is no
  // script.
  std::optional<Script> script;
  if (!scriptPath.empty()) {
    auto text = eng::Files::ReadText(scriptPath);
    if (!text) {
      std::cerr << "--script: cannot read " << scriptPath << std::endl;
      return 2;
    }
    ScriptError error;
    script = ParseScript(*text, error);
    if (!script) {
      std::cerr << "line " << error.number << ": " << error.text << ": " << error.reason << std::endl;
      return 2;
    }
  }

  // One game per data folder: a second one would write the same files.
  const std::string folder = options.dataDir.empty() ? eng::DataFolder::DefaultPath() : options.dataDir;
  // Declared at the level of main, not in an inner block, so that it lives through both the export
  // and the whole run.
  eng::DataFolderLock folderLock;
  if (folderLock.Acquire(folder) == eng::DataFolderLock::Result::HeldByOther) {
    std::cerr << "Another game is already running on the data folder '" << folder
              << "'. Close it first: two games on one folder would overwrite each other's progress." << std::endl;
    return 3;
  }

  // Comes after the lock because it opens the settings database of that folder, which a running
  // game would be using.
  if (!exportLedger.empty()) {
    eng::DataFolder data;
    eng::SettingsStore store;
    if (!data.Open(folder) || !store.Open(data.PathOf("settings.db"))) {
      std::cerr << "--export-ledger: the settings database in '" << folder << "' cannot be opened" << std::endl;
      return 1;
    }
    game::LedgerBook book(store);
    book.Open();
    if (!book.ExportCsv(exportLedger)) {
      std::cerr << "--export-ledger: cannot write " << exportLedger << std::endl;
      return 1;
    }
    std::cout << "Wrote " << book.SaleCount() << " sales and " << book.PurchaseCount() << " purchases to "
              << exportLedger << std::endl;
    return 0;
  }

  // The window asks first; runs that play by themselves go straight in.
  const bool playedByHand = !headless && scriptPath.empty() && !autoplay && seconds < 0 && frames < 0 &&
                            window.benchFrames <= 0 && window.screenshot.empty();
  // --start-screen wins everywhere, even with --headless. Otherwise a plain start shows the
  // screen, while --seconds 5 or --no-start-screen skips it.
  options.startScreen = startScreen || (playedByHand && !noStartScreen);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  if (autoplay) {
    options.realTime = !fast;
    options.clockFromSave = true;
    // Kept as a callback so the windowed and the headless run share it. days is captured by value;
    // the player lasts for one call.
    window.play = [days](Runner& runner) {
      autoplay::AutoPlayer player(runner, std::cout);
      player.Play(days);
    };
  }
  // options is moved from here, which is fine because this path returns at once.
  if (!headless) return desktop::RunDesktop(std::move(options), script ? &*script : nullptr, window);

  Runner runner(options);
  runner.Start();
  // The auto-player steps the game itself, so it replaces Run and is followed by an explicit Quit.
  if (window.play) {
    window.play(runner);
    runner.Quit();
  } else {
    runner.Run(script ? &*script : nullptr);
  }
  return 0;
}
