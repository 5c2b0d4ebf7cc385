#pragma once
// Engine: one running application. Owns the scene and every service the game
// reads (time, input, random, wall clock, settings store, data folder,
// routines, tweens, scene loading) and runs the frame loop. Headless: the
// desktop client and the runner drive it the same way, one Step per frame.
#include <memory>
#include <string>

#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace eng {

struct EngineOptions {
  std::string dataDir;          // empty: DataFolder::DefaultPath()
  uint64_t seed = 1;
  std::unique_ptr<Clock> clock;  // null: the system clock
  // Move a FakeClock forward by every frame's unscaled delta (runner, tests).
  bool clockFollowsFrames = true;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Scene& scene() { return _scene; }
  Time& time() { return _time; }
  Input& input() { return _input; }
  Random& random() { return _random; }
  // The seed the run was started with (the generator's draws do not change it):
  // for things that must come out the same on every run of the seed without
  // drawing from the shared generator.
  uint64_t seed() const { return _seed; }
  Clock& clock() { return *_clock; }
  FakeClock* fakeClock() { return dynamic_cast<FakeClock*>(_clock.get()); }
  SettingsStore& settings() { return _settings; }
  DataFolder& dataFolder() { return _dataFolder; }
  RoutineRunner& routines() { return _routines; }
  TweenManager& tweens() { return _tweens; }
  PhysicsWorld& physics() { return _physics; }
  SceneManager& scenes() { return _scenes; }
  RenderSettings& renderSettings() { return _renderSettings; }

  // One frame of dt unscaled seconds.
  void Step(float dt);
  // Steps whole frames of dt until at least `seconds` have passed.
  void Run(float seconds, float dt = 1.0f / 120.0f);

  // Application messages, as the platform sends them.
  void Pause();
  void Resume();
  void FocusLost();
  void FocusGained();
  // Sends quit, destroys the scene and closes the settings store. Idempotent.
  void Quit();
  bool hasQuit() const { return _quit; }

 private:
  Time _time;
  Input _input;
  uint64_t _seed;
  Random _random;
  std::unique_ptr<Clock> _clock;
  bool _clockFollowsFrames;
  SettingsStore _settings;
  DataFolder _dataFolder;
  RoutineRunner _routines;
  TweenManager _tweens;
  PhysicsWorld _physics;  // before the scene: outlives every collider
  Scene _scene;
  SceneManager _scenes;
  RenderSettings _renderSettings;
  bool _paused = false;
  bool _quit = false;
};

}  // namespace eng
