#pragma once
// InitializationManager: the one registry of IInitializable objects. It
// survives scene changes; when the main scene starts it initialises every
// registrant in registration order. A second registry destroys itself.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/core/IInitializable.h"

namespace eng {
class Scene;
}

namespace game {

class InitializationManager : public eng::Component {
 public:
  // The live registry; when none is known it searches the scene once and
  // remembers what it found. Logs an error and returns null when there is none.
  static InitializationManager* Instance(eng::Scene& scene);

  // Appends unless already registered.
  void Register(IInitializable* initializable);
  void InitializeAll();
  // The live registrants, in registration order.
  std::vector<IInitializable*> initializables() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  static inline eng::Ref<InitializationManager> s_instance;
  // A registrant that is a component is held weakly, so a destroyed one is skipped.
  struct Entry {
    IInitializable* initializable;
    eng::Ref<eng::Component> component;
    bool isComponent;
  };
  bool IsLive(const Entry& e) const { return !e.isComponent || e.component; }
  std::vector<Entry> _initializables;
  bool _initialized = false;
};

}  // namespace game
