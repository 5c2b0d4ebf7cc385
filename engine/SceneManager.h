#pragma once
// SceneManager: named scene builders and asynchronous loading. A load runs over
// several frames (progress rises to 0.9 while "loading", then the new scene
// replaces every non-persistent object and its components wake together).
// An unload handler is told each time a scene has been torn down: when another
// scene replaces it and when the application ends.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace eng {

class Scene;

struct AsyncOperation {
  std::string sceneName;
  float progress = 0.0f;  // 0..1; 1 once the scene has been activated
  bool isDone = false;
  int framesLeft = 0;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  using UnloadHandler = std::function<void(const std::string& sceneName)>;

  explicit SceneManager(Scene& scene) : _scene(scene) {}
  void Register(const std::string& name, Builder builder) { _builders[name] = std::move(builder); }
  bool Has(const std::string& name) const { return _builders.count(name) > 0; }

  // Replaces the scene now (first scene of the application).
  bool LoadScene(const std::string& name);
  // Starts a background load; nullptr (logged) for an unknown name.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, int frames = 4);
  // Advances a pending load by one frame (the engine calls this at frame end).
  void Tick();
  const std::string& activeSceneName() const { return _active; }
  void SetUnloadHandler(UnloadHandler handler) { _onUnload = std::move(handler); }
  // Application end: destroys every object, persistent ones included, then
  // tells the unload handler.
  void UnloadAll();

 private:
  void Activate(const std::string& name);
  void Unloaded();
  Scene& _scene;
  std::map<std::string, Builder> _builders;
  std::shared_ptr<AsyncOperation> _pending;
  std::string _active;
  UnloadHandler _onUnload;
};

}  // namespace eng
