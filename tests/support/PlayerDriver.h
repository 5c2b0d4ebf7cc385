#pragma once
// The real main scene driven as a player drives it: turn the view onto an
// object, walk somewhere, tap (a touch or a mouse press), hold a finger down,
// press a HUD button by its name. Sounds go to a recording backend.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/FirstPersonController.h"
#include "engine/Physics.h"
#include "engine/UI.h"
#include "game/core/PlayerManager.h"
#include "game/core/UiManager.h"
#include "game/debug/StateDump.h"
#include "game/missions/TutorialManager.h"
#include "game/player/InteractHandler.h"
#include "game/player/PlayerInteraction.h"
#include "game/player/PlayerUiInteractionHandler.h"
#include "support/GameWorld.h"

namespace testing_support {

class PlayerWorldTest : public GameWorldTest {
 protected:
  static constexpr int TutorialDone = 19;

  void SetUp() override {
    GameWorldTest::SetUp();
    audio = std::make_shared<eng::RecordingAudioBackend>();
    eng::Audio::SetBackend(audio);
  }
  void TearDown() override {
    eng::Audio::SetBackend(nullptr);
    GameWorldTest::TearDown();
  }

  // Starts with the tutorial at `step` (19 and completed: past it), then lets
  // the starting box appear.
  void StartAt(int step, bool completed) {
    engine->settings().SetInt(game::TutorialManager::CurrentTutorialIndexKey, step);
    engine->settings().SetInt(game::TutorialManager::IsTutorialCompletedKey, completed ? 1 : 0);
    engine->settings().Flush();
    StartGame();
    Step(15);
  }
  void StartPastTutorial() { StartAt(TutorialDone, true); }

  game::PlayerInteraction& player() { return *gm().PlayerManager()->PlayerInteraction(); }
  game::PlayerUiInteractionHandler& hud() { return *gm().UiManager()->PlayerUiInteractionHandler(); }
  eng::FirstPersonController& body() { return *scene().FindObjectOfType<eng::FirstPersonController>(); }
  eng::Camera& camera() { return *eng::Camera::Main(scene()); }
  eng::Json dump() { return game::BuildStateDump(*engine)["player"]; }

  // "FoodBox#0", or "Rack#0/shelf2" for a part under an object.
  eng::GameObject* Find(const std::string& name) {
    auto slash = name.find('/');
    if (slash == std::string::npos) return scene().Find(name);
    eng::GameObject* root = scene().Find(name.substr(0, slash));
    eng::Transform* part = root ? root->transform().Find(name.substr(slash + 1)) : nullptr;
    return part ? &part->gameObject() : nullptr;
  }
  static glm::vec3 CentreOf(eng::GameObject& go) {
    if (auto* box = go.GetComponent<eng::BoxCollider>()) return go.transform().TransformPoint(box->center);
    return go.transform().position();
  }
  // Turns the view onto a world point, then runs one frame so the aim is checked.
  void LookAtPoint(const glm::vec3& point) {
    glm::vec3 to = point - camera().position();
    float horizontal = std::sqrt(to.x * to.x + to.z * to.z);
    body().SetYawPitch(glm::degrees(std::atan2(to.x, to.z)), glm::degrees(std::atan2(-to.y, horizontal)));
    Step();
  }
  void LookAt(const std::string& name) {
    eng::GameObject* go = Find(name);
    ASSERT_NE(go, nullptr) << name;
    LookAtPoint(CentreOf(*go));
  }
  // Puts the player at x, z (its height kept).
  void MoveTo(float x, float z) {
    glm::vec3 p = body().transform().position();
    body().transform().SetPosition({x, p.y, z});
  }
  glm::vec2 Centre() { return engine->input().screenSize * 0.5f; }
  // A touch down and up again in the next frame.
  void Tap(glm::vec2 at) {
    engine->input().TouchDown(0, at);
    Step();
    engine->input().TouchUp(0);
    Step();
  }
  void Tap() { Tap(Centre()); }
  // A finger down for `seconds` at the centre (frames run), then lifted.
  void HoldFor(float seconds) {
    FingerDown();
    Step(static_cast<int>(std::lround(seconds * 120.0f)) - 1);
    FingerUp();
  }
  void FingerDown() {
    engine->input().TouchDown(0, Centre());
    Step();
  }
  void FingerUp() {
    engine->input().TouchUp(0);
    Step();
  }
  // Clicks the HUD button of that name as a player would; false when it cannot be pressed.
  bool Press(const std::string& name) {
    eng::GameObject* go = scene().Find(name);
    eng::Button* button = go ? go->GetComponent<eng::Button>() : nullptr;
    return button && button->Click();
  }
  int Played(const std::string& sound) const {
    int n = 0;
    for (const std::string& s : audio->played()) n += s == sound;
    return n;
  }
  bool ButtonShown(const std::string& name) {
    const eng::Json buttons = dump()["buttons"];
    for (const auto& b : buttons)
      if (b == name) return true;
    return false;
  }

  // Looks at the starting box, taps it and waits for the flight into the hand.
  void PickStartingBox() {
    LookAt("FoodBox#0");
    Tap();
    Step(40);
    ASSERT_EQ(dump()["holding"], "FoodBox#0");
  }

  std::shared_ptr<eng::RecordingAudioBackend> audio;
};

}  // namespace testing_support
