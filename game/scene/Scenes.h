#pragma once
// The game's scenes, wired in code as a level designer would in an editor:
// "LoadingScene" (first) and "MainScene" (the shop). Layouts and tuning values
// come from assets/.
#include <string>

#include "engine/Json.h"
#include "engine/Render.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"

namespace game {

constexpr const char* LoadingSceneName = "LoadingScene";
constexpr const char* MainSceneName = "MainScene";

// The play-testing tools (cheat panel, frame-rate label) are shown by default
// in debug builds only; the runner's --cheats shows them in any build.
#ifdef NDEBUG
constexpr bool CheatsInThisBuild = false;
#else
constexpr bool CheatsInThisBuild = true;
#endif

// What the command line changes about the scenes.
struct SceneOptions {
  bool cheats = CheatsInThisBuild;
  // The loading scene shows the start screen (title, Continue, New game) and
  // waits for the player's choice; off for runs without a player.
  bool startScreen = false;
};

// Places a widget from the HUD layout (position, size, a button's label, a
// text's font size and colour); a widget missing from the layout keeps its defaults.
void ApplyLayout(const eng::Json& layout, const std::string& name, eng::UIElement& element);
// A packaged layout text; an empty object (logged) when it is missing or broken.
eng::Json LoadLayout(const std::string& name);

// A new widget of type T named `name` under `parent`, placed from the layout.
template <class T>
T& LaidOutWidget(eng::Scene& scene, eng::Transform& parent, const std::string& name, const eng::Json& layout) {
  T& widget = scene.CreateGameObject(name, &parent).AddComponent<T>();
  ApplyLayout(layout, name, widget);
  return widget;
}

// A visible part: a child of `parent` at `position`, scaled to `size`, drawn as
// `shape` in `color`.
eng::GameObject& PrimitivePart(eng::Scene& scene, eng::Transform& parent, const std::string& name,
                               eng::PrimitiveShape shape, eng::Color color, glm::vec3 position, glm::vec3 size);

void BuildLoadingScene(eng::Scene& scene, const SceneOptions& options = {});
void BuildMainScene(eng::Scene& scene, const SceneOptions& options = {});
// Registers both scenes with the engine's scene manager, and has the
// class-wide state reset whenever a scene is torn down (ClassWideState.h).
void RegisterScenes(eng::SceneManager& scenes, SceneOptions options = {});

}  // namespace game
