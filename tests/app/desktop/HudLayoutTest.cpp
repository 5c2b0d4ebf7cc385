#include <gtest/gtest.h>

#include "desktop/HudLayout.h"
#include "engine/GameObject.h"
#include "support/TestWorld.h"

namespace {

using desktop::CollectHud;
using desktop::HudKind;
using desktop::HudPointerTarget;
using desktop::HudScale;
using desktop::HudWidget;

class HudLayoutTest : public testing_support::WorldTest {
 protected:
  template <class T>
  T& Widget(const std::string& name, glm::vec2 position, glm::vec2 size, eng::Transform* parent = nullptr) {
    auto& w = scene().CreateGameObject(name, parent).AddComponent<T>();
    w.position = position;
    w.size = size;
    return w;
  }
  const HudWidget* Find(const std::vector<HudWidget>& ws, const std::string& name) {
    for (const auto& w : ws)
      if (w.element->gameObject().name() == name) return &w;
    return nullptr;
  }
};

TEST_F(HudLayoutTest, ReferencePlacesScaleWithTheWindow) {
  Widget<eng::Button>("Buy", {300, 900}, {240, 100});
  struct Case {
    glm::vec2 screen;
    glm::vec2 min, max;
  };
  const float k = std::sqrt(0.5f);  // size factor of a window half as tall as it is wide
  const Case cases[] = {
      {{1920, 1080}, {180, 850}, {420, 950}},
      {{960, 540}, {90, 425}, {210, 475}},
      // Wider than the reference: centres follow each axis, sizes the mean scale.
      {{1920, 540}, {300 - 120 * k, 450 - 50 * k}, {300 + 120 * k, 450 + 50 * k}},
  };
  for (const auto& c : cases) {
    auto ws = CollectHud(scene(), HudScale{c.screen});
    ASSERT_EQ(ws.size(), 1u);
    EXPECT_NEAR(ws[0].min.x, c.min.x, 1e-3f);
    EXPECT_NEAR(ws[0].min.y, c.min.y, 1e-3f);
    EXPECT_NEAR(ws[0].max.x, c.max.x, 1e-3f);
    EXPECT_NEAR(ws[0].max.y, c.max.y, 1e-3f);
  }
}

TEST_F(HudLayoutTest, DrawOrderFollowsTheHierarchyAndSkipsWhatIsNotShown) {
  eng::GameObject& canvas = scene().CreateGameObject("Canvas");
  auto& panel = Widget<eng::Image>("Panel", {960, 540}, {800, 600}, &canvas.transform());
  Widget<eng::Text>("Title", {960, 100}, {400, 80});  // a later root
  Widget<eng::Button>("Inside", {960, 540}, {200, 80}, &panel.transform());  // created last, drawn before Title
  Widget<eng::Button>("Hidden", {100, 100}, {50, 50}).gameObject().SetActive(false);
  eng::GameObject& faded = scene().CreateGameObject("Faded");
  faded.AddComponent<eng::CanvasGroup>().alpha = 0.0f;
  Widget<eng::Text>("UnderFaded", {100, 100}, {50, 50}, &faded.transform());
  eng::GameObject& half = scene().CreateGameObject("Half");
  half.AddComponent<eng::CanvasGroup>().alpha = 0.5f;
  Widget<eng::FillBar>("Bar", {100, 200}, {50, 10}, &half.transform());
  Widget<eng::Slider>("Shrunk", {100, 300}, {50, 10}).transform().SetLocalScale({0, 0, 1});
  Widget<eng::Image>("Doubled", {100, 400}, {50, 10}).transform().SetLocalScale({2, 2, 1});
  Widget<eng::Text>("Off", {100, 500}, {50, 10}).SetEnabled(false);

  auto ws = CollectHud(scene(), HudScale{});
  std::vector<std::string> names;
  for (const auto& w : ws) names.push_back(w.element->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"Panel", "Inside", "Title", "Bar", "Doubled"}));
  EXPECT_FLOAT_EQ(Find(ws, "Bar")->alpha, 0.5f);
  EXPECT_EQ(Find(ws, "Bar")->kind, HudKind::FillBar);
  EXPECT_FLOAT_EQ(Find(ws, "Doubled")->max.x - Find(ws, "Doubled")->min.x, 100.0f);
}

