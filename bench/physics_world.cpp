// The physics world at the size of a stocked shop: 300 static boxes (walls,
// shelves, counters), 60 dynamic boxes at rest on the floor, 40 static trigger
// volumes, and the player (a kinematic capsule with a controller) walking.
//   BM_FixedStep:   one 0.02 s step with its sync, write-back and trigger tests
//   BM_SyncOnly:    a frame without a step (transforms read, nothing moved)
//   BM_Raycast:     the player's centre-of-view ray, triggers included
//   BM_PlayerMove:  one frame of controller walking (capsule sweeps and slides)
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/FirstPersonController.h"
#include "engine/Log.h"
#include "engine/Physics.h"

namespace {

struct Shop {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "shopkeeper-bench-physics";
  std::unique_ptr<eng::Engine> engine;
  eng::GameObject* player = nullptr;
  eng::GameObject* eye = nullptr;
  eng::FirstPersonController* fpc = nullptr;

  Shop() {
    eng::Log::SetConsoleEnabled(false);
    eng::EngineOptions o;
    o.dataDir = dir.string();
    engine = std::make_unique<eng::Engine>(std::move(o));
    eng::Scene& s = engine->scene();
    auto box = [&](glm::vec3 pos, glm::vec3 size) -> eng::GameObject& {
      eng::GameObject& go = s.CreateGameObject("Box");
      go.transform().SetPosition(pos);
      go.AddComponent<eng::BoxCollider>().size = size;
      return go;
    };
    box({0, -0.5f, 0}, {60, 1, 60});
    // Shelves in rows, each a frame of four boards: 299 static boxes with the floor.
    for (int i = 0; i < 298; ++i) {
      float x = -24.0f + 4.0f * static_cast<float>(i % 13);
      float z = -24.0f + 4.0f * static_cast<float>((i / 13) % 6) + 0.3f * static_cast<float>(i / 78);
      box({x, 0.5f + 0.4f * static_cast<float>(i / 78), z}, {2.0f, 0.05f, 0.6f});
    }
    box({0, 1.5f, 30}, {60, 3, 0.2f});
    for (int i = 0; i < 60; ++i) {
      eng::GameObject& crate = box({-10.0f + 0.7f * static_cast<float>(i % 30), 0.25f, 20.0f + static_cast<float>(i / 30)},
                                   {0.5f, 0.5f, 0.5f});
      crate.AddComponent<eng::Rigidbody>();
    }
    for (int i = 0; i < 40; ++i) {
      eng::GameObject& zone = box({-20.0f + static_cast<float>(i), 1.0f, -27.0f}, {0.8f, 2, 0.8f});
      zone.GetComponent<eng::BoxCollider>()->isTrigger = true;
    }
    player = &s.CreateGameObject("Player");
    player->transform().SetPosition({0, 0.9f, 10});
    auto& capsule = player->AddComponent<eng::CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    player->AddComponent<eng::Rigidbody>().SetKinematic(true);
    eye = &s.CreateGameObject("Eye", &player->transform());
    eye->transform().SetLocalPosition({0, 0.7f, 0});
    eye->AddComponent<eng::Camera>();
    fpc = &player->AddComponent<eng::FirstPersonController>();
    fpc->cameraPivot = eye;
    // Let the crates settle and fall asleep.
    for (int i = 0; i < 300; ++i) engine->Step(0.02f);
  }
  ~Shop() {
    engine->Quit();
    engine.reset();
    std::filesystem::remove_all(dir);
  }
};

void BM_FixedStep(benchmark::State& state) {
  Shop shop;
  eng::PhysicsWorld& physics = shop.engine->physics();
  float x = 0.0f;
  for (auto _ : state) {
    x += 0.01f;
    shop.player->transform().SetPosition({std::fmod(x, 10.0f), 0.9f, 10.0f});
    physics.Simulate(physics.fixedDeltaTime);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_SyncOnly(benchmark::State& state) {
  Shop shop;
  eng::PhysicsWorld& physics = shop.engine->physics();
  for (auto _ : state) physics.SyncTransforms();
  state.SetItemsProcessed(state.iterations());
}

void BM_Raycast(benchmark::State& state) {
  Shop shop;
  eng::PhysicsWorld& physics = shop.engine->physics();
  eng::Camera* camera = shop.eye->GetComponent<eng::Camera>();
  shop.fpc->SetYawPitch(200.0f, 10.0f);
  eng::Ray ray = camera->ScreenPointToRay(shop.engine->input().screenSize * 0.5f);
  int hits = 0;
  for (auto _ : state) {
    eng::RaycastHit hit;
    hits += physics.Raycast(ray, 30.0f, eng::Physics::DefaultRaycastLayers, hit) ? 1 : 0;
    benchmark::DoNotOptimize(hit.distance);
  }
  state.counters["hit"] = hits > 0 ? 1 : 0;
  state.SetItemsProcessed(state.iterations());
}

void BM_PlayerMove(benchmark::State& state) {
  Shop shop;
  shop.fpc->SetYawPitch(0.0f, 0.0f);
  float dir = 1.0f;
  for (auto _ : state) {
    // Back and forth along a shelf row: some frames slide along a shelf end.
    glm::vec3 p = shop.player->transform().position();
    if (p.z > 20.0f || p.z < 2.0f) dir = -dir;
    shop.fpc->Move({0.3f * 0.025f, 0.0f, dir * 0.025f});
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_FixedStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SyncOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerMove)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
