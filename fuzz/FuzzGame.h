#pragma once
// FuzzGame: starts the real game on a data folder laid out by a harness (its
// fuzzed file among good ones), runs a few frames, pauses (a save point) and
// quits. A loader must survive any bytes: the game starts, logs and carries
// on. The folder is made afresh for every input.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/customers/CustomerManager.h"
#include "game/pricing/AllItemsPriceHandler.h"
#include "game/scene/Scenes.h"
#include "game/world/ObjectsSpawnManager.h"

namespace fuzz {

inline std::string Folder(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("shopkeeper-fuzz-" + name + "-" + std::to_string(::getpid())))
      .string();
}

// Settings a returning player has: every start-up flag set, so each saved file is read.
inline void ReturningPlayer(eng::SettingsStore& s) {
  s.SetInt(game::ObjectsSpawnManager::IsFirstTimeKey, 1);
  s.SetInt(game::CustomerManager::FirstTimeKey, 1);
  s.SetInt(game::AllItemsPriceHandler::IsFirstTimeLoadingKey, 1);
}

// Lays out the folder: `settings` fills the store, `files` writes the saves;
// then the game starts, runs, pauses and quits.
inline void StartGame(const std::string& dir, const std::function<void(eng::SettingsStore&)>& settings,
                      const std::function<void(const std::string& dir)>& files, int frames = 20) {
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  {
    eng::SettingsStore store;
    store.Open(dir + "/settings.db");
    ReturningPlayer(store);
    if (settings) settings(store);
    store.Close();
  }
  if (files) files(dir);
  game::EventManager::ClearAll();
  eng::EngineOptions o;
  o.dataDir = dir;
  eng::Engine engine(std::move(o));
  game::RegisterScenes(engine.scenes());
  engine.scenes().LoadScene(game::LoadingSceneName);
  const float frame = 1.0f / 30.0f;
  for (int i = 0; i < 20 && !game::GameManager::instance; ++i) engine.Step(frame);
  for (int i = 0; i < frames; ++i) engine.Step(frame);
  engine.Pause();
  engine.Resume();
  engine.Step(frame);
  engine.Quit();
}

inline void Quiet() {
  eng::Log::SetConsoleEnabled(false);
}

// Log lines are kept in memory; a long run must not grow them without end.
inline void ForgetLog() { eng::Log::ClearCaptured(); }

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

}  // namespace fuzz