// The order comes from where widgets sit, whatever order they were made,
// moved or switched on in.
TEST_F(HudLayoutTest, DrawOrderFollowsTheHierarchyAfterMovesAndLateAdditions) {
  eng::GameObject& first = scene().CreateGameObject("First");
  auto& moved = Widget<eng::Text>("Moved", {100, 100}, {50, 50});  // a root for now
  eng::GameObject& panel = scene().CreateGameObject("Panel", &first.transform());
  Widget<eng::Button>("Child", {100, 100}, {50, 50}, &panel.transform());
  // A widget on the panel itself, added after its child: the panel draws first.
  auto& own = panel.AddComponent<eng::Image>();
  own.size = {50, 50};
  // Moved under the first root, after the panel: now drawn after the panel's child.
  moved.transform().SetParent(&first.transform());
  auto& second = panel.AddComponent<eng::Text>();  // a second widget on the panel
  second.size = {50, 50};
  second.SetEnabled(false);
  auto& late = Widget<eng::Slider>("Late", {100, 100}, {50, 50});
  second.SetEnabled(true);  // switched on last, still in its place on the panel

  std::vector<const eng::UIElement*> order;
  for (const auto& w : CollectHud(scene(), HudScale{})) order.push_back(w.element);
  const eng::UIElement* child = panel.transform().children()[0]->gameObject().GetComponent<eng::Button>();
  EXPECT_EQ(order, (std::vector<const eng::UIElement*>{&own, &second, child, &moved, &late}));
}

TEST_F(HudLayoutTest, PressesGoToTheTopmostButtonOrSlider) {
  Widget<eng::Button>("Under", {500, 500}, {200, 200});
  Widget<eng::Button>("Over", {550, 500}, {200, 200});
  Widget<eng::Text>("Label", {500, 500}, {400, 400});  // texts never take presses
  eng::GameObject& see = scene().CreateGameObject("SeeThrough");
  see.AddComponent<eng::CanvasGroup>().blocksRaycasts = false;
  Widget<eng::Button>("Ghost", {420, 500}, {40, 40}, &see.transform());
  Widget<eng::Slider>("Slider", {1500, 500}, {300, 40});
  auto& off = Widget<eng::Button>("Disabled", {1500, 800}, {100, 100});
  off.interactable = false;

  auto ws = CollectHud(scene(), HudScale{});
  auto nameAt = [&](glm::vec2 p) {
    int i = HudPointerTarget(ws, p);
    return i < 0 ? std::string("world") : ws[static_cast<size_t>(i)].element->gameObject().name();
  };
  EXPECT_EQ(nameAt({560, 500}), "Over");
  EXPECT_EQ(nameAt({410, 500}), "Under");  // the see-through button lets it through
  EXPECT_EQ(nameAt({700, 500}), "world");  // only the text is here
  EXPECT_EQ(nameAt({1500, 500}), "Slider");
  EXPECT_EQ(nameAt({1500, 800}), "Disabled");  // shown, so it still keeps the press from the world
  EXPECT_EQ(nameAt({10, 10}), "world");
}

// A panel's background lies over whatever was drawn before it (here an end-day
// button), so a press on the panel stops there; an icon drawn on a button
// leaves the press to its button, and a see-through group lets it pass.
TEST_F(HudLayoutTest, PanelImagesTakePressesAndIconsOnButtonsLeaveThemToTheirButton) {
  Widget<eng::Button>("EndDay", {200, 300}, {200, 100});
  eng::GameObject& panel = scene().CreateGameObject("Panel");
  Widget<eng::Image>("PanelBack", {600, 400}, {900, 600}, &panel.transform());
  auto& ok = Widget<eng::Button>("Ok", {600, 600}, {200, 100}, &panel.transform());
  Widget<eng::Image>("OkIcon", {600, 600}, {60, 60}, &ok.transform());
  eng::GameObject& faded = scene().CreateGameObject("Dim");
  faded.AddComponent<eng::CanvasGroup>().blocksRaycasts = false;
  Widget<eng::Image>("DimBack", {1600, 300}, {400, 400}, &faded.transform());
  Widget<eng::Button>("Beside", {1600, 300}, {100, 100});

  auto ws = CollectHud(scene(), HudScale{});
  struct Case {
    glm::vec2 at;
    const char* want;
  } cases[] = {
      {{250, 300}, "PanelBack"},  // the button under the panel is out of reach
      {{600, 600}, "Ok"},         // on the icon: its own button
      {{650, 600}, "Ok"},
      {{1600, 300}, "Beside"},    // the see-through dimming lets it pass
      {{120, 300}, "EndDay"},     // left of the panel the button is reached
      {{10, 10}, "world"},
  };
  for (const Case& c : cases) {
    int i = HudPointerTarget(ws, c.at);
    std::string got = i < 0 ? std::string("world") : ws[static_cast<size_t>(i)].element->gameObject().name();
    EXPECT_EQ(got, c.want) << c.at.x << "," << c.at.y;
  }
}

}  // namespace
