/*
 * Builds an engine on its own data folder for each test and drops it before the folder is deleted.
 * The folder outlives the engine, so a test can reset the engine and call MakeEngine on the same
 * path to act out a restart.
 */
#pragma once
// A small world for tests: a fresh temporary data folder, a fixed seed, a fake
// wall clock and fixed frame steps.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace testing_support {

inline std::string MakeTempDir(const std::string& prefix = "shopkeeper-test") {
  std::random_device rd;
  std::filesystem::path p = std::filesystem::temp_directory_path() /
                            (prefix + "-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(p);
  return p.string();
}

struct TempDir {
  std::string path = MakeTempDir();
  ~TempDir() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor, which
    // would end the test program.
    std::filesystem::remove_all(path, ec);
  }
};

// 2026-12-30 10:00:00 UTC, a fixed start for the fake clock.
inline eng::Clock::TimePoint FixedStart() {
  return std::chrono::system_clock::time_point(std::chrono::seconds(1798624800));
}

inline std::unique_ptr<eng::Engine> MakeEngine(const std::string& dataDir, uint64_t seed = 7) {
  eng::EngineOptions o;
  o.dataDir = dataDir;
  o.seed = seed;
  o.clock = std::make_unique<eng::FakeClock>(FixedStart());
  return std::make_unique<eng::Engine>(std::move(o));
}

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetConsoleEnabled(false);
    // Captured lines are shared by the whole process; clearing them before the engine is built
    // keeps that engine's own start-up lines.
    eng::Log::ClearCaptured();
    engine = MakeEngine(dir.path);
  }
  void TearDown() override {
    engine.reset();
    eng::Log::SetCaptureDebug(false);
  }
  // At the default dt, 120 frames make one second, so Step(60) runs half a second.
  void Step(int frames = 1, float dt = 1.0f / 120.0f) {
    for (int i = 0; i < frames; ++i) engine->Step(dt);
  }
  eng::Scene& scene() { return engine->scene(); }

  TempDir dir;
  std::unique_ptr<eng::Engine> engine;
};

}  // namespace testing_support
