#pragma once
// UiWidgets: the small builders that panels made in code use for their
// widgets: a widget of a kind at a place and size, and a text label.
#include <string>

#include <glm/glm.hpp>

#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/UI.h"

namespace game::ui {

template <class T>
T& Widget(eng::Scene& scene, eng::Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
  T& w = scene.CreateGameObject(name, &parent).template AddComponent<T>();
  w.position = position;
  w.size = size;
  return w;
}

inline eng::Text& Label(eng::Scene& scene, eng::Transform& parent, const std::string& name, glm::vec2 position,
                        glm::vec2 size, float fontSize, eng::Color color = eng::Color::White()) {
  auto& t = Widget<eng::Text>(scene, parent, name, position, size);
  t.fontSize = fontSize;
  t.color = color;
  return t;
}

}  // namespace game::ui
