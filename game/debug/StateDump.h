#pragma once
// StateDump: one JSON object with the running game's public state, for the
// runner's "dump" command and for scenario tests. Keys: "money", "power",
// "settings" (every key with its value), "log" (lines so far with level and
// text), then one key per subsystem.
#include <initializer_list>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Json.h"

namespace game {

eng::Json BuildStateDump(eng::Engine& engine);
// Only the named top-level blocks, each as the whole dump has it; the others
// are not built at all (an empty list builds every block).
eng::Json BuildStateDump(eng::Engine& engine, std::initializer_list<std::string_view> blocks);

}  // namespace game
