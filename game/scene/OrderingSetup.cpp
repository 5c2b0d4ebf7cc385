#include "game/scene/OrderingSetup.h"

#include <string>

#include "engine/JsonRead.h"
#include "engine/UI.h"
#include "game/core/TimerHandler.h"
#include "game/ordering/OrderManager.h"
#include "game/scene/Scenes.h"

namespace game {

namespace {

template <class T>
T& Widget(eng::Scene& scene, eng::Transform& parent, const std::string& name, const eng::Json& layout) {
  T& widget = scene.CreateGameObject(name, &parent).AddComponent<T>();
  ApplyLayout(layout, name, widget);
  return widget;
}

glm::vec2 Point(const eng::Json& layout, const char* key, glm::vec2 fallback) {
  return eng::JsonRead::Vec2(eng::JsonRead::Section(layout, "points"), key, fallback);
}

}  // namespace

void OrderingSetup::BuildTimerTab(eng::Scene& scene, eng::Transform& canvas, const eng::Json& layout,
                                  OrderManager& orders) {
  eng::GameObject& tab = scene.CreateGameObject("DeliveryTimer", &canvas);
  auto& back = tab.AddComponent<eng::Image>();
  back.position = {1780, 200};
  back.size = {240, 150};
  back.color = {0.1f, 0.12f, 0.18f, 0.85f};
  ApplyLayout(layout, "DeliveryTimer", back);
  auto& text = Widget<eng::Text>(scene, tab.transform(), "DeliveryTimerText", layout);
  auto& button = Widget<eng::Button>(scene, tab.transform(), "SpeedUpButton", layout);
  if (button.label.empty()) button.label = "Speed up";
  auto& price = Widget<eng::Text>(scene, button.transform(), "SpeedUpPowerText", layout);

  auto& speedUp = tab.AddComponent<TimerHandler>();
  speedUp.speedUpButton = &button;
  speedUp.numberOfPowerText = &price;
  const eng::Json& tuning = eng::JsonRead::Section(layout, "deliveryTimer");
  speedUp.numberOfPower = static_cast<int32_t>(eng::JsonRead::Number(tuning, "speedUpPower", DefaultSpeedUpPower));

  orders.timerObject = &tab;
  orders.timerText = &text;
  orders.timerTabTargetPoint = Point(layout, "timerTabTargetPoint", back.position);
  orders.timerTabStartPoint = Point(layout, "timerTabStartPoint", back.position + glm::vec2(400.0f, 0.0f));
  orders.spawnInterval = eng::JsonRead::Number(tuning, "spawnInterval", orders.spawnInterval);
  tab.SetActive(false);
}

}  // namespace game
