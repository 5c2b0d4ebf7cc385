// A frame with N walkers (a looping path mover and an animator playing a walk
// clip with two step events each) beside 1000 idle ones (a mover without a
// path and an animator with no pose raised): microseconds per frame. The idle
// ones should cost nothing, so the figure grows with N only.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PathMover.h"

namespace {

const char* kWalk = R"({
  "states": [
    { "name": "Walk", "parameter": "isWalk", "length": 1.1, "loop": true,
      "events": [ { "time": 0.3, "name": "StepLeft" }, { "time": 0.85, "name": "StepRight" } ] },
    { "name": "Idle", "parameter": "isIdle", "length": 2.0, "loop": true }
  ]
})";

void BM_WalkersBesideIdleOnes(benchmark::State& state) {
  const int walkers = static_cast<int>(state.range(0));
  const int idle = static_cast<int>(state.range(1));
  eng::Log::SetConsoleEnabled(false);
  auto dir = std::filesystem::temp_directory_path() / "shopkeeper-bench-path-movers";
  eng::EngineOptions o;
  o.dataDir = dir.string();
  eng::Engine engine(std::move(o));
  auto controller = eng::AnimatorController::Parse(*eng::ParseJson(kWalk));
  long steps = 0;
  for (int i = 0; i < walkers + idle; ++i) {
    auto& go = engine.scene().CreateGameObject("walker");
    const float x = static_cast<float>(i % 50), z = static_cast<float>(i / 50);
    go.transform().SetPosition({x, 0, z});
    auto& mover = go.AddComponent<eng::PathMover>();
    auto& animator = go.AddComponent<eng::Animator>();
    animator.SetController(controller);
    if (i >= walkers) continue;
    mover.speed = 1.4f;
    mover.loop = true;
    mover.faceTravel = true;
    mover.SetPath({{x + 3, 0, z}, {x + 3, 0, z + 3}, {x, 0, z + 3}, {x, 0, z}});
    animator.AddListener("StepLeft", [&steps] { ++steps; });
    animator.AddListener("StepRight", [&steps] { ++steps; });
    animator.SetBool("isWalk", true);
  }
  engine.Step(1.0f / 60.0f);  // Start runs once
  auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
  const double frames = static_cast<double>(state.iterations());
  state.counters["us_per_frame"] = us / frames;
  if (walkers > 0) state.counters["ns_per_walker"] = us * 1000.0 / (frames * walkers);
  state.counters["update_list"] = static_cast<double>(engine.scene().updateListSize());
  benchmark::DoNotOptimize(steps);
  engine.Quit();
  std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_WalkersBesideIdleOnes)
    ->Args({0, 0})
    ->Args({0, 1000})
    ->Args({8, 1000})
    ->Args({100, 1000})
    ->Args({400, 1000})
    ->Args({2000, 1000})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
