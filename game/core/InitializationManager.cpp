/*
 * Keeps one registry known through a static handle and calls its registrants from Start. Objects
 * register during Awake, which puts them in the list before that single run. Entries for destroyed
 * components are filtered out on every read of the list.
 */
#include "game/core/InitializationManager.h"


#include "engine/Log.h"
#include "engine/Scene.h"

namespace game {

InitializationManager* InitializationManager::Instance(eng::Scene& scene) {
  if (InitializationManager* known = s_instance.get(); known && !known->IsDestroyed()) return known;
  if (auto* found = scene.FindObjectOfType<InitializationManager>()) {
    s_instance = found;
    return found;
  }
  eng::Log::Error("InitializationManager instance is missing in the scene.");
  return nullptr;
}

void InitializationManager::Register(IInitializable* initializable) {
  if (!initializable) return;
  // Dead entries go before the duplicate check, since a new object may sit at a destroyed one's
  // address and would otherwise be taken for already registered.
  std::erase_if(_initializables, [this](const Entry& e) { return !IsLive(e); });
  for (const Entry& e : _initializables)
    if (e.initializable == initializable) return;
  // An object that is not a component has no weak handle and counts as live for good, so it must
  // outlive its entry.
  auto* asComponent = dynamic_cast<eng::Component*>(initializable);
  _initializables.push_back({initializable, eng::Ref<eng::Component>(asComponent), asComponent != nullptr});
}

std::vector<IInitializable*> InitializationManager::initializables() const {
  std::vector<IInitializable*> out;
  for (const Entry& e : _initializables)
    if (IsLive(e)) out.push_back(e.initializable);
  return out;
}

void InitializationManager::InitializeAll() {
  // Copy: an Initialize may register further objects (they wait for the next run).
  for (IInitializable* i : initializables()) i->Initialize();
  eng::Log::Info("All initializables have been initialized.");
}

void InitializationManager::Awake() {
  InitializationManager* known = s_instance.get();
  if (known && known != this && !known->IsDestroyed()) {
    scene().Destroy(gameObject());
    return;
  }
  s_instance = this;
  scene().DontDestroyOnLoad(gameObject());
}

void InitializationManager::Start() {
  // The instance test keeps a surplus registry from running its own list if its Start is still
  // reached.
  if (_initialized || s_instance.get() != this) return;
  _initialized = true;
  InitializeAll();
}

void InitializationManager::OnDestroy() {
  if (s_instance.get() == this) s_instance.Reset();
}

}  // namespace game
