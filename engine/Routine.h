#pragma once
// Routines: timed sequences written as straight-line C++20 coroutines.
//   eng::Routine Blink(){ co_await eng::Wait(0.5f); ...; co_await eng::NextFrame(); }
//   StartRoutine(*this, Blink());
// A routine belongs to a component and stops when that component is disabled or
// destroyed. Routines resume after the frame's component updates.
#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Scene.h"

namespace eng {

class Component;
struct Time;

class Routine;  // coroutine return type (defined by the routine runner)

// Runs the engine's routines; one per engine.
class RoutineRunner : public SceneListener {
 public:
  RoutineRunner();
  ~RoutineRunner();
  // Resumes every routine whose wait is over (called once per frame).
  void Tick(const Time& time);
  // Stops every routine owned by the component.
  void StopAllOwnedBy(const Component* owner);
  size_t runningCount() const;
  void OnComponentDisabled(Component& c) override { StopAllOwnedBy(&c); }
  void OnComponentDestroyed(Component& c) override { StopAllOwnedBy(&c); }
};

}  // namespace eng
