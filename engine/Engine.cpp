#include "engine/Engine.h"

#include "engine/Log.h"

namespace eng {

Engine::Engine(EngineOptions options)
    : _seed(options.seed),
      _random(options.seed),
      _clock(options.clock ? std::move(options.clock) : std::make_unique<SystemClock>()),
      _clockFollowsFrames(options.clockFollowsFrames),
      _scene(this),
      _scenes(_scene) {
  _scene.AddListener(&_routines);
  _scene.AddListener(&_tweens);
  _scene.AddListener(&_physics);
  _physics.FollowScene(&_scene);
  std::string dir = options.dataDir.empty() ? DataFolder::DefaultPath() : options.dataDir;
  if (_dataFolder.Open(dir)) _settings.Open(_dataFolder.PathOf("settings.db"));
}

Engine::~Engine() { Quit(); }

void Engine::Step(float dt) {
  if (_quit) return;
  if (dt < 0.0f) dt = 0.0f;
  _time.unscaledDeltaTime = dt;
  _time.deltaTime = dt * _time.timeScale;
  _time.unscaledTime += dt;
  _time.realtimeSinceStartup += dt;
  _time.time += _time.deltaTime;
  if (_clockFollowsFrames)
    if (auto* fake = fakeClock()) fake->Advance(dt);

  // The frame, in order:
  //  1. input: the platform (client, runner, test) has fed this frame's events
  //  2. Start for components enabled since the last frame, in creation order
  //  3. Update for every started, active and enabled component, by update priority, then creation order
  //  4. routines whose wait is over resume
  //  5. tweens advance
  //  6. fixed physics steps, trigger events dispatched after each step
  //  7. sweep of destroyed objects (OnDisable, OnDestroy, free)
  //  8. a pending scene load advances or activates
  //  9. input edges clear; (desktop only) the client renders after Step returns
  _scene.RunStarts();
  _scene.RunUpdates();
  _routines.Tick(_time);
  _tweens.Tick(_time);
  _physics.Simulate(_time.deltaTime);
  _scene.Sweep();
  _scenes.Tick();
  _input.EndFrame();
  ++_time.frameCount;
}

void Engine::Run(float seconds, float dt) {
  double end = _time.unscaledTime + seconds - 1e-9;
  while (_time.unscaledTime < end && !_quit) Step(dt);
}

void Engine::Pause() {
  if (_quit || _paused) return;
  _paused = true;
  _scene.BroadcastPause(true);
  _settings.SavePoint();
}

void Engine::Resume() {
  if (_quit || !_paused) return;
  _paused = false;
  _scene.BroadcastPause(false);
}

void Engine::FocusLost() {
  if (_quit) return;
  _scene.BroadcastFocus(false);
}

void Engine::FocusGained() {
  if (_quit) return;
  _scene.BroadcastFocus(true);
}

void Engine::Quit() {
  if (_quit) return;
  _scene.BroadcastQuit();
  _quit = true;
  _scenes.UnloadAll();
  _settings.Close();
}

}  // namespace eng
