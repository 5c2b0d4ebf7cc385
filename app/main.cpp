// shopkeeper: the game. Opens the desktop window unless --headless asks for
// the runner without one; every other flag works the same in both.
#include <CLI/CLI.hpp>

#include <csignal>
#include <filesystem>
#include <iostream>

#include "Runner.h"
#include "Script.h"
#include "desktop/Controls.h"
#include "desktop/DesktopMain.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "game/world/ObjectsSpawnManager.h"
#include "game/world/SaveSystem.h"

namespace {
void OnSignal(int) { Runner::RequestStop(); }
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"shopkeeper: run a small food shop"};
  RunnerOptions options;
  bool headless = false, dumpSave = false;
  std::string scriptPath, clockText;
  std::vector<std::string> sets;
  double seconds = -1;
  long long frames = -1;
  desktop::DesktopRunOptions window;
  app.add_flag("--headless", headless, "Run without a window at a fixed frame step");
  app.add_option("--data-dir", options.dataDir, "Folder for saved progress (default: XDG data home)");
  app.add_option("--seed", options.seed, "Seed of the random generator");
  app.add_option("--dt", options.dt, "Seconds per frame (default 1/120)")->check(CLI::PositiveNumber);
  app.add_option("--seconds", seconds, "Run this many seconds of game time, then quit")->check(CLI::NonNegativeNumber);
  app.add_option("--frames", frames, "Run this many frames, then quit")->check(CLI::NonNegativeNumber);
  app.add_option("--script", scriptPath, "Script of commands to run (one per line)");
  app.add_option("--clock", clockText, "Start of the wall clock, \"MM/dd/yyyy HH:mm:ss\"");
  app.add_option("--set", sets, "Settings value before start: KEY=int:V, KEY=float:V or KEY=string:V");
  app.add_flag("--dump-save", dumpSave, "Print the paths of the save files, then exit");
  app.add_option("--screenshot", window.screenshot, "Write the window's last frame to this PNG when the run ends");
  app.add_option("--bench-frames", window.benchFrames,
                 "Draw this many frames at 1280x720 and print the median and p99 frame time")
      ->check(CLI::PositiveNumber);
  CLI11_PARSE(app, argc, argv);
  if (headless && (!window.screenshot.empty() || window.benchFrames > 0)) {
    std::cerr << "--screenshot and --bench-frames need the window: drop --headless" << std::endl;
    return 2;
  }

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
      std::cerr << "--clock: '" << clockText << "' is not \"MM/dd/yyyy HH:mm:ss\"" << std::endl;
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
  eng::DataFolderLock folderLock;
  if (folderLock.Acquire(folder) == eng::DataFolderLock::Result::HeldByOther) {
    std::cerr << "Another game is already running on the data folder '" << folder
              << "'. Close it first: two games on one folder would overwrite each other's progress." << std::endl;
    return 3;
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  if (!headless) return desktop::RunDesktop(std::move(options), script ? &*script : nullptr, window);

  Runner runner(options);
  runner.Start();
  runner.Run(script ? &*script : nullptr);
  return 0;
}
