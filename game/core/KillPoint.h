#pragma once
// KillPoint: a test hook for crashes at chosen moments. With the environment
// variable SHOPKEEPER_KILL_AFTER_STEP naming a step ("new-game-world"), the
// process kills itself with SIGKILL the first time it passes that step, as a
// power cut or a kill would; "NAME@N" kills on the N-th pass. Without the
// variable a kill point costs one getenv.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace game {

inline void KillPoint(const char* step) {
  const char* wanted = std::getenv("SHOPKEEPER_KILL_AFTER_STEP");
  if (!wanted) return;
  std::string_view spec(wanted);
  long pass = 1;
  if (size_t at = spec.find('@'); at != std::string_view::npos) {
    pass = std::strtol(wanted + at + 1, nullptr, 10);
    spec = spec.substr(0, at);
  }
  if (spec != step) return;
  static long passes = 0;  // one step is watched per process
  if (++passes == pass) std::raise(SIGKILL);
}

}  // namespace game
