#include "desktop/HudLayout.h"

#include <cmath>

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

void Visit(const eng::GameObject& go, const HudScale& scale, std::vector<HudWidget>& out) {
  if (!go.activeInHierarchy()) return;
  for (const auto& c : go.components()) {
    auto* e = dynamic_cast<eng::UIElement*>(c.get());
    if (!e || c->IsDestroyed() || !e->enabled()) continue;
    HudKind kind;
    if (dynamic_cast<eng::Button*>(e))
      kind = HudKind::Button;
    else if (dynamic_cast<eng::Text*>(e))
      kind = HudKind::Text;
    else if (dynamic_cast<eng::Image*>(e))
      kind = HudKind::Image;
    else if (dynamic_cast<eng::FillBar*>(e))
      kind = HudKind::FillBar;
    else if (dynamic_cast<eng::Slider*>(e))
      kind = HudKind::Slider;
    else
      continue;
    float alpha = e->EffectiveAlpha();
    if (!(alpha > 0.0f)) continue;
    glm::vec3 s = go.transform().lossyScale();
    glm::vec2 half = 0.5f * e->size * scale.sizeScale() * glm::abs(glm::vec2(s.x, s.y));
    if (half.x <= 0.0f || half.y <= 0.0f) continue;
    glm::vec2 centre = scale.ToScreen(e->position);
    bool target = (kind == HudKind::Button || kind == HudKind::Slider) && BlocksRaycasts(*e);
    out.push_back({kind, e, centre - half, centre + half, alpha > 1.0f ? 1.0f : alpha, target});
  }
  for (const eng::Transform* child : go.transform().children()) Visit(child->gameObject(), scale, out);
}

}  // namespace

float HudScale::sizeScale() const {
  glm::vec2 a = axisScale();
  return a.x > 0.0f && a.y > 0.0f ? std::sqrt(a.x * a.y) : 0.0f;
}

std::vector<HudWidget> CollectHud(const eng::Scene& scene, const HudScale& scale) {
  std::vector<HudWidget> out;
  for (const auto& go : scene.objects())
    if (!go->IsDestroyed() && go->transform().parent() == nullptr) Visit(*go, scale, out);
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
