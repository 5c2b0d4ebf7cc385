#pragma once
// Tweens: value animations with a duration and an easing curve, in scaled time.
// A tween on an object dies with that object.
#include <cstddef>

#include "engine/Scene.h"

namespace eng {

class GameObject;
struct Time;

class TweenManager : public SceneListener {
 public:
  TweenManager();
  ~TweenManager();
  // Advances every live tween (called once per frame).
  void Tick(const Time& time);
  // Kills every tween whose target is this object (no completion callbacks).
  void KillAllOn(const GameObject* target);
  size_t liveCount() const;
  void OnObjectDestroyed(GameObject& go) override { KillAllOn(&go); }
};

}  // namespace eng
