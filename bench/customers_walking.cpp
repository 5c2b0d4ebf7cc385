// Frames of the real main scene with N customers walking the streets (the
// shop closed, so each walks its street to the shop front and on to the end,
// and is put back on a street when it reaches the pool): microseconds per
// frame, N = 0 (the scene alone), 8, 100 and 400. Each starts from a random
// spot of the street area, as customers spawned seconds apart are spread out. The cost above N = 0 is the
// customers' (path movers, walk clips, their trigger bodies), growing with N.
// Counter: customers walking in the measured frames.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchGame.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerManager.h"
#include "game/scene/Scenes.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A customer on a street, moved to a random spot of the street area.
void Spawn(eng::Engine& engine, game::CustomerManager& customers) {
  game::Customer* c = customers.SpawnCustomer();
  if (!c) return;
  eng::Random& random = engine.random();
  c->transform().SetPosition({random.Range(-18.0f, 18.0f), 0.0f, random.Range(-12.5f, -5.2f)});
}

void BM_WalkingCustomers(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  bench::Game g(bench::TempFolder("shopkeeper-bench-customers"), bench::Start::NewGame, kFrame);
  eng::Engine* engine = g.engine.get();
  game::CustomerManager* customers =
      game::GameManager::instance ? game::GameManager::instance->CustomerManager() : nullptr;
  if (!customers) {
    state.SkipWithError("the main scene has no customer manager");
    return;
  }
  customers->SetWantsUpdate(false);
  // Whoever the timer put out already is part of the crowd.
  int walking = 0;
  walking = static_cast<int>(engine->scene().FindObjectsOfType<game::Customer>().size());
  for (; walking < n; ++walking) Spawn(*engine, *customers);
  for (; walking > n && customers; --walking)
    for (game::Customer* c : engine->scene().FindObjectsOfType<game::Customer>()) {
      c->gameObject().SetActive(false);
      customers->AddCustomer(c);
      break;
    }
  // Spread them along the streets before measuring.
  for (int i = 0; i < 120; ++i) engine->Step(kFrame);

  for (auto _ : state) {
    engine->Step(kFrame);
    // Those who reached the end of their way go out again, so N keep walking.
    for (size_t back = customers->PoolSize(); back > 0 && n > 0; --back) Spawn(*engine, *customers);
  }
  state.counters["customers"] = n;
}

BENCHMARK(BM_WalkingCustomers)->Arg(0)->Arg(8)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
