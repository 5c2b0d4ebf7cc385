/*
 * Holds one table of 32 layer names and turns names into layer numbers and masks. SetLayerName
 * keeps names unique, so NameToLayer's first match is the only one. GetMask looks names up when
 * called, so layers must be named before masks are built from them.
 */
#include "engine/Physics.h"

#include <array>

#include "engine/Log.h"

namespace eng {

namespace {

// Process-wide, like an editor's project settings: the game names its layers
// once while building its scenes.
std::array<std::string, Physics::LayerCount>& LayerNames() {
  // Built by the first call, so it is ready even for callers running during static initialisation.
  static std::array<std::string, Physics::LayerCount> names = [] {
    std::array<std::string, Physics::LayerCount> n;
    n[Physics::DefaultLayer] = "Default";
    n[Physics::IgnoreRaycastLayer] = "IgnoreRaycast";
    return n;
  }();
  return names;
}

}  // namespace

std::string Physics::LayerToName(int layer) {
  if (layer < 0 || layer >= LayerCount) return "";
  return LayerNames()[layer];
}

int Physics::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this check an empty name would match layer 1.
  if (name.empty()) return -1;
  const auto& names = LayerNames();
  for (int i = 0; i < LayerCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

bool Physics::SetLayerName(int layer, const std::string& name) {
  if (layer < 0 || layer >= LayerCount) {
    Log::Error("Physics: layer number out of range; not named.");
    return false;
  }
  if (layer == DefaultLayer || layer == IgnoreRaycastLayer) {
    Log::Error("Physics: built-in layers keep their names.");
    return false;
  }
  if (name.empty()) {
    Log::Error("Physics: a layer name cannot be empty.");
    return false;
  }
  int existing = NameToLayer(name);
  // Giving a layer the name it already has passes.
  if (existing >= 0 && existing != layer) {
    Log::Error("Physics: layer name already in use: " + name);
    return false;
  }
  LayerNames()[layer] = name;
  return true;
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (std::string_view n : names) {
    int layer = Physics::NameToLayer(n);
    if (layer < 0)
      Log::Warning("Physics: unknown layer name in mask: " + std::string(n));
    else
      mask = mask | Layer(layer);
  }
  // Default and IgnoreRaycast give 1 | 4 = 5; if no name is known, the mask is empty and matches
  // no layer.
  return mask;
}

}  // namespace eng
