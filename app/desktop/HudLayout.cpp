#include "desktop/HudLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/GameObject.h"

namespace desktop {

namespace {

// A canvas group above that lets presses through turns a widget into decoration.
bool BlocksRaycasts(const eng::UIElement& e) {
  for (const eng::Transform* t = &e.transform(); t; t = t->parent())
    for (auto* g : t->gameObject().GetComponents<eng::CanvasGroup>())
      if (g->enabled() && !g->blocksRaycasts) return false;
  return true;
}

// An image drawn on a button (or on its object) is part of that button: it
// leaves the press to the button beneath it.
bool InsideButton(const eng::UIElement& e) {
  for (const eng::Transform* t = &e.transform(); t; t = t->parent())
    if (t->gameObject().GetComponent<eng::Button>()) return true;
  return false;
}

// Where a widget comes in the hierarchy's depth-first order: its root's place
// among the roots (creation order), each ancestor's place among its siblings
// (counted from 1), then 0 and its own place on its object (components keep
// their creation order), so an object's widgets come before its children's.
std::vector<uint64_t> HierarchyKey(const eng::UIElement& e) {
  std::vector<uint64_t> key{e.instanceId(), 0};
  const eng::Transform* t = &e.transform();
  for (; t->parent(); t = t->parent()) {
    const auto& siblings = t->parent()->children();
    key.push_back(static_cast<uint64_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()) + 1);
  }
  key.push_back(t->gameObject().instanceId());
  std::reverse(key.begin(), key.end());
  return key;
}

bool Place(eng::UIElement& e, const HudScale& scale, HudWidget& out) {
  HudKind kind;
  if (dynamic_cast<eng::Button*>(&e))
    kind = HudKind::Button;
  else if (dynamic_cast<eng::Text*>(&e))
    kind = HudKind::Text;
  else if (dynamic_cast<eng::Image*>(&e))
    kind = HudKind::Image;
  else if (dynamic_cast<eng::FillBar*>(&e))
    kind = HudKind::FillBar;
  else if (dynamic_cast<eng::Slider*>(&e))
    kind = HudKind::Slider;
  else
    return false;
  float alpha = e.EffectiveAlpha();
  if (!(alpha > 0.0f)) return false;
  glm::vec3 s = e.transform().lossyScale();
  glm::vec2 half = 0.5f * e.size * scale.sizeScale() * glm::abs(glm::vec2(s.x, s.y));
  if (half.x <= 0.0f || half.y <= 0.0f) return false;
  glm::vec2 centre = scale.ToScreen(e.position);
  // Buttons and sliders take presses, and so do images (panel backgrounds,
  // cards) so that a press on a panel never reaches what lies beneath it.
  bool takes = kind == HudKind::Button || kind == HudKind::Slider || (kind == HudKind::Image && !InsideButton(e));
  bool target = takes && BlocksRaycasts(e);
  out = {kind, &e, centre - half, centre + half, alpha > 1.0f ? 1.0f : alpha, target};
  return true;
}

}  // namespace

float HudScale::sizeScale() const {
  glm::vec2 a = axisScale();
  return a.x > 0.0f && a.y > 0.0f ? std::sqrt(a.x * a.y) : 0.0f;
}

std::vector<HudWidget> CollectHud(const eng::Scene& scene, const HudScale& scale) {
  // The scene keeps its enabled widgets, so nothing else of it is visited.
  std::vector<std::pair<std::vector<uint64_t>, HudWidget>> placed;
  for (eng::UIElement* e : scene.drawables().widgets.items()) {
    HudWidget w;
    if (!e->IsDestroyed() && Place(*e, scale, w)) placed.emplace_back(HierarchyKey(*e), w);
  }
  std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<HudWidget> out;
  out.reserve(placed.size());
  for (auto& p : placed) out.push_back(p.second);
  return out;
}

int HudPointerTarget(const std::vector<HudWidget>& widgets, glm::vec2 p) {
  for (int i = static_cast<int>(widgets.size()) - 1; i >= 0; --i) {
    const auto& w = widgets[static_cast<size_t>(i)];
    if (w.pointerTarget && p.x >= w.min.x && p.x <= w.max.x && p.y >= w.min.y && p.y <= w.max.y) return i;
  }
  return -1;
}

}  // namespace desktop
