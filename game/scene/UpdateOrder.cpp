/*
 * Walks the list of classes and, for each, searches the scene for its components and stamps them
 * with their place. Components made after the call are not reached by it.
 */
#include "game/scene/UpdateOrder.h"

#include "engine/FirstPersonController.h"
#include "engine/Scene.h"
#include "game/checkout/ItemClickHandler.h"
#include "game/customers/CustomerManager.h"
#include "game/daycycle/SkyboxController.h"
#include "game/daycycle/TimeManager.h"
#include "game/daycycle/TimeUIManager.h"
#include "game/missions/TutorialArrow.h"
#include "game/ordering/OrderManager.h"
#include "game/player/MovementJoystick.h"
#include "game/player/PlayerInteraction.h"

namespace game {

namespace {

template <class... Components>
void Apply(eng::Scene& scene, UpdateOrderList<Components...>) {
  using List = UpdateOrderList<Components...>;
  // The null pointer only carries the type T for deduction and is never dereferenced.
  auto applyTo = [&scene]<class T>(T*) {
    for (T* c : scene.FindObjectsOfType<T>(true)) c->SetUpdatePriority(List::template PriorityOf<T>());
  };
  (applyTo(static_cast<Components*>(nullptr)), ...);
}

}  // namespace

void ApplyGameUpdateOrder(eng::Scene& scene) { Apply(scene, GameUpdateOrder{}); }

}  // namespace game
