#pragma once
// StateDump: one JSON object with the running game's public state, for the
// runner's "dump" command and for scenario tests. Keys: "money", "power",
// "settings" (every key with its value), "log" (lines so far with level and
// text), then one key per subsystem.
#include "engine/Engine.h"
#include "engine/Json.h"

namespace game {

eng::Json BuildStateDump(eng::Engine& engine);

}  // namespace game
