/*
 * Runs registered builders on one shared scene, either at once or when Tick has counted a pending
 * load down. Both routes end in Activate, which reports the old scene gone before building the
 * next. One slot holds the pending load.
 */
#include "engine/SceneManager.h"

#include "engine/Log.h"
#include "engine/Scene.h"

namespace eng {

void SceneManager::Unloaded() {
  if (_active.empty()) return;
  // Copied first, so the handler gets the old name while the active name is already empty.
  std::string gone = _active;
  _active.clear();
  if (_onUnload) _onUnload(gone);
}

void SceneManager::UnloadAll() {
  _pending.reset();
  _scene.DestroyAll();
  Unloaded();
}

void SceneManager::Activate(const std::string& name) {
  _scene.ClearNonPersistent();
  Unloaded();
  _active = name;
  _scene.BeginLoad();
  _builders[name](_scene);
  _scene.EndLoad();
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!Has(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered.");
    return false;
  }
  Activate(name);
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, int frames) {
  if (!Has(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered.");
    return nullptr;
  }
  _pending = std::make_shared<AsyncOperation>();
  _pending->sceneName = name;
  _pending->framesLeft = frames < 1 ? 1 : frames;
  return _pending;
}

void SceneManager::Tick() {
  if (!_pending) return;
  auto op = _pending;
  if (--op->framesLeft > 0) {
    // With 4 frames: 0.225, 0.525, then 0.975 capped to 0.9; the fourth tick activates.
    op->progress = std::min(0.9f, op->progress + 0.9f / static_cast<float>(op->framesLeft + 1));
    return;
  }
  // Emptied before Activate so a load requested by a builder survives.
  _pending.reset();
  Activate(op->sceneName);
  op->progress = 1.0f;
  op->isDone = true;
}

}  // namespace eng
