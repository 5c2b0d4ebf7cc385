#pragma once
// A test world with a game manager that is reachable through
// GameManager::instance but never starts: its object stays inactive, so no
// start-up step runs and each test wires only the managers it needs.
#include "engine/GameObject.h"
#include "game/core/GameManager.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

class CoreWorldTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    eng::GameObject& go = scene().CreateGameObject("GameManager");
    go.SetActive(false);
    manager = &go.AddComponent<game::GameManager>();
    game::GameManager::instance = manager;
  }
  void TearDown() override {
    game::GameManager::instance.Reset();
    WorldTest::TearDown();
  }
  // A component on a new active object (under parent when given).
  template <class T>
  T& Add(const std::string& name, eng::GameObject* parent = nullptr) {
    return scene().CreateGameObject(name, parent ? &parent->transform() : nullptr).AddComponent<T>();
  }
  eng::GameObject& Child(const std::string& name, eng::GameObject& parent) {
    return scene().CreateGameObject(name, &parent.transform());
  }

  game::GameManager* manager = nullptr;
};

}  // namespace testing_support
