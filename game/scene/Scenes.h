#pragma once
// The game's scenes, wired in code as a level designer would in an editor:
// "LoadingScene" (first) and "MainScene" (the shop). Layouts and tuning values
// come from assets/.
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace game {

constexpr const char* LoadingSceneName = "LoadingScene";
constexpr const char* MainSceneName = "MainScene";

void BuildLoadingScene(eng::Scene& scene);
void BuildMainScene(eng::Scene& scene);
// Registers both scenes with the engine's scene manager.
void RegisterScenes(eng::SceneManager& scenes);

}  // namespace game
